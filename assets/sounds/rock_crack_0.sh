#!/bin/sh
# rock_crack_0.mp3: a bright, quick snap (about 120 ms) with a smaller echo
# snap 40 ms behind it, like a chip flying off.
. "$(dirname "$0")/recipe.sh"

synth "$work/a.wav" synth 0.12 whitenoise sinc 1200-7000 fade l 0 0.12 0.118
synth "$work/b.wav" synth 0.06 whitenoise sinc 2000-6000 fade l 0 0.06 0.058 pad 0.04
mix "$work/crack.wav" -v 1 "$work/a.wav" -v 0.5 "$work/b.wav"
sx "$work/crack.wav" "$work/final.wav" gain -n -3
encode_mp3 "$work/final.wav" 96
