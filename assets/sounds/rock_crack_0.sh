#!/bin/sh
# rock_crack_0.mp3: a light chip (about 120 ms): one small bright snap, a
# brief dry crunch and a few tiny flakes ticking away.
. "$(dirname "$0")/recipe.sh"

synth "$work/white.wav" synth 2 whitenoise gain -12

sx "$work/white.wav" "$work/edge.wav" trim 0.2 0.003 sinc 1800-16000 fade l 0 0.003 0.0028
sx "$work/white.wav" "$work/ring.wav" trim 0.4 0.012 bandpass 3400 5q gain -n -1 fade l 0 0.012 0.0115
mix "$work/snaps.wav" -v 1 "$work/edge.wav" -v 0.5 "$work/ring.wav"

grains "$work/crunch.wav" "$work/white.wav" 0.1 211 40 3 40 200 1500 7000 1.5o 1
drive "$work/crunch.wav" "$work/grit.wav" 14
grains "$work/flakes.wav" "$work/white.wav" 0.1 223 700 15 150 350 4000 8000 7q 3
sx "$work/flakes.wav" "$work/flakes-late.wav" pad 0.02
mix "$work/body.wav" -v 0.8 "$work/grit.wav" -v 0.4 "$work/flakes-late.wav"

crack "$work/snaps.wav" "$work/body.wav" 0.12 0.02 -17
