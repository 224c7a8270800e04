#!/bin/sh
# rock_crack_3.mp3: the big one (about 300 ms): a dull thud under a long
# gravelly tail, for the hits that really open the rock up.
. "$(dirname "$0")/recipe.sh"

synth "$work/thud.wav" synth 0.09 sine 110/55 fade q 0.001 0.09 0.07
synth "$work/gravel.wav" synth 0.3 whitenoise lowpass 1800 tremolo 30 90 fade l 0.003 0.3 0.27
mix "$work/crack.wav" -v 0.9 "$work/thud.wav" -v 1 "$work/gravel.wav"
sx "$work/crack.wav" "$work/final.wav" gain -n -3
encode_mp3 "$work/final.wav" 96
