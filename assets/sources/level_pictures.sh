#!/usr/bin/env bash
# Renders the picture of each level that the level-selection screen shows on its button
# (assets/textures/levels/level_N.png): the middle of the level's first view, drawn by the
# game itself at 1280x720, cut clear of the heads-up display and shrunk to 320x180 (a wider
# cut of it for the generated levels).
# Run from the repository root after a build, when a level's look has changed:
#   assets/sources/level_pictures.sh [build folder]
set -euo pipefail
build=${1:-build}
out=assets/textures/levels
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 1 2 3 4 5 6 7 8 9; do
    xvfb-run -a "$build/app/game" --scene "Level$n" --seed 1 --size 1280x720 --frames 30 \
        --data-dir "$work/data" --screenshot "$work/level_$n.png" >/dev/null 2>&1
    case $n in
        # A generated level starts in a room a few steps across: the wider view shows the room,
        # its lamp and its doorways rather than its far wall.
        3 | 8 | 9) crop="160 60 960 540 3" ;;
        *) crop="320 130 640 360 2" ;;
    esac
    # shellcheck disable=SC2086
    python3 assets/sources/png_crop.py "$work/level_$n.png" "$out/level_$n.png" $crop
done
echo "wrote $out/level_1.png .. level_9.png"
