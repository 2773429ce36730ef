#!/usr/bin/env bash
# Builds Tolvane, lays out the program folder (build/program) and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
. tools/common.sh
install_missing
build build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    echo "No display: Tolvane is a desktop program and needs a graphical session (DISPLAY is not set)." >&2
    exit 1
fi
exec build/program/tolvane
