#!/usr/bin/env bash
# Runs a command in a fresh virtual X server (1280×800), as the window checks need it.
#   virtual_display.sh command [args...]
# A display number drawn at random: a server that an earlier check is still ending keeps its
# number's socket until it is gone, and a client of a new server on it would reach it.
# No reset: the server would reset when its last client leaves (a short first visit such as
# the accessibility bus launcher's) and drop whoever connects meanwhile.
exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x800x24 -noreset" "$@"
