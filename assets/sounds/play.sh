#!/bin/sh
# play.mp3: the background loop, exactly 8 s (four bars at 120 bpm: C, Am, F,
# G). A plucked melody in eighths over a bass in quarters, soft off-beat hats
# and a quiet pad. Every note ends inside its own slot, so the end runs
# straight back into the start without a click.
. "$(dirname "$0")/recipe.sh"

EIGHTH=0.25
QUARTER=0.5
BAR=2

# Semitones from A4 ("r" is a rest).
MELODY="7 10 12 10 7 5 3 5   7 r 3 7 12 10 7 r   12 10 8 7 8 r 3 5   10 5 2 5 10 8 7 5"
BASS="-21 -14 -9 -14   -24 -17 -12 -17   -28 -21 -16 -21   -26 -19 -14 -19"
CHORDS="-9,-5,-2 -12,-9,-5 -16,-12,-9 -14,-10,-7"

# sequence NAME TYPE SECONDS NOTES...: one clip per note, joined in order.
sequence() {
    name=$1 type=$2 len=$3
    shift 3
    i=100
    parts=""
    for n in "$@"; do
        i=$((i + 1))
        part="$work/$name-$i.wav"
        if [ "$n" = r ]; then
            synth "$part" trim 0 "$len"
        else
            synth "$part" synth "$len" "$type" "%$n" fade q 0.004 "$len" 0.04
        fi
        parts="$parts $part"
    done
    # shellcheck disable=SC2086
    sx $parts "$work/$name.wav"
}

# shellcheck disable=SC2086
sequence melody pluck "$EIGHTH" $MELODY
# shellcheck disable=SC2086
sequence bass triangle "$QUARTER" $BASS
sx "$work/bass.wav" "$work/bass-soft.wav" lowpass 700

# A closed hat on every off-beat eighth.
synth "$work/hat.wav" synth 0.03 whitenoise gain -3 highpass 7000 fade l 0 0.03 0.029 pad 0 0.22
synth "$work/rest.wav" trim 0 "$EIGHTH"
hats=""
k=0
while [ $k -lt 16 ]; do
    hats="$hats $work/rest.wav $work/hat.wav"
    k=$((k + 1))
done
# shellcheck disable=SC2086
sx $hats "$work/hats.wav"

# One soft three-note chord per bar, swelling in and out inside the bar.
pads=""
b=0
for chord in $CHORDS; do
    b=$((b + 1))
    notes=""
    for n in $(echo "$chord" | tr ',' ' '); do
        synth "$work/pad-$b-$n.wav" synth "$BAR" sine "%$n" fade h 0.4 "$BAR" 0.6
        notes="$notes -v 0.33 $work/pad-$b-$n.wav"
    done
    # shellcheck disable=SC2086
    mix "$work/pad-$b.wav" $notes
    pads="$pads $work/pad-$b.wav"
done
# shellcheck disable=SC2086
sx $pads "$work/pad.wav"

# The volumes add up to 1, so the sum never clips before it is levelled.
mix "$work/loop.wav" -v 0.45 "$work/melody.wav" -v 0.36 "$work/bass-soft.wav" \
    -v 0.05 "$work/hats.wav" -v 0.14 "$work/pad.wav"
# Moderate level: peaks 9 dB below full scale; trimmed to exactly 8 s.
sx "$work/loop.wav" "$work/final.wav" gain -n -9 trim 0 8
encode_mp3 "$work/final.wav" 128
