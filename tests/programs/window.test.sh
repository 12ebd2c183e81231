# A real window, on a display of its own, worked by a real mouse and keyboard.
source "$(dirname "$0")/common.sh"

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>display 2>/dev/null &
eventually test -s display
export DISPLAY=:$(<display)

said() { tail -n 2 output | grep -qxE -- "$1"; }
says() { eventually said "$1"; }
find_window() { window=$(xdotool search --onlyvisible --name "$1"); }
point() { xdotool mousemove --window "$window" "$@"; }

tinwall-drive -window -stage echo - <<<play >output 2>&1 &
game=$!
says entered
eventually find_window "^Tinwall test stage$"
xdotool windowfocus --sync "$window"

point 100 68 mousedown 1
point 400 268 mouseup 1
says "touch 10[01],(699|700) to 40[01],(499|500)"
xdotool click 4
says "wheel 1 at 40[01],(499|500)"

for pair in Escape=6 BackSpace=7 Return=10 KP_Enter=164 Left=26 F12=58 space=59 9=85 z=149; do
    xdotool key "${pair%=*}"
    says "key ${pair#*=}"
done
says "text z"

# At half size, with bars of 100 pixels above and below. A click on a bar is not a touch.
xdotool windowsize --sync "$window" 683 584
xdotool key Tab
says "key 8"
point 10 50 click 1
point 100 384 click 1
says "touch 201,199 to 201,199"
said "key 8" || fail "the bar took a click"

xdotool windowunmap "$window"
says appDidEnterBackground
xdotool windowmap "$window"
says appWillEnterForeground

# SDL makes the same request of this signal as of the window's close button.
kill -TERM $game
wait $game || fail "the driver exited with $?"
said appDidEnterBackground && said exited || fail "the quit was not orderly"

# The game itself keeps no test shim, so closing its window unloads the graphics driver, whose globals the leak
# checker would then report: the journeys look for our leaks.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 tinwall >output 2>&1 &
game=$!
eventually find_window "^Tinwall$"
kill -TERM $game
wait $game || fail "the game exited with $?"
