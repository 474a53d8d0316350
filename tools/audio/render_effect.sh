#!/usr/bin/env bash
# Renders a recipe as a sound effect. assets/audio/README.md describes recipes.
set -euo pipefail
# shellcheck source=tools/audio/studio.sh
. "$(dirname "$0")/studio.sh"

# Of the loudest tenth of a second.
target_loudness=-18

# General MIDI programs.
declare -A instruments=(
    [celesta]=8 [glockenspiel]=9 [musicbox]=10 [vibraphone]=11 [marimba]=12 [xylophone]=13
    [guitar]=24 [bass]=32 [pizzicato]=45 [harp]=46 [timpani]=47 [strings]=48 [clarinet]=71
    [flute]=73 [kalimba]=108 [woodblock]=115
)

layers=()
finish=()
level=0

require_number() { [[ $1 =~ ^[-+]?[0-9]+(\.[0-9]+)?$ ]] || fail "'$1' is not a number"; }

# play_phrase INSTRUMENT ABC WAV
play_phrase() {
    [[ -n $1 && -v instruments[$1] ]] || fail "'$1' is neither synth nor one of: ${!instruments[*]}"
    printf '%s\n' X:1 M:none L:1/16 Q:1/4=300 K:C "%%MIDI program ${instruments[$1]}" \
        '%%MIDI nobeataccents' "$2" >"$work/phrase.abc"
    perform "$work/phrase.abc" "$3"
}

# add_layer START GAIN SOURCE [WORD...]
add_layer() {
    local start=$1 gain=${2:-} source=${3:-} layer=$work/layer${#layers[@]}.wav
    require_number "$start"
    require_number "$gain"
    if [ "$source" = synth ]; then
        process -r $rate -c 1 -n -b 32 -c 2 "$work/raw.wav" synth "${@:4}"
    else
        play_phrase "$source" "${*:4}" "$work/raw.wav"
    fi
    # Well below full scale, to leave room for the sum and the finish.
    process "$work/raw.wav" "$layer" norm "$(calculate "$gain - 24")" pad "$start"
    layers+=("$layer")
}

read_recipe() {
    local line=0 words
    while read -ra words || [ ${#words[@]} -gt 0 ]; do
        place=$source_file:$((++line))
        case ${words[0]:-#} in
        \#*) ;;
        finish) finish+=("${words[@]:1}") ;;
        level) level=${words[*]:1} && require_number "$level" ;;
        *) add_layer "${words[@]}" ;;
        esac
    done <"$source_file"
    place=$source_file
    [ ${#layers[@]} -gt 0 ] || fail "the recipe has no layer"
}

read_recipe

[ ${#layers[@]} -eq 1 ] && combine=sequence || combine=mix
process --combine "$combine" "${layers[@]}" "$work/sum.wav" pad 0 3
process "$work/sum.wav" "$work/mix.wav" "${finish[@]}" highpass 40 norm -12
# Silence goes from both ends, and the cuts are faded so that they do not click.
process "$work/mix.wav" "$work/effect.wav" \
    silence 1 1s -76d fade 0.001 reverse silence 1 1s -66d fade 0.02 reverse

measured=$(loudness "RMS Pk" "$work/effect.wav")
deliver "$work/effect.wav" "$(calculate "$target_loudness + ($level) - ($measured)")"
