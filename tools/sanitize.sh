#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize (a folder of its own, so the ordinary build keeps its objects) and runs every
# test offscreen. A read of freed memory, an overflow or undefined behaviour stops the test that
# caused it with the sanitizer's report, and the script exits non-zero.
#
# usage: tools/sanitize.sh [jobs]   (jobs defaults to the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
install_missing libgtest-dev

jobs="${1:-$(nproc)}"
dir=build-sanitize
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$dir" -j "$jobs"

cd "$dir"
# Leaks are left out: the libraries underneath (fonts, the display platform) keep what they
# allocate until the process ends, and that is no fault of the program. The sanitizer's own
# allocator ignores MALLOC_PERTURB_, so it fills freed memory itself: a read of freed memory
# inside a library that was not built with the sanitizer then crashes there too.
ASAN_OPTIONS="detect_leaks=0:strict_init_order=1:max_free_fill_size=4096:free_fill_byte=165" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j "$jobs"
