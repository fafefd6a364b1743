#!/usr/bin/env python3
"""Measures window grabs for tests/e2e/scales.sh.

  scales.py picture GRAB X Y REFERENCE [SHOWN]
      Compares the picture drawn in GRAB near device pixel (X, Y) with
      REFERENCE, the picture's vector drawing rendered at the same scale by
      another renderer, as far as its box shows it (SHOWN device pixels
      across and down). Prints the mean colour difference over the drawing's
      edges (where the reference changes from pixel to pixel) at the best
      placement within two pixels of (X, Y).

  scales.py outline GRAB SCALE LEFT TOP WIDTH HEIGHT   (twips)
  scales.py filled  GRAB SCALE LEFT TOP WIDTH HEIGHT
  scales.py circle  GRAB SCALE LEFT TOP WIDTH HEIGHT
      Checks a shape in GRAB at SCALE: an outline has all four edges inside
      its rectangle, solid and as wide as the scale rounded to whole pixels;
      a filled rectangle is dark in every pixel it covers whole; a filled
      circle reaches each side of its square. Prints what it found; exits 1
      on a fault.

  scales.py fill GRAB SCALE LEFT TOP WIDTH HEIGHT
      Checks that a painted area reaches every side of its rectangle.

Images are read through ImageMagick's `convert`, as binary PPM.
"""
import math
import subprocess
import sys

TWIPS_PER_PIXEL = 15


class Image:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        pos += 1
        assert fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit PPM"
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos:pos + 3 * self.width * self.height]

    def rgb(self, x, y):
        i = 3 * (y * self.width + x)
        return self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]

    def dark(self, x, y):
        r, g, b = self.rgb(x, y)
        return (r + g + b) / 3 < 64


def difference(a, b):
    return max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2]))


def picture(grab_path, x, y, reference_path, shown=None):
    grab = Image(grab_path)
    reference = Image(reference_path)
    # The last row and column of the reference may be only partly covered by
    # the drawing; leave them out, and what the picture's box cuts off.
    width, height = reference.width - 1, reference.height - 1
    if shown:
        width, height = min(width, shown), min(height, shown)
    edges = []
    for v in range(1, height - 1):
        for u in range(1, width - 1):
            here = reference.rgb(u, v)
            if max(difference(here, reference.rgb(u + du, v + dv))
                   for du, dv in ((1, 0), (-1, 0), (0, 1), (0, -1))) > 48:
                edges.append((u, v))
    best = None
    for dy in range(-2, 3):
        for dx in range(-2, 3):
            ox, oy = x + dx, y + dy
            if ox < 0 or oy < 0 or ox + width > grab.width or oy + height > grab.height:
                continue
            total = sum(difference(grab.rgb(ox + u, oy + v), reference.rgb(u, v)) for u, v in edges)
            mean = total / len(edges)
            if best is None or mean < best[0]:
                best = (mean, dx, dy)
    if best is None:
        sys.exit(f"picture at ({x}, {y}) lies outside the grab")
    print(f"{best[0]:.1f} {best[1]} {best[2]} {len(edges)}")


def pixels(twips):
    """Twips to the program's (logical) pixels, rounded as the program does."""
    return (twips + TWIPS_PER_PIXEL // 2) // TWIPS_PER_PIXEL


def device_rect(scale, left, top, width, height):
    """The device pixels that lie wholly inside a twips rectangle, as
    (left, top, right, bottom), right and bottom exclusive."""
    def inside_from(twips):
        return math.ceil(pixels(twips) * scale - 1e-6)

    def inside_to(twips):
        return math.floor(pixels(twips) * scale + 1e-6)
    return inside_from(left), inside_from(top), inside_to(left + width), inside_to(top + height)


def outline(grab, scale, rect):
    left, top, right, bottom = rect
    pen = max(1, round(scale))
    faults = []
    # Each edge: its pixels along the edge, pen pixels deep from the rectangle's side.
    edges = {
        "top": [(x, top + d) for x in range(left, right) for d in range(pen)],
        "bottom": [(x, bottom - 1 - d) for x in range(left, right) for d in range(pen)],
        "left": [(left + d, y) for y in range(top, bottom) for d in range(pen)],
        "right": [(right - 1 - d, y) for y in range(top, bottom) for d in range(pen)],
    }
    for name, pixels in edges.items():
        gaps = sum(1 for x, y in pixels if not grab.dark(x, y))
        if gaps:
            faults.append(f"{name} edge has {gaps} of {len(pixels)} pixels not drawn")
    # Not wider than the pen: the pixels just inside the edges, away from the
    # corners, are not dark (a cut-off edge drawn again further in shows here).
    span_x = range(left + (right - left) // 5, right - (right - left) // 5)
    span_y = range(top + (bottom - top) // 5, bottom - (bottom - top) // 5)
    inner = {
        "top": [(x, top + pen) for x in span_x],
        "bottom": [(x, bottom - 1 - pen) for x in span_x],
        "left": [(left + pen, y) for y in span_y],
        "right": [(right - 1 - pen, y) for y in span_y],
    }
    for name, pixels in inner.items():
        thick = sum(1 for x, y in pixels if grab.dark(x, y))
        if thick > len(pixels) // 10:
            faults.append(f"{name} edge is wider than {pen} pixel(s)")
    return faults, f"edges of {pen} px at {left},{top} to {right},{bottom}"


def filled(grab, scale, rect):
    left, top, right, bottom = rect
    gaps = [(x, y) for y in range(top, bottom) for x in range(left, right) if not grab.dark(x, y)]
    faults = [f"{len(gaps)} pixels not filled, first at {gaps[0]}"] if gaps else []
    return faults, f"filled {left},{top} to {right},{bottom}"


def circle(grab, scale, rect):
    left, top, right, bottom = rect
    side = min(right - left, bottom - top)
    cx, cy = (left + right) / 2, (top + bottom) / 2
    square = (round(cx - side / 2), round(cy - side / 2), round(cx + side / 2), round(cy + side / 2))
    sl, st, sr, sb = square
    faults = []
    if not grab.dark(int(cx), int(cy)):
        faults.append("the circle's centre is not filled")
    # The dark pixels of the circle reach each side of its square, within a
    # pixel, and nothing around the square is dark.
    reach = {
        "top": any(grab.dark(x, y) for x in range(sl, sr) for y in (st, st + 1)),
        "left": any(grab.dark(x, y) for y in range(st, sb) for x in (sl, sl + 1)),
        "right": any(grab.dark(x, y) for y in range(st, sb) for x in (sr - 1, sr - 2)),
        "bottom": any(grab.dark(x, y) for x in range(sl, sr) for y in (sb - 1, sb - 2)),
    }
    faults += [f"the circle does not reach the {side_name} of its square" for side_name, ok in reach.items() if not ok]
    beyond = [(x, st - 2) for x in range(sl, sr)] + [(sl - 2, y) for y in range(st, sb)] \
        + [(sr + 1, y) for y in range(st, sb)]
    if any(grab.dark(x, y) for x, y in beyond):
        faults.append("the circle spills over its square")
    return faults, f"circle in {sl},{st} to {sr},{sb}"


def fill(grab, scale, rect):
    """The rectangle's outermost rows and columns of whole device pixels show
    no grey window face (text crossing a row may blend into grey here and
    there, a gap left unpainted is grey all along)."""
    left, top, right, bottom = rect
    sides = {
        "top": [(x, top) for x in range(left, right)],
        "bottom": [(x, bottom - 1) for x in range(left, right)],
        "left": [(left, y) for y in range(top, bottom)],
        "right": [(right - 1, y) for y in range(top, bottom)],
    }
    faults = []
    for name, pixels in sides.items():
        grey = sum(1 for x, y in pixels if difference(grab.rgb(x, y), (192, 192, 192)) <= 8)
        if grey > len(pixels) // 10:
            faults.append(f"{grey} of the {len(pixels)} pixels along the {name} show the grey face")
    return faults, f"filled to every side of {left},{top} to {right},{bottom}"


def main():
    command = sys.argv[1]
    if command == "picture":
        picture(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5],
                int(sys.argv[6]) if len(sys.argv) > 6 else None)
        return
    grab = Image(sys.argv[2])
    scale = float(sys.argv[3])
    rect = device_rect(scale, *(int(v) for v in sys.argv[4:8]))
    faults, found = {"outline": outline, "filled": filled, "circle": circle, "fill": fill}[command](grab, scale, rect)
    print(found)
    if faults:
        print("; ".join(faults))
        sys.exit(1)


if __name__ == "__main__":
    main()
