#!/bin/sh
# Regenerates the committed PNG pictures from their SVG sources.
# Each picture is rendered at its own size and at double size (NAME@2x.png),
# flattened onto the grey window face so that no pixel is transparent.
# Needs rsvg-convert (librsvg).
set -eu
cd "$(dirname "$0")"

face='#c0c0c0'

render() {
    name=$1 width=$2 height=$3
    rsvg-convert --background-color="$face" --width="$width" --height="$height" \
        --output="$name.png" "$name.svg"
    rsvg-convert --background-color="$face" --width="$((width * 2))" --height="$((height * 2))" \
        --output="$name@2x.png" "$name.svg"
}

render icon        32 32
render critical    39 38
render exclamation 40 39
render information 42 38
render question    42 37
render coins      115 43
