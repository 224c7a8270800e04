#!/bin/sh
# rock_crack_1.mp3: a deep crunch (about 220 ms): low rumbling noise broken up
# by a fast tremolo so it crumbles rather than hisses.
. "$(dirname "$0")/recipe.sh"

synth "$work/rumble.wav" synth 0.22 brownnoise lowpass 2200 tremolo 45 85 fade l 0.002 0.22 0.2
synth "$work/snap.wav" synth 0.02 whitenoise gain -6 highpass 1500 fade l 0 0.02 0.019
mix "$work/crack.wav" -v 1 "$work/rumble.wav" -v 0.6 "$work/snap.wav"
sx "$work/crack.wav" "$work/final.wav" overdrive 6 gain -n -3
encode_mp3 "$work/final.wav" 96
