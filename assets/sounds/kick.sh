#!/bin/sh
# kick.mp3: the low thump of a boot hitting the rock (about 200 ms): a sine
# dropping from 140 to 42 Hz under a short knock of low noise.
. "$(dirname "$0")/recipe.sh"

synth "$work/body.wav" synth 0.2 sine 140/42 fade q 0.002 0.2 0.15
synth "$work/knock.wav" synth 0.025 brownnoise lowpass 1400 fade l 0 0.025 0.024
mix "$work/kick.wav" -v 1 "$work/body.wav" -v 0.7 "$work/knock.wav"
sx "$work/kick.wav" "$work/final.wav" overdrive 4 lowpass 3000
finish "$work/final.wav" -15
