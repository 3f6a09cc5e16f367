#!/usr/bin/env bash
# The real program in a real X server, used as a person would with mouse and keyboard:
# solve a triangle, read the results, switch the notation, flip the picture, open and cancel
# the colours dialog, open and close the About box, close the window, check the store.
#   e2e.sh path/to/trigolo folder-with-the-pictures
set -euo pipefail
bin=$(realpath "$1")
workdir=$(realpath "$2")
if [ -z "${E2E_INSIDE_X:-}" ]; then
  exec env E2E_INSIDE_X=1 "$(dirname "$0")/virtual_display.sh" "$0" "$@"
fi

log=$(mktemp)
config=$(mktemp -d)  # the settings of this run, never the user's
shots=$(mktemp -d)
(cd "$workdir" && XDG_CONFIG_HOME=$config exec "$bin") >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$log" "$config" "$shots"' EXIT
fail() { echo "FAIL: $*"; cat "$log"; exit 1; }

win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Trigolo$' | head -n 1)
[ -n "$win" ] || fail "window not found"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 752 ] && [ "$HEIGHT" = 339 ] || fail "client area ${WIDTH}x$HEIGHT"
wx=$X wy=$Y

# Events reach the program in the order they are made: no pause is needed between them;
# whatever is checked afterwards is waited for.
click() { xdotool mousemove --window "$win" "$1" "$2" click "${3:-1}"; }
# Places on the value panel (427, 15), relative to the window.
field() { echo $((427 + 50 + 45)) $((15 + $1 + 13)); }
angle() { echo $((427 + 192 + 50)) $((15 + $1 + 13)); }
box() { echo $((427 + 24 + 8)) $((15 + $1 + 8)); }
# The text of a field, through the clipboard, once it is the expected one (5 s at most;
# the program may still be at work): what the field showed last.
read_field() {
  local got=""
  for _ in $(seq 50); do
    click $1 $2
    xdotool key ctrl+a ctrl+c
    got=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$got" = "$3" ] && break
    sleep 0.1
  done
  printf '%s' "$got"
}
window_gone() {
  for _ in $(seq 40); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}

# 1. Mark a and b, type 3 and 4, Calculate.
click $(box 36); click $(field 32); xdotool type --delay 30 "3"
click $(box 72); click $(field 68); xdotool type --delay 30 "4"
click $((427 + 110 + 55)) $((15 + 164 + 13))
c=$(read_field $(field 100) "5.0000"); [ "$c" = "5.0000" ] || fail "c shows '$c'"
h=$(read_field $(field 132) "2.4000"); [ "$h" = "2.4000" ] || fail "h shows '$h'"
al=$(read_field $(angle 32) "36.869"); [ "$al" = "36.869" ] || fail "alpha shows '$al'"

# 2. Degree: both angles in degrees, minutes and seconds.
click $((427 + 192 + 55)) $((15 + 102 + 13))
al=$(read_field $(angle 32) "36°52'08''40"); [ "$al" = "36°52'08''40" ] || fail "alpha in DMS shows '$al'"
be=$(read_field $(angle 68) "53°07'48''00"); [ "$be" = "53°07'48''00" ] || fail "beta in DMS shows '$be'"

# 3. The up arrow flips the picture to Dreieck_RO.bmp, pixel for pixel.
click $((253 + 22)) $((240 + 8))
for _ in $(seq 50); do  # until the new picture is on the screen (5 s at most)
  import -window root -crop 400x218+$((wx + 13))+$((wy + 15)) +repage "$shots/picture.png"
  diff=$(compare -metric AE "$shots/picture.png" "$workdir/Dreieck_RO.bmp" null: 2>&1 || true)
  [ "$diff" = "0" ] && break
  sleep 0.1
done
[ "$diff" = "0" ] || fail "picture differs from Dreieck_RO.bmp in $diff pixels"

# 4. The colours dialog opens and is cancelled.
click $((427 + 192 + 55)) $((15 + 134 + 12))
colors=$(timeout 10 xdotool search --sync --onlyvisible --name '^Colors \.\.\.$' | head -n 1)
[ -n "$colors" ] || fail "colours dialog not shown"
xdotool mousemove --window "$colors" $((159 + 37)) $((180 + 12)) click 1
window_gone '^Colors \.\.\.$' || fail "colours dialog still open after Abbrechen"

# 5. F1 opens the About box; OK closes it.
click $(field 132)
xdotool key F1
info=$(timeout 10 xdotool search --sync --onlyvisible --name '^Info$' | head -n 1)
[ -n "$info" ] || fail "About box not shown"
xdotool mousemove --window "$info" $((132 + 37)) $((304 + 12)) click 1
window_gone '^Info$' || fail "About box still open after OK"

# 6. Exit closes the window and stores the colours.
click $((339 + 37)) $((295 + 12))
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "still running after Exit"
wait $pid || fail "exit status $?"
grep -q '^"FC"=dword:ff000005$' "$config/trigolo/registry.reg" || fail "colours not stored"
echo "ok: solved 3, 4 -> c $c, h $h; DMS $al / $be; picture flipped; colours dialog cancelled; About shown; closed and stored"
