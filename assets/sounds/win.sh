#!/bin/sh
# win.mp3: a short happy jingle (about 1.1 s): C, E and G plucked upwards in
# quick steps, then the C above held over a ringing C major chord.
. "$(dirname "$0")/recipe.sh"

# note NAME NOTE START SECONDS: a plucked note with a bell on top, starting
# START seconds in.
note() {
    synth "$work/$1-pluck.wav" synth "$4" pluck "%$2" fade q 0.003 "$4" 0.08
    bell "$work/$1-bell.wav" "$2" "$4"
    mix "$work/$1-both.wav" -v 0.7 "$work/$1-pluck.wav" -v 0.4 "$work/$1-bell.wav"
    sx "$work/$1-both.wav" "$work/$1.wav" pad "$3"
}

note c5 3 0 0.35
note e5 7 0.09 0.35
note g5 10 0.18 0.35
note c6 15 0.3 0.8
# The chord under it is strummed, not struck at once: softer, and warmer.
note chord-c 3 0.32 0.78
note chord-e 7 0.34 0.76
note chord-g 10 0.36 0.74

mix "$work/jingle.wav" -v 0.5 "$work/c5.wav" -v 0.5 "$work/e5.wav" -v 0.5 "$work/g5.wav" \
    -v 0.5 "$work/c6.wav" -v 0.25 "$work/chord-c.wav" -v 0.25 "$work/chord-e.wav" \
    -v 0.25 "$work/chord-g.wav"
sx "$work/jingle.wav" "$work/final.wav" trim 0 1.1 fade 0 1.1 0.2
finish "$work/final.wav" -16.5
