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

# hz NOTE: the frequency of NOTE, in semitones from A4 (440 Hz).
hz() {
    awk -v n="$1" 'BEGIN { printf "%.2f", 440 * 2 ^ (n / 12) }'
}

# bell OUT.wav NOTE SECONDS: a small struck metal tone: the fundamental rings
# for SECONDS while two inharmonic partials, the ones that make it sound
# metallic rather than whistled, die away sooner.
bell() {
    b_hz=$(hz "$2")
    synth "$work/bell-a.wav" synth "$3" sine "$b_hz" fade h 0.002 "$3" "$3"
    b_len=$(awk -v s="$3" 'BEGIN { printf "%.3f", s / 2 }')
    synth "$work/bell-b.wav" synth "$b_len" sine "$(awk -v f="$b_hz" 'BEGIN { print f * 2.76 }')" \
        fade l 0.001 "$b_len" "$b_len"
    b_len=$(awk -v s="$3" 'BEGIN { printf "%.3f", s / 5 }')
    synth "$work/bell-c.wav" synth "$b_len" sine "$(awk -v f="$b_hz" 'BEGIN { print f * 5.4 }')" \
        fade l 0.001 "$b_len" "$b_len"
    mix "$1" -v 0.6 "$work/bell-a.wav" -v 0.3 "$work/bell-b.wav" -v 0.15 "$work/bell-c.wav"
}

# drive IN.wav OUT.wav DB: drives IN's peaks DB dB into a soft clipper:
# rougher grit, a fuller body and a lower crest. The band is kept under 11 kHz
# going in and 14 kHz coming out, which keeps the mp3's overshoot small.
drive() {
    sx "$1" "$2" lowpass 11000 gain -n -4 overdrive "$3" 0 lowpass 14000
}

# next_random: steps $seed, the recipe's own random number (a plain LCG, so the
# same recipe always draws the same numbers).
seed=1
next_random() {
    seed=$(( (seed * 1103515245 + 12345) % 2147483648 ))
}

# grains OUT.wav BED.wav SECONDS SEED GAP GROWTH LEN_MIN LEN_MAX LOW_HZ HIGH_HZ
#        WIDTH DECAY: the grit of breaking stone, a train of tiny bursts cut
# from random places in BED (a long noise clip). Bursts start GAP samples apart
# and the gaps widen by GROWTH percent per burst, so the train thins from a
# dense crunch into a few late rattles. Each burst is LEN_MIN..LEN_MAX samples
# long, band-passed around a random frequency in LOW_HZ..HIGH_HZ (WIDTH is a
# sox band width such as 1.5o or 8q), DECAY tenths of a dB softer than the one
# before and up to 6 dB softer again at random. OUT is exactly SECONDS long,
# its peak at -1 dBFS; set its place in the mix with -v.
grains() {
    g_out=$1 g_bed=$2 g_len=$3 g_gap=$5 g_growth=$6 g_min=$7 g_max=$8
    g_low=$9 g_high=${10} g_width=${11} g_decay=${12}
    seed=$4
    g_total=$(awk -v s="$g_len" -v r="$RATE" 'BEGIN { printf "%d", s * r }')
    g_bedlen=$("$SOX" --i -s "$g_bed")
    g_at=0 g_i=0 g_parts=""
    while :; do
        next_random
        g_pause=$(( g_gap * (100 + g_growth * g_i) * (50 + seed % 100) / 10000 ))
        next_random
        g_size=$(( g_min + seed % (g_max - g_min + 1) ))
        [ $((g_at + g_pause + g_size)) -le "$g_total" ] || break
        next_random
        g_from=$(( seed % (g_bedlen - g_size) ))
        next_random
        g_hz=$(( g_low + seed % (g_high - g_low + 1) ))
        next_random
        g_db=$(( -(g_i * g_decay / 10) - seed % 7 ))
        g_i=$((g_i + 1))
        g_part="$work/grain-$g_i.wav"
        sx "$g_bed" "$g_part" trim "${g_from}s" "${g_size}s" bandpass "$g_hz" "$g_width" \
            gain "$g_db" fade t 0 "${g_size}s" "${g_size}s" pad "${g_pause}s" 0
        g_parts="$g_parts $g_part"
        g_at=$((g_at + g_pause + g_size))
    done
    if [ -z "$g_parts" ]; then
        synth "$g_out" trim 0 "${g_total}s"
        return
    fi
    # shellcheck disable=SC2086
    sx $g_parts "$g_out" pad 0 "$((g_total - g_at))s" gain -n -1
    # shellcheck disable=SC2086
    rm -f $g_parts
}

# crack SNAPS.wav BODY.wav SECONDS SWELL RMS_DB: finishes a rock crack. The
# snaps are driven into dense, bright bursts; the body swells in behind them
# over SWELL seconds, so the snaps stand clear of the crunch; the last 20 ms
# fade out.
crack() {
    sx "$1" "$work/crack-snaps.wav" gain -n -4 overdrive 10 0
    sx "$2" "$work/crack-body.wav" gain -n -1 fade q "$4" pad 0.004
    mix "$work/crack-mix.wav" -v 0.5 "$work/crack-snaps.wav" -v 0.65 "$work/crack-body.wav"
    sx "$work/crack-mix.wav" "$work/crack-end.wav" trim 0 "$3" fade 0 "$3" 0.02
    finish "$work/crack-end.wav" "$5" 128
}
