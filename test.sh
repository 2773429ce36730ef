#!/usr/bin/env bash
# Builds Tolvane with its tests and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")"
. tools/common.sh
install_missing libgtest-dev
build build ON
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
