#!/usr/bin/env bash
# Starts the real program in an X server, finds its window, solves a triangle with the
# mouse and keyboard, reads the result through the clipboard and closes the window.
#   e2e.sh path/to/trigolo working-folder
set -euo pipefail
bin=$(realpath "$1")
workdir=$2
if [ -z "${E2E_INSIDE_X:-}" ]; then
  exec env E2E_INSIDE_X=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

log=$(mktemp)
config=$(mktemp -d)  # the settings of this run, never the user's
(cd "$workdir" && XDG_CONFIG_HOME=$config exec "$bin") >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$log" "$config"' EXIT

win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Trigolo$' | head -n 1)
[ -n "$win" ] || { echo "window not found"; cat "$log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 752 ] && [ "$HEIGHT" = 339 ] || { echo "client area ${WIDTH}x$HEIGHT"; exit 1; }

# Positions on the value panel (427, 15), relative to the window.
click() { xdotool mousemove --window "$win" "$1" "$2" click "${3:-1}"; sleep 0.2; }
field() { echo $((427 + 50 + 45)) $((15 + $1 + 13)); }
box() { echo $((427 + 24 + 8)) $((15 + $1 + 8)); }

click $(box 36); click $(field 32); xdotool type --delay 30 "3"
click $(box 72); click $(field 68); xdotool type --delay 30 "4"
click $((427 + 110 + 55)) $((15 + 164 + 13))   # Calculate
sleep 0.3
click $(field 100)                                # the hypotenuse
xdotool key ctrl+a ctrl+c
sleep 0.3
c=$(xclip -o -selection clipboard)
[ "$c" = "5.0000" ] || { echo "hypotenuse shows '$c'"; exit 1; }

click $((339 + 37)) $((295 + 12))                 # Exit
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "still running after Exit"; exit 1; fi
wait $pid
grep -q '^"FC"=dword:ff000005$' "$config/trigolo/registry.reg" || { echo "colours not stored"; exit 1; }
echo "ok: window found, 3 and 4 give c = $c, Exit closed it and stored the colours"
