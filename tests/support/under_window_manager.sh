#!/usr/bin/env bash
# Runs a program on a virtual screen of 1600 x 1000 under the openbox window
# manager and prints what it prints. Exits 77 when Xvfb or openbox is missing.
#   under_window_manager.sh PROGRAM [ARGUMENTS...]
set -u
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 display <"$fifo"
rm -f "$fifo"
if [ -z "${display:-}" ]; then
  kill "$xvfb" 2>/dev/null
  echo "Xvfb did not start"
  exit 1
fi
export DISPLAY=":$display"
openbox >/dev/null 2>&1 &
wm=$!
# The window manager owns the screen once it has set its check window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb timeout 30 "$@" 2>/dev/null
status=$?
kill "$wm" "$xvfb" 2>/dev/null
wait "$wm" "$xvfb" 2>/dev/null
exit "$status"
