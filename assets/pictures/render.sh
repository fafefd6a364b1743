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

# The same four message pictures without the grey face, for the message boxes
# where the desktop's icon theme has no dialog icons: they join the hicolor
# theme (Qt looks there last) as 48x48/status and its double-size twin, each
# centred on a transparent square of the size a box asks for, so that it is
# drawn unscaled, crisp at 200 %.
box_icon() {
    name=$1 icon=$2 width=$3 height=$4
    left=$(((48 - width) / 2)) top=$(((48 - height) / 2))
    for scale in 1 2; do
        dir=../icons/hicolor/48x48/status
        [ "$scale" -eq 2 ] && dir=../icons/hicolor/48x48@2/status
        mkdir -p "$dir"
        grep -v 'fill="#c0c0c0" shape-rendering="crispEdges"' "$name.svg" \
            | sed "s|width=\"$width\" height=\"$height\" viewBox=\"0 0 $width $height\"|width=\"48\" height=\"48\" viewBox=\"-$left -$top 48 48\"|" \
            | rsvg-convert --width="$((48 * scale))" --height="$((48 * scale))" --output="$dir/$icon.png"
    done
}

box_icon critical    dialog-error       39 38
box_icon exclamation dialog-warning     40 39
box_icon information dialog-information 42 38
box_icon question    dialog-question    42 37
