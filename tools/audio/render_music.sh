#!/usr/bin/env bash
# Renders an ABC score as a seamless loop.
set -euo pipefail
# shellcheck source=tools/audio/studio.sh
. "$(dirname "$0")/studio.sh"

# Of the whole piece. It lies below the effects, which must be heard over it.
target_loudness=-25

# The length of the score in samples. A MIDI track ends a little after its last note, so the
# longest is rounded to whole bars.
loop_length() {
    mftext "$work/score.mid" | awk -F '[ =,/]+' -v rate=$rate '
        /^Header/ { ticksPerQuarter = $NF }
        /Tempo/ { tempos += $NF != microseconds; microseconds = $NF }
        /Time signature/ { meters += 4 * $5 / $6 != quartersPerBar; quartersPerBar = 4 * $5 / $6 }
        /end of track/ && $2 > ticks { ticks = $2 }
        END {
            if (tempos != 1 || meters != 1)
                exit 1
            bars = int(ticks / ticksPerQuarter / quartersPerBar + 0.5)
            printf "%.0f", bars * quartersPerBar * microseconds / 1e6 * rate
        }'
}

perform "$source_file" "$work/dry.wav"
length=$(loop_length) || fail "a loop needs one tempo and one meter"
process "$work/dry.wav" "$work/wet.wav" pad 0 4 highpass 40 reverb 55 60 85 100 15 -3

# What rings on after the last bar is heard over the first, as if the band played on.
process "$work/wet.wav" "$work/body.wav" trim 0 "${length}s"
process "$work/wet.wav" "$work/tail.wav" trim "${length}s"
process --combine mix "$work/body.wav" "$work/tail.wav" "$work/loop.wav" trim 0 "${length}s"

measured=$(loudness "RMS lev" "$work/loop.wav")
deliver "$work/loop.wav" "$(calculate "$target_loudness - ($measured)")"
