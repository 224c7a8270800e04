#!/bin/sh
# rock_crack_2.mp3: the rock splitting (about 210 ms): three snaps in quick
# succession, each a little lower than the last, then a gritty crunch over a
# low crumble, and chips after it. The crunch swells in slowly so the later
# snaps still stand out.
. "$(dirname "$0")/recipe.sh"

synth "$work/white.wav" synth 2 whitenoise gain -12
synth "$work/pink.wav" synth 2 pinknoise gain -12

sx "$work/white.wav" "$work/edge1.wav" trim 0.2 0.004 sinc 1500-16000 fade l 0 0.004 0.0038
sx "$work/white.wav" "$work/ring1.wav" trim 0.4 0.012 bandpass 2700 5q gain -n -1 fade l 0 0.012 0.0115
sx "$work/white.wav" "$work/edge2.wav" trim 0.6 0.005 sinc 1100-16000 fade l 0 0.005 0.0048 pad 0.014
sx "$work/white.wav" "$work/ring2.wav" trim 0.8 0.016 bandpass 2000 4q gain -n -1 fade l 0 0.016 0.015 pad 0.014
sx "$work/white.wav" "$work/edge3.wav" trim 1.0 0.006 sinc 800-16000 fade l 0 0.006 0.0058 pad 0.032
sx "$work/white.wav" "$work/ring3.wav" trim 1.2 0.022 bandpass 1500 4q gain -n -1 fade l 0 0.022 0.021 pad 0.032
mix "$work/snaps.wav" -v 0.8 "$work/edge1.wav" -v 0.25 "$work/ring1.wav" \
    -v 0.9 "$work/edge2.wav" -v 0.3 "$work/ring2.wav" \
    -v 1 "$work/edge3.wav" -v 0.35 "$work/ring3.wav"

grains "$work/crunch.wav" "$work/white.wav" 0.14 401 100 3 40 280 600 4500 1.5o 2
grains "$work/crumble.wav" "$work/pink.wav" 0.16 433 200 3 150 450 200 1300 1o 2
mix "$work/grind.wav" -v 0.6 "$work/crunch.wav" -v 0.5 "$work/crumble.wav"
drive "$work/grind.wav" "$work/grit.wav" 14
grains "$work/chips.wav" "$work/white.wav" 0.17 457 1100 12 150 500 2800 7000 6q 3
sx "$work/chips.wav" "$work/chips-late.wav" pad 0.04
mix "$work/body.wav" -v 0.8 "$work/grit.wav" -v 0.4 "$work/chips-late.wav"

crack "$work/snaps.wav" "$work/body.wav" 0.21 0.045 -17.5
