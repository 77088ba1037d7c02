#!/usr/bin/env python3
"""Writes Digit.ttf: a seven-segment display face, "Digital Readout Upright".

Every glyph is made of straight-edged segments (a to g, as on a display) and small squares for
points; the file is the same byte for byte on every run.
Usage: make_digit_font.py <output.ttf>
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "Digital Readout Upright"
EM = 1000
ADVANCE = 640
NARROW = 240
H = 38          # half the thickness of a segment
GAP = 10        # space between two segments
LEFT, RIGHT, TOP, MID, BOTTOM = 90, 530, 720, 360, 0
FIXED_TIME = 3_000_000_000  # font timestamps: a fixed date keeps the file reproducible

# Which segments light up for each character (a top, b upper right, c lower right, d bottom,
# e lower left, f upper left, g middle). Letters have one form for both cases.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg",
    "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
    "A": "abcefg", "B": "cdefg", "C": "adef", "D": "bcdeg", "E": "adefg", "F": "aefg",
    "G": "acdef", "H": "bcefg", "I": "ef", "J": "bcde", "K": "bcefg", "L": "def", "M": "aceg",
    "N": "ceg", "O": "abcdef", "P": "abefg", "Q": "abcfg", "R": "eg", "S": "acdfg", "T": "defg",
    "U": "bcdef", "V": "cde", "W": "bdf", "X": "bcefg", "Y": "bcdfg", "Z": "abdeg",
    "-": "g", "_": "d", "=": "dg", "'": "f", '"': "bf", "(": "adef", "[": "adef", ")": "abcd",
    "]": "abcd", "/": "beg", "\\": "cfg", "?": "abeg", "%": "bfg", " ": "",
}
POINTS = {".": [(0, 0)], ":": [(0, 200), (0, 480)], ",": [(0, 0)], "!": [(0, 0)]}


def horizontal(pen, y, x0, x1):
    """A segment lying along y from x0 to x1, pointed at both ends; drawn clockwise."""
    pen.moveTo((x0, y))
    pen.lineTo((x0 + H, y + H))
    pen.lineTo((x1 - H, y + H))
    pen.lineTo((x1, y))
    pen.lineTo((x1 - H, y - H))
    pen.lineTo((x0 + H, y - H))
    pen.closePath()


def vertical(pen, x, y0, y1):
    """A segment standing at x from y0 up to y1, pointed at both ends; drawn clockwise."""
    pen.moveTo((x, y0))
    pen.lineTo((x - H, y0 + H))
    pen.lineTo((x - H, y1 - H))
    pen.lineTo((x, y1))
    pen.lineTo((x + H, y1 - H))
    pen.lineTo((x + H, y0 + H))
    pen.closePath()


def square(pen, x, y, size):
    pen.moveTo((x, y))
    pen.lineTo((x, y + size))
    pen.lineTo((x + size, y + size))
    pen.lineTo((x + size, y))
    pen.closePath()


def segment_glyph(segments):
    pen = TTGlyphPen(None)
    l, r = LEFT + H, RIGHT - H
    t, m, b = TOP - H, MID, BOTTOM + H
    shapes = {
        "a": lambda: horizontal(pen, t, l + GAP, r - GAP),
        "g": lambda: horizontal(pen, m, l + GAP, r - GAP),
        "d": lambda: horizontal(pen, b, l + GAP, r - GAP),
        "f": lambda: vertical(pen, l, m + GAP, t - GAP),
        "b": lambda: vertical(pen, r, m + GAP, t - GAP),
        "e": lambda: vertical(pen, l, b + GAP, m - GAP),
        "c": lambda: vertical(pen, r, b + GAP, m - GAP),
    }
    for s in segments:
        shapes[s]()
    return pen.glyph()


def point_glyph(points):
    pen = TTGlyphPen(None)
    for x, y in points:
        square(pen, 80 + x, y, 2 * H + 10)
    return pen.glyph()


def notdef():
    pen = TTGlyphPen(None)
    square(pen, LEFT, BOTTOM, RIGHT - LEFT)
    return pen.glyph()


def glyph_name(ch):
    return "uni%04X" % ord(ch)


def build(path):
    order = [".notdef"]
    cmap, glyphs, metrics = {}, {".notdef": notdef()}, {".notdef": (ADVANCE, LEFT)}
    for ch, segments in sorted(SEGMENTS.items()):
        name = glyph_name(ch)
        order.append(name)
        glyphs[name] = segment_glyph(segments)
        metrics[name] = (ADVANCE, LEFT if segments else 0)
        cmap[ord(ch)] = name
        if ch.isalpha():
            cmap[ord(ch.lower())] = name
    for ch, points in sorted(POINTS.items()):
        name = glyph_name(ch)
        order.append(name)
        glyphs[name] = point_glyph(points)
        metrics[name] = (NARROW, 80)
        cmap[ord(ch)] = name

    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": FAMILY, "styleName": "Regular",
                       "uniqueFontIdentifier": FAMILY + " Regular", "fullName": FAMILY,
                       "psName": "DigitalReadoutUpright", "version": "Version 1.000"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200,
                achVendID="VLMR")
    fb.setupPost()
    fb.font["head"].created = FIXED_TIME
    fb.font["head"].modified = FIXED_TIME
    fb.font.recalcTimestamp = False
    fb.save(path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_digit_font.py <output.ttf>")
    build(sys.argv[1])
