#!/bin/sh
# rock_crack_3.mp3: the heavy break (about 300 ms), for the hits that really
# open the rock up: two hard snaps 12 ms apart, a knock of the stone under a
# thick crunch of grinding grit, and loose chips rattling down afterwards.
. "$(dirname "$0")/recipe.sh"

synth "$work/white.wav" synth 2 whitenoise gain -12
synth "$work/pink.wav" synth 2 pinknoise gain -12
synth "$work/brown.wav" synth 2 brownnoise gain -12

# Each snap is a bare edge of full-band noise, gone in a few milliseconds, with
# the short ring of the stone splitting under it.
sx "$work/white.wav" "$work/edge1.wav" trim 0.3 0.004 sinc 900-16000 fade l 0 0.004 0.0038
sx "$work/white.wav" "$work/ring1.wav" trim 0.5 0.02 bandpass 1700 4q gain -n -1 fade l 0 0.02 0.019
sx "$work/white.wav" "$work/edge2.wav" trim 0.7 0.006 sinc 600-16000 fade l 0 0.006 0.0058 pad 0.012
sx "$work/white.wav" "$work/ring2.wav" trim 0.9 0.03 bandpass 1150 4q gain -n -1 fade l 0 0.03 0.029 pad 0.012
mix "$work/snaps.wav" -v 1 "$work/edge1.wav" -v 0.5 "$work/ring1.wav" \
    -v 1 "$work/edge2.wav" -v 0.5 "$work/ring2.wav"

# The knock, the crunch and the crumble under it, driven together for grit;
# then the chips, sparse high pings that keep falling after the break.
sx "$work/brown.wav" "$work/knock.wav" trim 1.1 0.04 lowpass 900 gain -n -1 fade l 0 0.04 0.039
grains "$work/crunch.wav" "$work/white.wav" 0.2 31 110 3 40 300 500 4000 1.5o 2
grains "$work/crumble.wav" "$work/pink.wav" 0.26 77 200 3 150 500 150 1200 1o 2
mix "$work/grind.wav" -v 0.5 "$work/knock.wav" -v 0.6 "$work/crunch.wav" -v 0.5 "$work/crumble.wav"
drive "$work/grind.wav" "$work/grit.wav" 14
grains "$work/chips.wav" "$work/white.wav" 0.26 113 1200 10 200 600 2500 6500 6q 3
sx "$work/chips.wav" "$work/chips-late.wav" pad 0.04
mix "$work/body.wav" -v 0.8 "$work/grit.wav" -v 0.4 "$work/chips-late.wav"

crack "$work/snaps.wav" "$work/body.wav" 0.3 0.025 -16.5
