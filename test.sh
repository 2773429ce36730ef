#!/usr/bin/env bash
# Builds Tolvane with its tests and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")"
. tools/common.sh
# The real-display tests start their own X server and send keys and clicks through its test
# extension.
install_missing libgtest-dev xvfb libxtst-dev
build build ON
cd build
# Freed memory is overwritten (glibc's MALLOC_PERTURB_), so that a read of what was freed fails in
# every run rather than now and then.
QT_QPA_PLATFORM=offscreen MALLOC_PERTURB_=165 ctest --output-on-failure -j "$(nproc)"
