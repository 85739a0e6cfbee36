#!/usr/bin/python3
# Draws the MICR line font (family "MICRCHECK") and writes micrcheck.ttf
# beside this script. The build uses the committed .ttf; run this only after
# changing a glyph, with Debian's python3-fonttools:
#
#     apt-get install -y python3-fonttools
#     /usr/bin/python3 resources/fonts/make_micr_font.py
#
# Every glyph is drawn on the E-13B grid of squares 0.013 in on a side. At
# 11 pt one em is 11/72 in; with 2750 units per em a square is 234 units
# (0.013 in), a full-height character 9 squares (2106 units, 0.117 in) and
# the fixed advance 2250 units (0.125 in, 8 characters per inch).

import os

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 2750
SQUARE = 234          # 0.013 in at 11 pt
ADVANCE = 2250        # 0.125 in at 11 pt
FAMILY = "MICRCHECK"

# The glyphs, top row first, one character per grid square:
#   #  filled square
#   .  empty square
#   /  \  a square cut along its diagonal, rounding an outer corner; the
#         half kept is the one that touches the filled neighbours
# A glyph with fewer than 9 rows stands on the baseline all the same.
GLYPHS = {
    "zero": r"""
        /####\
        ##..##
        ##..##
        ##..##
        ##..##
        ##..##
        ##..##
        ##..##
        \####/
    """,
    "one": r"""
        ###.
        .##.
        .##.
        .##.
        .##.
        ####
        ####
        ####
        ####
    """,
    "two": r"""
        ####
        ...#
        ...#
        ...#
        ####
        ##..
        ##..
        ##..
        ####
    """,
    "three": r"""
        ####.
        ...#.
        ...#.
        ...#.
        .####
        ...##
        ...##
        ...##
        #####
    """,
    "four": r"""
        #.....
        #.....
        #.....
        #..##.
        #..##.
        ######
        ...##.
        ...##.
        ...##.
    """,
    "five": r"""
        #####
        #....
        #....
        #....
        #####
        ...##
        ...##
        ...##
        #####
    """,
    "six": r"""
        ###..
        #....
        #....
        #....
        #####
        ##..#
        ##..#
        ##..#
        #####
    """,
    "seven": r"""
        #####
        ....#
        ....#
        ....#
        ....#
        ..###
        ..###
        ..###
        ..###
    """,
    "eight": r"""
        .####.
        .#..#.
        .#..#.
        .#..#.
        ######
        ##..##
        ##..##
        ##..##
        ######
    """,
    "nine": r"""
        #####
        #...#
        #...#
        #...#
        #####
        ...##
        ...##
        ...##
        ...##
    """,
    # Transit: a bar between two squares on its right.
    "transit": r"""
        ....###
        ##..###
        ##..###
        ##.....
        ##.....
        ##.....
        ##..###
        ##..###
        ....###
    """,
    # Amount: three steps rising to the right.
    "amount": r"""
        .....##
        .....##
        .....##
        ...#...
        ...#...
        ...#...
        ##.....
        ##.....
        ##.....
    """,
    # On-us: two bars and a square at the upper right; 8 squares tall.
    "onus": r"""
        ....###
        #.#.###
        #.#.###
        #.#....
        #.#....
        #.#....
        #.#....
        #.#....
    """,
    # Dash: two squares and a bar along the baseline; 3 squares tall.
    "dash": r"""
        ##.##.#
        ##.##.#
        ##.##.#
    """,
}

# Which characters reach which glyph. The program writes the symbols as
# A-D; the Unicode OCR symbols and lower case lead to the same drawings.
CMAP = {
    **{ord("0") + i: name for i, name in enumerate(
        ["zero", "one", "two", "three", "four",
         "five", "six", "seven", "eight", "nine"])},
    ord("A"): "transit", ord("a"): "transit", 0x2446: "transit",
    ord("B"): "amount", ord("b"): "amount", 0x2447: "amount",
    ord("C"): "onus", ord("c"): "onus", 0x2448: "onus",
    ord("D"): "dash", ord("d"): "dash", 0x2449: "dash",
    ord(" "): "space", 0xA0: "space",
}

FULL_ROWS = 9
MAX_COLUMNS = 7
MIN_COLUMNS = 4


def parse(name, art):
    rows = [line.strip() for line in art.strip("\n").splitlines() if line.strip()]
    width = len(rows[0])
    if any(len(r) != width for r in rows):
        raise ValueError(f"{name}: rows of unequal length")
    if not MIN_COLUMNS <= width <= MAX_COLUMNS or len(rows) > FULL_ROWS:
        raise ValueError(f"{name}: {width} x {len(rows)} squares is off the E-13B grid")
    if any(ch not in "#./\\" for r in rows for ch in r):
        raise ValueError(f"{name}: unknown mark")
    # Flip to y up, so row 0 stands on the baseline.
    return list(reversed(rows))


def cell_polygons(rows):
    """One clockwise polygon (y up, grid corners) per filled square."""
    height, width = len(rows), len(rows[0])

    def filled(x, y):
        return 0 <= y < height and 0 <= x < width and rows[y][x] != "."

    polys = []
    for y in range(height):
        for x in range(width):
            mark = rows[y][x]
            bl, br, tl, tr = (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)
            if mark == "#":
                polys.append([bl, tl, tr, br])
                continue
            if mark == ".":
                continue
            # Keep the triangle whose two legs face filled neighbours.
            left, right = filled(x - 1, y), filled(x + 1, y)
            below, above = filled(x, y - 1), filled(x, y + 1)
            if mark == "/":   # diagonal from bottom-left to top-right
                if right or below:
                    polys.append([bl, tr, br])           # lower-right half
                else:
                    polys.append([bl, tl, tr])           # upper-left half
            else:             # "\": diagonal from top-left to bottom-right
                if left or below:
                    polys.append([bl, tl, br])           # lower-left half
                else:
                    polys.append([tl, tr, br])           # upper-right half
    return polys


def outline(rows):
    """The union of the squares as closed contours: inner edges cancel."""
    edges = {}
    for poly in cell_polygons(rows):
        for a, b in zip(poly, poly[1:] + poly[:1]):
            if (b, a) in edges:
                del edges[(b, a)]
            else:
                edges[(a, b)] = True
    starts = {}
    for a, b in edges:
        starts.setdefault(a, []).append(b)

    contours = []
    while starts:
        a = next(iter(starts))
        contour = [a]
        cur = a
        while True:
            nxt = starts[cur].pop()
            if not starts[cur]:
                del starts[cur]
            if nxt == a:
                break
            contour.append(nxt)
            cur = nxt
        contours.append(simplify(contour))
    return contours


def simplify(points):
    """Drops the points that lie on a straight run."""
    out = []
    n = len(points)
    for i, p in enumerate(points):
        prev, nxt = points[i - 1], points[(i + 1) % n]
        cross = (p[0] - prev[0]) * (nxt[1] - p[1]) - (p[1] - prev[1]) * (nxt[0] - p[0])
        if cross != 0:
            out.append(p)
    return out


def draw(rows):
    width = len(rows[0])
    left = (ADVANCE - width * SQUARE) // 2   # centred in its cell
    pen = TTGlyphPen(None)
    for contour in outline(rows):
        pts = [(left + x * SQUARE, y * SQUARE) for x, y in contour]
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def notdef():
    pen = TTGlyphPen(None)
    w, h, t = 7 * SQUARE, 9 * SQUARE, SQUARE // 2
    x0 = (ADVANCE - w) // 2
    for (ax, ay, bx, by), clockwise in (((x0, 0, x0 + w, h), True),
                                        ((x0 + t, t, x0 + w - t, h - t), False)):
        pts = [(ax, ay), (ax, by), (bx, by), (bx, ay)]
        if not clockwise:
            pts.reverse()
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def monospaced_panose():
    panose = dict.fromkeys(
        ["bFamilyType", "bSerifStyle", "bWeight", "bProportion", "bContrast",
         "bStrokeVariation", "bArmStyle", "bLetterForm", "bMidline", "bXHeight"], 0)
    panose.update(bFamilyType=2, bProportion=9)   # Latin text, monospaced
    return panose


def build(path):
    order = [".notdef", "space"] + list(GLYPHS)
    glyphs = {".notdef": notdef(), "space": TTGlyphPen(None).glyph()}
    for name, art in GLYPHS.items():
        glyphs[name] = draw(parse(name, art))

    ascent, descent = 9 * SQUARE + 2 * SQUARE, 2 * SQUARE
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(CMAP)
    fb.setupGlyf(glyphs)
    metrics = {}
    for name in order:
        glyph = glyphs[name]
        glyph.recalcBounds(fb.font["glyf"])
        metrics[name] = (ADVANCE, getattr(glyph, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Penvora:MICRCHECK:1.0",
        "fullName": FAMILY,
        "psName": FAMILY,
        "version": "Version 1.000",
    })
    fb.setupOS2(
        sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
        usWinAscent=ascent, usWinDescent=descent,
        sxHeight=9 * SQUARE, sCapHeight=9 * SQUARE,
        xAvgCharWidth=ADVANCE, achVendID="PNVR", fsType=0,
        panose=monospaced_panose(),
    )
    fb.setupPost(isFixedPitch=1)
    # A fixed date keeps the file the same from one run to the next.
    stamp = timestampFromString("Mon Jan  1 00:00:00 2024")
    fb.setupHead(unitsPerEm=UNITS_PER_EM, fontRevision=1.0, created=stamp, modified=stamp)
    fb.font.recalcTimestamp = False
    fb.save(path)


if __name__ == "__main__":
    build(os.path.join(os.path.dirname(os.path.abspath(__file__)), "micrcheck.ttf"))
