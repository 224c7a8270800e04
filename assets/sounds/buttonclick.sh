#!/bin/sh
# buttonclick.mp3: a short soft click (about 40 ms) for every button press:
# a falling sine blip with a faint breath of noise on its front edge.
. "$(dirname "$0")/recipe.sh"

synth "$work/blip.wav" synth 0.04 sine 1300/650 fade q 0.001 0.04 0.034
synth "$work/tick.wav" synth 0.006 pinknoise gain -14 highpass 2500 fade q 0 0.006 0.005
mix "$work/click.wav" -v 1 "$work/blip.wav" -v 0.6 "$work/tick.wav"
sx "$work/click.wav" "$work/final.wav" lowpass 5000
finish "$work/final.wav" -15
