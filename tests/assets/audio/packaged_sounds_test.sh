#!/usr/bin/env bash
# Measures every sound of the packaged folder, which is the argument.
set -euo pipefail
export LC_ALL=C
package=$1
scores=$(dirname "$0")/../../../assets/audio/music
recipes=$(dirname "$0")/../../../assets/audio/effects
# The loudness of an effect without a level, as its renderer weighs it: roughly as the ear hears.
target=$(sed -n 's/^target_loudness=//p' "$(dirname "$0")/../../../tools/audio/render_effect.sh")
weighted=(gain -6 highpass 60 treble +4 1500 gain +6)
failed=0

# within WHAT VALUE LOWEST HIGHEST
within() {
    [[ $2 =~ ^-?[0-9] ]] && awk "BEGIN { exit !($2 >= $3 && $2 <= $4) }" && return
    echo "$name: $1 is $2, outside $3..$4"
    failed=1
}

# figure LABEL [EFFECT...]
figure() {
    sox "$file" -n "${@:2}" pad 0.5 stats -w 0.1 2>&1 | sed -n "s/^$1 *\([^ ]*\).*/\1/p"
}

samples() { sox "$file" -t dat - trim "$@" | grep -v '^;'; }

# How sharply the wave bends where the end meets the start, against the sharpest bend within
# 10 ms of there. A click stands far above its surroundings.
seam_bend() {
    { samples -441s; samples 0 441s; } | awk '
        {
            for (channel = 2; channel <= NF; channel++) {
                bend = $channel - 2 * last[channel] + beforeLast[channel]
                bend = bend < 0 ? -bend : bend
                if (NR == 442 || NR == 443)
                    seam = bend > seam ? bend : seam
                else if (NR > 2)
                    around = bend > around ? bend : around
                beforeLast[channel] = last[channel]
                last[channel] = $channel
            }
        }
        END { printf "%.2f", seam / around }'
}

sounds=$(grep '^Sounds/' "$package/manifest.txt")
for sound in $sounds; do
    file=$package/$sound
    name=$(basename "$sound" .ogg)
    within "the peak" "$(figure 'Pk lev dB')" -24 -4.5
    within "the DC offset" "$(figure 'DC offset')" -0.001 0.001
    if [ -e "$scores/$name.abc" ]; then
        within "the length" "$(soxi -D "$file")" 60 240
        within "the loudness" "$(figure 'RMS lev dB')" -28 -23
        within "the bend at the seam" "$(seam_bend)" 0 2
    else
        within "the length" "$(soxi -D "$file")" 0.03 5
        within "the loudness" "$(figure 'RMS Pk dB')" -28 -15
        within "the peak of the first 30 ms" "$(figure 'Pk lev dB' trim 0 0.03)" -60 0
        # Every effect as loud as its recipe asks, so that none was held down by the peak ceiling
        # and they stand evenly beside one another.
        level=$(awk '$1 == "level" { print $2 }' "$recipes/$name.sound")
        asked=$(awk "BEGIN { print $target + (${level:-0}) }")
        within "the weighted loudness" "$(figure 'RMS Pk dB' "${weighted[@]}")" \
            "$(awk "BEGIN { print $asked - 1 }")" "$(awk "BEGIN { print $asked + 1 }")"
    fi
done
exit $failed
