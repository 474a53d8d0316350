#!/usr/bin/env bash
# Tries the renderers on small sources. The argument is the sound font.
set -euo pipefail
sound_font=$1
tools=$(cd "$(dirname "$0")/../../../tools/audio" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "$*"
    exit 1
}

# render effect|music TEXT OUTPUT
render() {
    printf '%b' "$2" >source
    "$tools/render_$1.sh" source "$3" "$sound_font"
}

header='X:1\nM:3/4\nL:1/4\nQ:1/4=120\nK:C\n'

# The first bar is silent, so all that is heard in it is the last one ringing on.
render music "${header}z3|CEG|]" loop.ogg
[ "$(soxi -s loop.ogg)" = $((3 * 44100)) ] || fail "The loop is not two bars long"
# Read whole before it is searched: grep -q would leave at the first match and, under pipefail, fail
# a sox that was still writing.
start=$(sox loop.ogg -n trim 0 0.1 stats 2>&1)
grep -Eq '^Pk lev dB +-[12]?[0-9]\.' <<<"$start" ||
    fail "The tail is not heard at the start of the loop"

recipe='0 0 synth 0.1 pinknoise vol 0.5\n0.1 -3 marimba ce'
render effect "$recipe" first.ogg
render effect "$recipe" second.ogg
cmp first.ogg second.ogg

while IFS=';' read -r kind text expected; do
    said=$(render "$kind" "$text" bad.ogg 2>&1) && fail "Accepted: $text"
    [[ $said == $expected* && ! -e bad.ogg ]] || fail "For '$text' the error is: $said"
done <<CASES
effect;# nothing;source: error: the recipe has no layer
effect;\n0 0 kazoo c;source:2: error: 'kazoo'
effect;0 loud marimba c;source:1: error: 'loud'
effect;0 0 marimba c?;source:1: error: Error
effect;0 0 synth 0.1 sine 440 wobble;source:1: error: sox
effect;0 0 synth 0.1 sine 440 gain 6;source:1: error: sox*clipped
effect;0 0 synth 0.1 sine 440 vol 0;source*error
music;${header}CEG|CE|CEG|];source: error: Warning
music;${header}CEG|[Q:1/4=60]CEG|];source: error: a loop needs one tempo
CASES
