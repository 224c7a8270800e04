#!/bin/sh
# coin.mp3: one tiny coin tick (70 ms), played over and over while a coin
# count rolls up, so it is short, bright and soft-edged: a high struck tone
# with a speck of a click on its front.
. "$(dirname "$0")/recipe.sh"

bell "$work/ring.wav" 27 0.07
synth "$work/click.wav" synth 0.0015 whitenoise gain -12 highpass 4000 fade l 0 0.0015 0.0014
mix "$work/tick.wav" -v 1 "$work/ring.wav" -v 0.3 "$work/click.wav"
sx "$work/tick.wav" "$work/final.wav" fade 0 0.07 0.015
finish "$work/final.wav" -17
