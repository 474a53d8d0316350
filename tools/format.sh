#!/usr/bin/env bash
# Formats every C++ file in place. With --check it changes nothing and fails on any difference.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[ "${1:-}" != --check ] || mode=(--dry-run --Werror)

find . \( -name build -o -name '.?*' \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 "$(command -v clang-format-19 || echo clang-format)" "${mode[@]}"
