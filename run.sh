#!/usr/bin/env bash
# Builds Trigolo and starts it from the folder that holds its pictures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps.sh"
cd "$here"
cmake --preset default >/dev/null
cmake --build --preset default --target trigolo -j"$(nproc)"
cd "$here/resources"
exec "$here/build/trigolo" "$@"
