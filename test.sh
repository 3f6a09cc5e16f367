#!/usr/bin/env bash
# Builds Trigolo with its tests and runs every one of them.
#   ./test.sh          the normal build (build/)
#   ./test.sh asan     everything built with AddressSanitizer and UBSan (build-asan/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
preset=${1:-default}
"$here/scripts/install-deps.sh"
cd "$here"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
