# Shared by run.sh and test.sh: installs what the build needs and builds.

PACKAGES="build-essential cmake qt6-base-dev libqt6sql6-sqlite libsodium-dev libsqlite3-dev zlib1g-dev libgtest-dev pkg-config"

install_missing() {
    local missing=""
    for p in $PACKAGES "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" != 0 ]; then
        echo "Missing packages:$missing (run as root to install them)" >&2
        return 1
    fi
    echo "Installing:$missing"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
}

build() {
    local dir="$1"
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
        cmake --build "$dir" -j "$(nproc)"
}
