#!/usr/bin/env bash
# The built program started from a folder without its pictures (as a newcomer starts
# build/trigolo from the repository's root) finds them beside itself: no error box.
#   build_tree_start.sh path-to-built-trigolo
set -euo pipefail
bin=$(realpath "$1")
if [ -z "${E2E_INSIDE_X:-}" ]; then
  exec env E2E_INSIDE_X=1 "$(dirname "$0")/virtual_display.sh" "$0" "$@"
fi
elsewhere=$(mktemp -d)
log=$(mktemp)
trap 'kill $pid 2>/dev/null || true; rm -rf "$elsewhere" "$log"' EXIT
(cd "$elsewhere" && XDG_CONFIG_HOME=$elsewhere/config XDG_DATA_DIRS=/nonexistent exec "$bin") >"$log" 2>&1 &
pid=$!
# The main window (an error box would come first, captioned the same, and far smaller).
timeout 20 xdotool search --sync --onlyvisible --name '^Trigolo$' >/dev/null || { echo "FAIL: no window"; exit 1; }
sleep 1
for win in $(xdotool search --onlyvisible --name '^Trigolo$'); do
  width=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
  [ "$width" -ge 600 ] || { echo "FAIL: an error box is open"; cat "$log"; exit 1; }
done
echo "ok: started in another folder without an error box"
