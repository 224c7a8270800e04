#!/bin/sh
# prize.mp3: the prize box opening (about 1.3 s): a sparkle of bells running
# up from C6 to E7, a bright brass-like C major chord swelling under it, and a
# shimmer of tiny high pings that fades with the chord.
. "$(dirname "$0")/recipe.sh"

bells=""
start=0
for n in 15 19 22 27 31; do
    bell "$work/run-$n.wav" "$n" 0.5
    sx "$work/run-$n.wav" "$work/run-$n-at.wav" pad "$start"
    bells="$bells -v 0.3 $work/run-$n-at.wav"
    start=$(awk -v s="$start" 'BEGIN { print s + 0.05 }')
done
# shellcheck disable=SC2086
mix "$work/run.wav" $bells

chord=""
for n in -9 3 7 10; do
    synth "$work/saw-$n.wav" synth 1.05 sawtooth "%$n" lowpass 2500 lowpass 3500 \
        fade q 0.03 1.05 0.8 pad 0.25
    chord="$chord -v 0.25 $work/saw-$n.wav"
done
# shellcheck disable=SC2086
mix "$work/chord.wav" $chord
bell "$work/top.wav" 15 0.9
sx "$work/top.wav" "$work/top-at.wav" pad 0.25

synth "$work/white.wav" synth 2 whitenoise gain -12
grains "$work/shimmer.wav" "$work/white.wav" 1.0 907 900 2 250 600 5000 10000 12q 1
sx "$work/shimmer.wav" "$work/shimmer-soft.wav" fade h 0.1 1.0 0.6 pad 0.05

mix "$work/fanfare.wav" -v 0.7 "$work/run.wav" -v 0.6 "$work/chord.wav" \
    -v 0.35 "$work/top-at.wav" -v 0.15 "$work/shimmer-soft.wav"
sx "$work/fanfare.wav" "$work/final.wav" trim 0 1.3 fade 0 1.3 0.2
finish "$work/final.wav" -16
