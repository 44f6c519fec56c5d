#!/usr/bin/env bash
# Installs whatever is missing from tools/packages.txt. Used by play.sh, test.sh and .ci/run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(grep -v '^\s*#' "$here/packages.txt" | sed '/^\s*$/d')
missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing ${#missing[@]} missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "error: packages are missing and sudo is not available. As root, run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get update -q; then
    echo "error: apt-get update failed. Check the network or the apt sources, then run this again." >&2
    exit 1
fi
if ! $sudo apt-get install -y -q "${missing[@]}"; then
    echo "error: could not install: ${missing[*]}. Install them by hand, then run this again." >&2
    exit 1
fi
