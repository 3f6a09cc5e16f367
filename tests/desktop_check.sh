#!/usr/bin/env bash
# The installed program as a desktop starts it: from a terminal in another folder it finds
# its pictures (no error box); its window has an icon and the window class the desktop
# entry names; the colour picker leaves Qt's shared settings file byte for byte as it was;
# the process ends once its window closes. Every step waits for what it looks for.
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
class=$(xprop -id "$win" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
grep -qx "StartupWMClass=$class" "$stage/usr/share/applications/example.trigolo.Trigolo.desktop" ||
  fail "window class '$class' is not the desktop entry's"

# Waits (10 s at most) until no visible window's name matches.
gone() { for _ in $(seq 200); do xdotool search --onlyvisible --name "$1" >/dev/null || return 0; sleep 0.05; done; return 1; }
# The colours dialog, its picker opened and cancelled, the dialog cancelled. The window
# handles the click only after its start, so an error box from the start would be up by now.
xdotool mousemove --window "$win" $((427 + 192 + 55)) $((15 + 134 + 12)) click 1
colors=$(timeout 10 xdotool search --sync --onlyvisible --name '^Colors \.\.\.$' | head -n 1)
[ -n "$colors" ] || fail "colours dialog not shown"
[ "$(xdotool search --onlyvisible --name '^Trigolo$' | wc -l)" = 1 ] || fail "an error box is open"
# The icon is set once the window is up: waited for (10 s at most).
for _ in $(seq 200); do xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (48 x 48)' && break; sleep 0.05; done
xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (48 x 48)' || fail "no window icon"
xdotool mousemove --window "$colors" $((172 + 37)) $((42 + 12)) click 1
picker=$(timeout 10 xdotool search --sync --onlyvisible --name '^(Farb|Select Col)' | head -n 1)
[ -n "$picker" ] || fail "colour picker not shown"
xdotool key Escape
gone '^(Farb|Select Col)' || fail "colour picker still open"
xdotool key Escape
gone '^Colors \.\.\.$' || fail "colours dialog still open"

# Exit: the process ends (10 s at most; the time is reported, not judged).
xdotool mousemove --window "$win" $((339 + 37)) $((295 + 12)) click 1
start=$(date +%s%N)
for _ in $(seq 2000); do kill -0 $pid 2>/dev/null || break; sleep 0.005; done
! kill -0 $pid 2>/dev/null || fail "the process still runs after its window closed"
ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$(sha256sum < "$home/.config/QtProject.conf")" = "$before" ] || fail "Qt's shared settings file was changed"
[ -f "$home/.config/trigolo/registry.reg" ] || fail "colours not stored"
echo "ok: started in another folder without an error box; class $class and icon; QtProject.conf untouched; ended $ms ms after closing"
