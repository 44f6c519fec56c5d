#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-packages.sh
if ! cmake --preset release >build-configure.log 2>&1; then
    cat build-configure.log >&2
    echo "error: configuring failed (log above). Remove build/release and run ./play.sh again." >&2
    exit 1
fi
rm -f build-configure.log
if ! cmake --build --preset release --target quorrin; then
    echo "error: the build failed (see above). Fix the error, or remove build/release and retry." >&2
    exit 1
fi
exec build/release/quorrin "$@"
