# Shared by every sound recipe (sourced, not run): a scratch folder that is
# removed on exit, `synth` for sox synthesis, `encode_mp3` for the music's
# final file and `finish` for an effect's, which also sets its loudness.
# Every recipe takes the output path as its only argument.
# sox always runs with -R so its noise and dither are the same on every run:
# same recipe, same bytes. Use synth, sx and mix rather than calling sox directly.
set -eu

if [ $# -ne 1 ]; then
    echo "sound: usage: $0 OUTPUT.mp3" >&2
    exit 2
fi
out=$1
SOX=${SOX:-sox}
LAME=${LAME:-lame}
RATE=44100

work=$(mktemp -d "${TMPDIR:-/tmp}/marrowdale-sound.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# synth OUT.wav EFFECT...: a mono 16-bit clip made from nothing by sox effects.
synth() {
    target=$1
    shift
    "$SOX" -R -n -r "$RATE" -c 1 -b 16 "$target" "$@"
}

# sx ARGS...: plain sox, repeatable (its dither noise is seeded too).
sx() {
    "$SOX" -R "$@"
}

# mix OUT.wav [-v VOLUME] IN.wav ...: sums the inputs (shorter ones are padded).
mix() {
    target=$1
    shift
    "$SOX" -R -m "$@" "$target"
}

# encode IN.wav OUT.mp3 [KBPS]: plain lame, constant bit rate.
encode() {
    "$LAME" --silent --noreplaygain -q 2 --cbr -b "${3:-96}" "$1" "$2"
}

# encode_mp3 IN.wav [KBPS]: writes "$out" (via a temporary name, so a failed
# encode never leaves a file that looks finished).
encode_mp3() {
    encode "$1" "$out.tmp" "${2:-96}"
    mv "$out.tmp" "$out"
}

# loudness FILE: prints FILE's RMS and peak over the whole clip in dBFS, as
# "RMS PEAK"; fails on a silent clip, which has neither. An mp3 is measured as
# lame decodes it, without the encoder's delay and padding, the way the game's
# decoder plays it.
loudness() {
    case $1 in
        *.mp3)
            "$LAME" --silent --decode "$1" "$work/loudness.wav"
            set -- "$work/loudness.wav" ;;
    esac
    "$SOX" "$1" -n stats 2>&1 | awk -v what="$out" -v file="$1" '
        /^RMS lev dB/ { rms = $4 }
        /^Pk lev dB/ { peak = $4 }
        END {
            if (rms !~ /^-?[0-9.]+$/ || peak !~ /^-?[0-9.]+$/) {
                print "sound: " what ": " file " is silent, there is nothing to level" > "/dev/stderr"
                exit 1
            }
            print rms, peak
        }'
}

# finish IN.wav RMS_DB [KBPS]: writes "$out" as an mp3 whose RMS over the
# whole clip, as decoded, is RMS_DB dBFS. The game plays every effect at full
# volume, so this number is what sets an effect against the others and against
# the music. The encoder's band limit takes a little off the RMS, so a first
# encode measures that and the second makes up for it. Fails rather than clip:
# the decoded peak must stay under PEAK_DB.
PEAK_DB=-1
finish() {
    set -- "$1" "$2" "${3:-96}" "$(loudness "$1")"
    gain=$(echo "$4" | awk -v want="$2" '{ printf "%.2f", want - $1 }')
    sx "$1" "$work/finish.wav" gain "$gain"
    encode "$work/finish.wav" "$work/finish.mp3" "$3"
    gain=$(loudness "$work/finish.mp3" | awk -v want="$2" -v g="$gain" '{ printf "%.2f", g + want - $1 }')
    sx "$1" "$work/finish.wav" gain "$gain"
    encode "$work/finish.wav" "$work/finish.mp3" "$3"
    got=$(loudness "$work/finish.mp3")
    if echo "$got" | awk -v ceiling="$PEAK_DB" '{ exit !($2 >= ceiling) }'; then
        echo "sound: $out: at $2 dB RMS the peak reaches ${got#* } dBFS, over the" \
             "$PEAK_DB dBFS ceiling; tame the attack or lower the RMS" >&2
        exit 1
    fi
    cp "$work/finish.mp3" "$out.tmp"
    mv "$out.tmp" "$out"
}
