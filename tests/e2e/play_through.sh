#!/usr/bin/env bash
# Plays the real program from outside, as a person would: under a virtual X
# screen of 1024x768, with keys and the mouse sent by xdotool. At each stage a
# screenshot is taken, kept in the output folder, and checked for what must
# be on screen.
#
#   play_through.sh <folder holding voidgate and its assets> <output folder>
#
# Run it under xvfb-run (the ctest entry does).
set -uo pipefail
bin=$1
out=$2
mkdir -p "$out"
failures=0

pixel() {  # pixel <png> <x> <y> -> "r g b"
  convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

check() {  # check <what> <condition>
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

shot() { import -window root "$out/$1.png"; echo "$out/$1.png"; }

# Takes screenshots until a test on the latest one holds, for at most the
# given seconds: the frame rate under a virtual screen varies from machine to
# machine, so fixed waits would be either slow or flaky.
wait_for() {  # wait_for <name> <seconds> <test using $img>
  local deadline=$((SECONDS + $2))
  while :; do
    img=$(shot "$1")
    eval "$3" && return 0
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.5
  done
}
has_radar() { [ "$(red_pixels "$1" 141x3+30+29)" -gt 100 ]; }

# Counts the pixels of a box that are brighter than a level in every channel.
bright_pixels() {  # bright_pixels <png> <geometry WxH+X+Y> <level 0..255>
  convert "$1" -crop "$2" +repage -colorspace gray -threshold "$(( $3 * 100 / 255 ))%" \
    -format '%[fx:int(mean*w*h)]' info:
}

# Counts the near-white pixels of a box (text is drawn white).
white_pixels() {  # white_pixels <png> <geometry>
  convert "$1" -crop "$2" +repage -fx '(r>0.8 && g>0.8 && b>0.8) ? 1 : 0' \
    -format '%[fx:int(mean*w*h)]' info:
}

# Counts the red pixels of a box (the radar frame colour after alpha blending).
red_pixels() {  # red_pixels <png> <geometry>
  convert "$1" -crop "$2" +repage -fx '(r>0.55 && g<0.3 && b<0.3) ? 1 : 0' \
    -format '%[fx:int(mean*w*h)]' info:
}

cd "$bin" || exit 1
./voidgate &
game=$!
trap 'kill $game 2>/dev/null' EXIT

win=$(xdotool search --sync --onlyvisible --name . 2>/dev/null | head -n 1)
[ -n "$win" ] && xdotool windowfocus --sync "$win" 2>/dev/null
xdotool mousemove 512 300

# Title: the texts appear after about 3.3 seconds of fade.
title_texts() { [ "$(white_pixels "$1" 96x32+510+450)" -gt 60 ]; }
sleep 3.5
check "title texts below the centre" 'wait_for 1-title 20 "title_texts \$img"'

# Battle: Enter, then fly toward the pointer with W and fire.
xdotool key Return
check "battle view after Enter (radar)" 'wait_for 2-battle-start 10 "has_radar \$img"'
xdotool mousemove 700 250
xdotool keydown w
xdotool mousedown 1
sleep 2
battle=$(shot 2-battle)
xdotool mouseup 1
xdotool keyup w
check "radar frame, top edge" 'has_radar "$battle"'
check "radar frame, left edge" '[ "$(red_pixels "$battle" 3x141+29+30)" -gt 100 ]'
check "speed and life read-outs" '[ "$(white_pixels "$battle" 90x32+5+10)" -gt 60 ]'

# Come to rest: the drift dies away by itself in a few seconds. Tab is held
# until the dock screen shows, since docking is granted only at rest.
sleep 5
xdotool keydown Tab
check "dock screen after the fade (no radar)" 'wait_for 3-dock 40 "! has_radar \$img"'
xdotool keyup Tab
dock=$out/3-dock.png
for c in "971 627" "898 666" "818 694" "735 709" "648 716"; do
  read -r bx by <<<"$c"
  check "dock button at ($bx, $by)" '[ "$(bright_pixels "$dock" 30x30+$((bx - 15))+$((by - 15)) 40)" -gt 50 ]'
done

# Leave the base with the last button.
xdotool mousemove 648 716
sleep 0.3
xdotool click 1
check "battle again after leaving (radar back)" 'wait_for 4-battle-again 10 "has_radar \$img"'

xdotool key Escape
for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
wait $game
status=$?
check "exit status 0 after Escape" '[ "$status" -eq 0 ]'
trap - EXIT

echo "screenshots in $out"
[ $failures -eq 0 ]
