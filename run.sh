#!/usr/bin/env bash
# Builds Trigolo and starts it from the folder that holds its pictures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" --target trigolo -j"$(nproc)"
cd "$here/resources"
exec "$here/build/trigolo" "$@"
