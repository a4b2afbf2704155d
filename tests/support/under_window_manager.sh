#!/usr/bin/env bash
# Runs a program on a virtual screen of 1600 x 1000 under the openbox window
# manager and prints what it prints. Exits 77 when Xvfb or openbox is missing.
#   under_window_manager.sh PROGRAM [ARGUMENTS...]
set -u
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 display <"$fifo"
rm -f "$fifo"
wm=
stop() {
  kill $wm "$xvfb" 2>/dev/null
  wait $wm "$xvfb" 2>/dev/null
}
if [ -z "${display:-}" ]; then
  stop
  echo "Xvfb did not start"
  exit 1
fi
export DISPLAY=":$display"
# A client may find the display closed for a moment after Xvfb names it.
for _ in $(seq 100); do
  xprop -root >/dev/null 2>&1 && break
  sleep 0.1
done
# The window manager owns the screen once it has set its check window; one
# that could not open the display is started again.
ready=
for _ in 1 2 3; do
  openbox >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
      ready=1
      break 2
    fi
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  wm=
done
if [ -z "$ready" ]; then
  stop
  echo "openbox did not take the screen"
  exit 1
fi
QT_QPA_PLATFORM=xcb timeout 30 "$@" 2>/dev/null
status=$?
stop
exit "$status"
