#!/usr/bin/env bash
# The installed program as a desktop starts it: from a terminal in another folder it finds
# its pictures (no error box); its window has an icon and the window class the desktop
# entry names; the colour picker leaves Qt's shared settings file byte for byte as it was;
# the process ends within 200 ms of its window closing.
#   desktop_check.sh build-folder
set -euo pipefail
build=$(realpath "$1")
if [ -z "${E2E_INSIDE_X:-}" ]; then
  exec env E2E_INSIDE_X=1 "$(dirname "$0")/virtual_display.sh" "$0" "$@"
fi
stage=$(mktemp -d)
home=$(mktemp -d)
elsewhere=$(mktemp -d)
log=$(mktemp)
trap 'kill $pid 2>/dev/null || true; rm -rf "$stage" "$home" "$elsewhere" "$log"' EXIT
fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
# A user's shared Qt settings, with custom colours another Qt program stored.
mkdir -p "$home/.config"
printf '[Qt]\ncustomColors\\0=4294901760\ncustomColors\\1=4278255360\n' > "$home/.config/QtProject.conf"
before=$(sha256sum < "$home/.config/QtProject.conf")

(cd "$elsewhere" && HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_DIRS=/nonexistent exec "$stage/usr/bin/trigolo") >"$log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Trigolo$' | head -n 1)
[ -n "$win" ] || fail "window not found"
sleep 0.5
[ "$(xdotool search --onlyvisible --name '^Trigolo$' | wc -l)" = 1 ] || fail "an error box is open"
class=$(xprop -id "$win" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
grep -qx "StartupWMClass=$class" "$stage/usr/share/applications/example.trigolo.Trigolo.desktop" ||
  fail "window class '$class' is not the desktop entry's"
xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (48 x 48)' || fail "no window icon"

# The colours dialog, its picker opened and cancelled, the dialog cancelled.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.4; }
click "$win" $((427 + 192 + 55)) $((15 + 134 + 12))
colors=$(timeout 10 xdotool search --sync --onlyvisible --name '^Colors \.\.\.$' | head -n 1)
[ -n "$colors" ] || fail "colours dialog not shown"
click "$colors" $((172 + 37)) $((42 + 12))
xdotool key Escape
sleep 0.4
xdotool key Escape
sleep 0.4

# Exit, and the time until the process is gone.
click "$win" $((339 + 37)) $((295 + 12))
start=$(date +%s%N)
while kill -0 $pid 2>/dev/null; do sleep 0.005; done
ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$ms" -le 200 ] || fail "the process lived $ms ms after its window closed"
[ "$(sha256sum < "$home/.config/QtProject.conf")" = "$before" ] || fail "Qt's shared settings file was changed"
[ -f "$home/.config/trigolo/registry.reg" ] || fail "colours not stored"
echo "ok: started in another folder without an error box; class $class and icon; QtProject.conf untouched; ended $ms ms after closing"
