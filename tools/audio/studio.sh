# Shared by the two renderers, which source it. Both are called as: SOURCE OUTPUT SOUND_FONT

export LC_ALL=C
source_file=$1
output=$2
sound_font=$3

rate=44100
# Encoding adds a little to the peaks, and the game plays many sounds at once.
peak_ceiling=-6

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What an error is blamed on: the source, with a line where there is one.
place=$source_file

fail() {
    printf '%s: error: %s\n' "$place" "$*" >&2
    exit 1
}

# Runs a command that has nothing to say when all is well. The tools used here report wrong notes
# and clipped samples as mere warnings, and exit with 0.
strictly() {
    local said
    said=$("$@" 2>&1) && [ -z "$said" ] || fail "${said:-$1 failed}"
}

# Without dither and with fixed random numbers, so that a source always gives the same bytes.
process() { strictly sox -R -D "$@"; }

calculate() { awk "BEGIN { printf \"%.2f\", $1 }"; }

# measure FIGURE WAV [EFFECT...]: one figure of sox's statistics, in dB, over both channels.
measure() {
    local figure=$1 wav=$2 value
    shift 2
    # The statistics skip their first five windows, hence the padding.
    value=$(sox "$wav" -n "$@" pad 0.5 stats -w 0.1 2>&1 |
        awk -v figure="$figure dB" 'index($0, figure) == 1 { print $4 }')
    [[ $value =~ ^-?[0-9] ]] || fail "nothing can be heard"
    echo "$value"
}

# loudness FIGURE WAV: weighted roughly as the ear does, which hears treble better than bass.
loudness() { measure "$1" "$2" gain -6 highpass 60 treble +4 1500 gain +6; }

# perform ABC WAV: plays a score without reverb, and leaves its MIDI file in $work/score.mid.
perform() {
    local said
    said=$(abc2midi "$1" -o "$work/score.mid" 2>&1) || fail "$said"
    said=$(grep -Ei 'error|warning|no tune' <<<"$said") && fail "$said"
    strictly fluidsynth --quiet --no-shell --no-midi-in --reverb=0 --chorus=0 --gain=0.4 \
        -o synth.dynamic-sample-loading=1 --sample-rate=$rate --audio-file-format=s32 \
        --fast-render="$2" "$sound_font" "$work/score.mid"
}

# deliver WAV GAIN: encodes the output, with less gain if its peak would pass the ceiling.
deliver() {
    local peak room
    peak=$(measure "Pk lev" "$1")
    room=$(calculate "$peak_ceiling - ($peak)")
    process "$1" --compression 4 --comment '' "$work/out.ogg" \
        gain "$(calculate "($2) < ($room) ? ($2) : ($room)")"
    mkdir -p "$(dirname "$output")"
    mv "$work/out.ogg" "$output"
}
