#!/bin/sh
# shellcheck disable=SC2046 # stats prints three fields, split on purpose
# Measures the built sounds as the game plays them, the music at 0.5 and every
# effect at full volume, and checks the mix: no sound clips, every effect sits
# at least 6 dB over the music's RMS, the four cracks stay within 3 dB of each
# other and no more than 3 dB under the kick they land with, and the short
# effects keep to their lengths. Also prints the peak of the kick, each crack
# and the music played together. Exits 1 when a check fails.
#
# Each sound is read twice: as lame decodes it (gapless, without the encoder's
# delay and padding, which is how the game's decoder plays it) and as sox reads
# the mp3 directly (with about 50 ms of that silence left in, which pulls a
# short effect's RMS down). The checks hold for both readings.
#
# Usage: assets/sounds/measure.sh [AUDIO_FOLDER]   (default build/Resources/audio)
set -eu

here=$(dirname "$0")
dir=${1:-build/Resources/audio}
SOX=${SOX:-sox}
LAME=${LAME:-lame}
MUSIC=play
MUSIC_VOLUME=0.5

# The sounds the build makes, from the list in assets/CMakeLists.txt.
sounds=$(awk '/^set\(_sounds / { on = 1; sub(/^set\(_sounds /, "") }
              on { done = sub(/\).*$/, ""); printf "%s ", $0; if (done) exit }' "$here/../CMakeLists.txt")
if [ -z "$sounds" ]; then
    echo "measure: no _sounds list found in $here/../CMakeLists.txt" >&2
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/marrowdale-measure.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# stats FILE VOLUME: "RMS PEAK LENGTH" of FILE played at VOLUME.
stats() {
    "$SOX" -v "$2" "$1" -n stats 2>&1 | awk '
        /^RMS lev dB/ { rms = $4 }
        /^Pk lev dB/ { peak = $4 }
        /^Length s/ { len = $3 }
        END { print rms, peak, len }'
}

# below A B: true when A < B.
below() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'
}

# The longest each short effect may run, in seconds.
limit() {
    case $1 in
        coin) echo 0.12 ;;
        win | lose | prize) echo 1.5 ;;
    esac
}

for name in $sounds; do
    if [ ! -f "$dir/$name.mp3" ]; then
        echo "measure: $dir/$name.mp3 is missing (build the assets first, or pass the audio folder)" >&2
        exit 2
    fi
    "$LAME" --silent --decode "$dir/$name.mp3" "$work/$name.wav"
done

music_volume() {
    if [ "$1" = "$MUSIC" ]; then echo "$MUSIC_VOLUME"; else echo 1; fi
}

set -- $(stats "$work/$MUSIC.wav" "$MUSIC_VOLUME")
music_gapless=$1
set -- $(stats "$dir/$MUSIC.mp3" "$MUSIC_VOLUME")
music_direct=$1

printf '%-13s %6s | %-24s | %-16s\n' "" "" "gapless (as played)" "sox reads mp3"
printf '%-13s %6s | %7s %7s %8s | %7s %7s\n' sound volume RMS peak length RMS peak
for name in $sounds; do
    volume=$(music_volume "$name")
    set -- $(stats "$work/$name.wav" "$volume") $(stats "$dir/$name.mp3" "$volume")
    printf '%-13s %6s | %7s %7s %7ss | %7s %7s\n' "$name" "$volume" "$1" "$2" "$3" "$4" "$5"
    below "$2" 0 || fail "$name peaks at $2 dBFS, it clips"
    below "$5" 0 || fail "$name peaks at $5 dBFS as sox reads it, it clips"
    if [ "$name" != "$MUSIC" ]; then
        below "$1" "$(awk -v m="$music_gapless" 'BEGIN { print m + 6 }')" &&
            fail "$name at $1 dB RMS is less than 6 dB over the music's $music_gapless"
        below "$4" "$(awk -v m="$music_direct" 'BEGIN { print m + 6 }')" &&
            fail "$name at $4 dB RMS (sox read) is less than 6 dB over the music's $music_direct"
    fi
    max=$(limit "$name")
    if [ -n "$max" ]; then
        below "$3" "$max" || fail "$name runs $3 s, not under $max s"
    fi
done

# crack_check READING KICK_RMS CRACK_RMS...: the cracks against each other and
# against the kick.
crack_check() {
    reading=$1 kick=$2
    shift 2
    set -- $(echo "$@" | awk '{ lo = hi = $1
                               for (i = 2; i <= NF; i++) { if ($i < lo) lo = $i; if ($i > hi) hi = $i }
                               printf "%.2f %.2f", hi - lo, lo }')
    echo "cracks ($reading): RMS spread $1 dB; quietest $2 dB, kick $kick dB"
    below 3 "$1" && fail "the cracks' RMS spread is $1 dB ($reading), over 3 dB"
    below "$2" "$(awk -v k="$kick" 'BEGIN { print k - 3 }')" &&
        fail "a crack is more than 3 dB under the kick ($reading)"
    return 0
}
echo
for reading in gapless direct; do
    rms=""
    for name in kick rock_crack_0 rock_crack_1 rock_crack_2 rock_crack_3; do
        if [ $reading = gapless ]; then f="$work/$name.wav"; else f="$dir/$name.mp3"; fi
        set -- $(stats "$f" 1)
        rms="$rms $1"
    done
    # shellcheck disable=SC2086
    crack_check $reading $rms
done

# A kick lands: the kick, one crack and the music at the same instant. Summed
# at half volume and lifted back by 6 dB, so a sum that would clip still reads
# above 0 dBFS instead of stopping there.
half=$(awk -v m="$MUSIC_VOLUME" 'BEGIN { print m / 2 }')
for i in 0 1 2 3; do
    together=$("$SOX" -m -v 0.5 "$work/kick.wav" -v 0.5 "$work/rock_crack_$i.wav" \
        -v "$half" "$work/$MUSIC.wav" -n trim 0 0.5 stats 2>&1 |
        awk '/^Pk lev dB/ { printf "%.2f", $4 + 6.02 }')
    note=""
    below "$together" 0 || note=" (the sum clips)"
    echo "kick + rock_crack_$i + music: peak $together dBFS$note"
done

[ $failed -eq 0 ] && echo "all checks pass"
exit $failed
