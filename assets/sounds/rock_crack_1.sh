#!/bin/sh
# rock_crack_1.mp3: a clean crack (about 190 ms): one hard snap with a ring,
# a short gritty crunch over a little crumble, and chips falling after it.
. "$(dirname "$0")/recipe.sh"

synth "$work/white.wav" synth 2 whitenoise gain -12
synth "$work/pink.wav" synth 2 pinknoise gain -12

sx "$work/white.wav" "$work/edge.wav" trim 0.3 0.005 sinc 1000-16000 fade l 0 0.005 0.0048
sx "$work/white.wav" "$work/ring.wav" trim 0.6 0.018 bandpass 2300 4q gain -n -1 fade l 0 0.018 0.017
mix "$work/snaps.wav" -v 1 "$work/edge.wav" -v 0.5 "$work/ring.wav"

grains "$work/crunch.wav" "$work/white.wav" 0.14 307 60 3 40 250 700 5000 1.5o 1
grains "$work/crumble.wav" "$work/pink.wav" 0.13 331 220 4 120 400 250 1500 1o 3
mix "$work/grind.wav" -v 0.6 "$work/crunch.wav" -v 0.45 "$work/crumble.wav"
drive "$work/grind.wav" "$work/grit.wav" 14
grains "$work/chips.wav" "$work/white.wav" 0.15 353 1100 12 150 450 3000 7000 6q 3
sx "$work/chips.wav" "$work/chips-late.wav" pad 0.04
mix "$work/body.wav" -v 0.8 "$work/grit.wav" -v 0.4 "$work/chips-late.wav"

crack "$work/snaps.wav" "$work/body.wav" 0.19 0.025 -17
