#!/usr/bin/env bash
# Builds trigolo and trigolo-solve, and starts the window from the folder that holds its pictures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps.sh" run
cd "$here"
cmake --preset default >/dev/null
cmake --build --preset default --target trigolo trigolo-solve -j"$(nproc)"
cd "$here/resources"
exec "$here/build/trigolo" "$@"
