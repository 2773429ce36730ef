# Shared by run.sh and test.sh: installs what the build needs and builds.

# What building the program needs (the engine's own headers too: the file check adds a function
# to it); test.sh adds the test library.
PACKAGES="build-essential cmake qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libsodium-dev zlib1g-dev pkg-config"

# Installs the packages above and those given that are missing.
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

# build DIR TESTS [TARGET]: configures DIR with the tests and timing programs on or off (ON or
# OFF) and builds TARGET, or everything.
build() {
    local dir="$1" tests="$2" target="${3:-}"
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS="$tests" >/dev/null &&
        cmake --build "$dir" -j "$(nproc)" ${target:+--target "$target"}
}
