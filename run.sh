#!/usr/bin/env bash
# Builds the program alone (no tests), lays out its folder in the user's data folder, where a
# clean build cannot reach it, and starts it from there.
set -euo pipefail
cd "$(dirname "$0")"
. tools/common.sh
install_missing
build build OFF tolvane

built=build/program
home="${XDG_DATA_HOME:-$HOME/.local/share}/tolvane"
mkdir -p "$home/sample" "$home/Reports" "$home/help"

# The program itself and what it reads are replaced by the new build; the executable through a
# new file renamed over the old one, so a copy still running keeps its own.
cp "$built/tolvane" "$home/.tolvane.new"
mv -f "$home/.tolvane.new" "$home/tolvane"
cp -R "$built/Reports/." "$home/Reports/"
cp -R "$built/help/." "$home/help/"
# The users' and settings' file and what a user may have changed are copied only when missing;
# no data folder is ever replaced or emptied.
for name in Accsys.mdb Church.bmp Notepad.doc; do
    [ -e "$home/$name" ] || cp "$built/$name" "$home/$name"
done

echo "Tolvane runs from $home; its books are in $home/sample unless another data folder is chosen."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    echo "No display: Tolvane is a desktop program and needs a graphical session (DISPLAY is not set)." >&2
    exit 1
fi
exec "$home/tolvane"
