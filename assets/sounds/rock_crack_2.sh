#!/bin/sh
# rock_crack_2.mp3: three splintering ticks in a row (about 160 ms), each a
# little lower and softer than the one before.
. "$(dirname "$0")/recipe.sh"

synth "$work/t1.wav" synth 0.05 pinknoise sinc 1800-8000 fade l 0 0.05 0.049
synth "$work/t2.wav" synth 0.05 pinknoise sinc 1200-6000 fade l 0 0.05 0.049 pad 0.035
synth "$work/t3.wav" synth 0.09 pinknoise sinc 700-4000 fade l 0 0.09 0.088 pad 0.075
mix "$work/crack.wav" -v 1 "$work/t1.wav" -v 0.75 "$work/t2.wav" -v 0.55 "$work/t3.wav"
sx "$work/crack.wav" "$work/final.wav" gain -n -3
encode_mp3 "$work/final.wav" 96
