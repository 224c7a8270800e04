#!/bin/sh
# lose.mp3: a short sad motif (about 1.25 s): a muted horn stepping down G,
# F sharp, F, then sagging from E to E flat on a long wobbling last note.
. "$(dirname "$0")/recipe.sh"

# horn NAME START SECONDS FREQ: one muted note, soft in and out, starting
# START seconds in; FREQ may be a sweep ("A/B").
horn() {
    synth "$work/$1-square.wav" synth "$3" square "$4" lowpass 900 lowpass 1400
    synth "$work/$1-sine.wav" synth "$3" sine "$4"
    mix "$work/$1-tone.wav" -v 0.6 "$work/$1-square.wav" -v 0.4 "$work/$1-sine.wav"
    sx "$work/$1-tone.wav" "$work/$1.wav" fade q 0.025 "$3" 0.07 pad "$2"
}

horn g 0 0.22 "$(hz -2)"
horn fs 0.24 0.22 "$(hz -3)"
horn f 0.48 0.22 "$(hz -4)"
horn e 0.72 0.53 "$(hz -5)/$(hz -6)"
sx "$work/e.wav" "$work/e-wobble.wav" tremolo 5 40

mix "$work/motif.wav" -v 0.5 "$work/g.wav" -v 0.5 "$work/fs.wav" -v 0.5 "$work/f.wav" \
    -v 0.5 "$work/e-wobble.wav"
sx "$work/motif.wav" "$work/final.wav" trim 0 1.25 fade 0 1.25 0.15
finish "$work/final.wav" -16.5
