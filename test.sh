#!/usr/bin/env bash
# Checks the formatting, then builds both presets and runs the tests in each.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh

install_missing_packages
unpack_missing_packages

say "Checking the formatting (tools/format.sh mends it)"
tools/format.sh --check

for preset in release sanitize; do
    build "$preset"
    say "Testing the $preset preset"
    ctest --preset "$preset" --parallel "$(getconf _NPROCESSORS_ONLN)"
done
