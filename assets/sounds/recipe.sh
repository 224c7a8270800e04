# Shared by every sound recipe (sourced, not run): a scratch folder that is
# removed on exit, `synth` for sox synthesis and `encode_mp3` for the final
# file. Every recipe takes the output path as its only argument.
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

# encode_mp3 IN.wav [KBPS]: writes "$out" (via a temporary name, so a failed
# encode never leaves a file that looks finished).
encode_mp3() {
    "$LAME" --silent --noreplaygain -q 2 --cbr -b "${2:-96}" "$1" "$out.tmp"
    mv "$out.tmp" "$out"
}
