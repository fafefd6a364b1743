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

# The same four message pictures without the grey face, as the message boxes'
# icons where no icon theme has dialog icons (src/pictures/pictures.cpp): each
# fitted and centred in a square (a square viewBox around the drawing), and
# rendered at 32 pixels, Qt's message box icon at 100 %, and at 64 for 200 %.
# The program draws every other scale from the square drawing itself.
box_icon() {
    name=$1 icon=$2 width=$3 height=$4
    out=../boxicons
    mkdir -p "$out"
    side=$((width > height ? width : height))
    left=$(awk -v s="$side" -v w="$width" 'BEGIN { print (s - w) / 2 }')
    top=$(awk -v s="$side" -v h="$height" 'BEGIN { print (s - h) / 2 }')
    grep -v 'fill="#c0c0c0" shape-rendering="crispEdges"' "$name.svg" \
        | sed "s|width=\"$width\" height=\"$height\" viewBox=\"0 0 $width $height\"|width=\"$side\" height=\"$side\" viewBox=\"-$left -$top $side $side\"|" \
            >"$out/$icon.svg"
    rsvg-convert --width=32 --height=32 --output="$out/$icon.png" "$out/$icon.svg"
    rsvg-convert --width=64 --height=64 --output="$out/$icon@2x.png" "$out/$icon.svg"
}

box_icon critical    dialog-error       39 38
box_icon exclamation dialog-warning     40 39
box_icon information dialog-information 42 38
box_icon question    dialog-question    42 37
