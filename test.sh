#!/usr/bin/env bash
# Installs what is missing, builds under the address and undefined-behaviour sanitizers and runs every test.
# Arguments go to ctest, e.g. ./test.sh -R Routines
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-packages.sh
if ! cmake --preset debug >/dev/null; then
    echo "error: configuring failed. Remove build/debug and run ./test.sh again." >&2
    exit 1
fi
if ! cmake --build --preset debug; then
    echo "error: the build failed (see above). Fix the error and run ./test.sh again." >&2
    exit 1
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-/usr/lib/llvm-16/bin/llvm-symbolizer}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
if ! ctest --preset debug "$@"; then
    echo "error: some tests failed (see above). Rerun one with ./test.sh -R NAME --verbose." >&2
    exit 1
fi
