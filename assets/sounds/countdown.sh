#!/bin/sh
# countdown.mp3: the beep for each countdown digit (about 160 ms): a clear A5
# with its octave above, and a short wooden tick on the front so the beat
# lands exactly.
. "$(dirname "$0")/recipe.sh"

synth "$work/tone.wav" synth 0.16 sine "$(hz 12)" fade h 0.003 0.16 0.12
synth "$work/octave.wav" synth 0.1 sine "$(hz 24)" fade h 0.002 0.1 0.08
synth "$work/tick.wav" synth 0.004 pinknoise gain -12 bandpass 2500 1o fade l 0 0.004 0.0038
mix "$work/beep.wav" -v 0.7 "$work/tone.wav" -v 0.2 "$work/octave.wav" -v 0.5 "$work/tick.wav"
finish "$work/beep.wav" -16
