#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh

install_missing_packages
build release jamjar

say "Starting Jamjar Trail"
exec build/release/jamjar
