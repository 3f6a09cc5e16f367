#!/usr/bin/env bash
# Builds Trigolo with its tests and runs every one of them.
#   ./test.sh          the normal build (build/)
#   ./test.sh asan     everything built with AddressSanitizer and UBSan (build-asan/)
# Compiler warnings fail the build; the normal run also checks format, clang-tidy and layers.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
preset=${1:-default}
"$here/scripts/install-deps.sh"
cd "$here"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
# Format, static analysis and the layer rule, once, on the normal build.
if [ "$preset" = default ]; then "$here/scripts/check-code.sh" "$here/build"; fi
