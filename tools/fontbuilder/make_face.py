"""Makes the TrueType screen face of a plotter font from the strokes facestrokes wrote.

    make_face.py <strokes file> <family name> <code page> <face file>

Every stroke becomes the outline of a round pen of a light width; each glyph keeps the plotter font's
advance, the pairs the plotter font kerns are kerned alike, and the capitals stand CAPITAL_UNITS high
in an em of EM units, so that a text set in the face with its capitals at a height is as wide as the
plotter library draws it at that height. The code page ("1252", ..., or "symbol") maps the character
codes of the plotter font to the characters the program shows them as on the screen: a symbol font's
texts are shown by their code page 1252 characters or, through the symbol character set, as the
characters U+0080 to U+00FF of their codes.

Needs FontForge's Python module (Debian's python3-fontforge), fontTools (python3-fonttools) and
pyclipper (python3-pyclipper).
"""

import os
import sys

import pyclipper
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables import ttProgram


def import_fontforge():
    """FontForge's module, which announces its installation folder on the error output as it starts."""
    saved = os.dup(2)
    quiet = os.open(os.devnull, os.O_WRONLY)
    os.dup2(quiet, 2)
    try:
        import fontforge
    finally:
        os.dup2(saved, 2)
        os.close(saved)
        os.close(quiet)
    return fontforge


fontforge = import_fontforge()

EM = 1000
CAPITAL_UNITS = 700
# The pen's width in units: a light stroke, a twelfth of the capital height.
PEN_UNITS = 58
# The pen's round ends and joins stray from the circle by at most this many units.
ARC_TOLERANCE = 0.5
# Clipper works in whole numbers: the outlines are drawn in steps of 1/CLIPPER_STEPS unit.
CLIPPER_STEPS = 8
# The share of the glyphs, lowest first, whose tops (and bottoms) the line's ascent (descent) holds.
LINE_SHARE = 0.95
# The characters whose mean advance is the average character width: printable ASCII with the blank.
AVERAGE_CODES = range(32, 127)
# SCANCTRL: drop-out control at every size; SCANTYPE: the smart rule that keeps stubs.
DROPOUT_CONTROL_ALWAYS = 0x01FF
SMART_DROPOUTS_WITH_STUBS = 4
SOFT_HYPHEN = 0x00AD
HYPHEN = 0x2010
HERSHEY_NOTICE = (
    "Drawn from the strokes of the Hershey Fonts, originally created by Dr. A. V. Hershey while "
    "working at the U. S. National Bureau of Standards. The format of the Font data it was "
    "converted from was originally created by James Hurt, Cognition, Inc., 900 Technology Park "
    "Drive, Billerica, MA 01821 (mit-eddie!ci-dandelion!hurt)."
)


def read_strokes(path):
    """The capital height, the glyphs {code: (advance, [strokes])} and the kerning [(left, right, value)]."""
    capital = None
    glyphs = {}
    kerning = []
    current = None
    with open(path, encoding="ascii") as lines:
        for line in lines:
            words = line.split()
            if not words:
                continue
            if words[0] == "capital":
                capital = int(words[1])
            elif words[0] == "glyph":
                current = (int(words[2]), [])
                glyphs[int(words[1])] = current
            elif words[0] == "stroke":
                values = [int(w) for w in words[1:]]
                current[1].append(list(zip(values[0::2], values[1::2])))
            elif words[0] == "kern":
                kerning.append((int(words[1]), int(words[2]), int(words[3])))
            else:
                raise ValueError(f"{path}: unknown line {line!r}")
    if capital is None:
        raise ValueError(f"{path}: no capital height")
    return capital, glyphs, kerning


def characters_of(code, code_page):
    """The characters a code of the plotter font is shown as, the first one its own."""
    characters = []
    try:
        characters.append(ord(bytes([code]).decode("cp1252" if code_page == "symbol" else "cp" + code_page)))
    except UnicodeDecodeError:
        pass
    if code_page == "symbol" and code >= 0x80 and code not in characters:
        characters.append(code)
    return characters


def draw(glyph, strokes, scale):
    """The outline of a round pen drawn along each stroke: Clipper's offset of the strokes as open
    paths with round joins and round ends, their union, so that no contours overlap (the monochrome
    scan converters keep thin strokes only where no contours overlap). Outer contours run clockwise,
    holes anticlockwise, as TrueType wants them."""
    offset = pyclipper.PyclipperOffset(2.0, ARC_TOLERANCE * CLIPPER_STEPS)
    for stroke in strokes:
        offset.AddPath([(round(x * scale * CLIPPER_STEPS), round(y * scale * CLIPPER_STEPS)) for x, y in stroke],
                       pyclipper.JT_ROUND, pyclipper.ET_OPENROUND)
    outline = fontforge.layer()
    for polygon in offset.Execute(PEN_UNITS / 2 * CLIPPER_STEPS):
        points = []
        for x, y in reversed(polygon):
            point = (round(x / CLIPPER_STEPS), round(y / CLIPPER_STEPS))
            if not points or point != points[-1]:
                points.append(point)
        if len(points) > 1 and points[0] == points[-1]:
            points.pop()
        if len(points) < 3:
            continue
        contour = fontforge.contour()
        for x, y in points:
            contour += fontforge.point(x, y)
        contour.closed = True
        outline += contour
    glyph.foreground = outline


def make_face(strokes_path, family, code_page, face_path):
    capital, glyphs, kerning = read_strokes(strokes_path)
    scale = CAPITAL_UNITS / capital
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = EM
    font.ascent = 800
    font.descent = 200
    font.familyname = family
    font.fullname = family
    font.fontname = family.replace(" ", "-")
    font.weight = "Regular"
    font.os2_weight = 400
    font.version = "1.0"
    font.copyright = HERSHEY_NOTICE
    font.appendSFNTName("English (US)", "SubFamily", "Regular")
    font.appendSFNTName("English (US)", "Descriptor", "The screen face of a plotter font. " + HERSHEY_NOTICE)

    names = {}
    for code, (advance, strokes) in sorted(glyphs.items()):
        characters = characters_of(code, code_page)
        if not characters:
            continue
        # The soft hyphen's glyph is also the hyphen U+2010, which the screen draws it as: a text
        # layout shows a soft hyphen only where it breaks a line, the pen wherever it stands.
        if SOFT_HYPHEN in characters:
            characters.append(HYPHEN)
        glyph = font.createChar(characters[0])
        if len(characters) > 1:
            glyph.altuni = tuple((c, -1, 0) for c in characters[1:])
        draw(glyph, strokes, scale)
        glyph.width = round(advance * scale)
        names[code] = glyph.glyphname

    if kerning:
        font.addLookup("kerning", "gpos_pair", None,
                       (("kern", (("DFLT", ("dflt",)), ("latn", ("dflt",)))),))
        font.addLookupSubtable("kerning", "kerning pairs")
        for left, right, value in kerning:
            if left in names and right in names:
                font[names[left]].addPosSub("kerning pairs", names[right], round(value * scale))

    # The line holds the glyphs but the few tallest (a symbol font's great braces), which would
    # make every line of a text box high; nothing is clipped at the ink's full extent.
    boxes = [font[n].boundingBox() for n in names.values() if font[n].foreground]
    tops = sorted(box[3] for box in boxes)
    bottoms = sorted((box[1] for box in boxes), reverse=True)
    usual = int(len(boxes) * LINE_SHARE)
    for metric in ("hhea_ascent", "os2_winascent", "os2_typoascent",
                   "hhea_descent", "os2_windescent", "os2_typodescent"):
        setattr(font, metric + "_add", False)
    font.hhea_ascent = font.os2_typoascent = round(max(font.ascent, tops[usual]))
    font.hhea_descent = font.os2_typodescent = round(min(0, bottoms[usual]))
    font.os2_winascent = round(max(font.ascent, tops[-1]))
    font.os2_windescent = -round(min(0, bottoms[-1]))
    font.hhea_linegap = font.os2_typolinegap = 0
    # An underline is the pen's line, as wide as its strokes; the screen reads the pen's width from it
    # to place a text by its strokes, as the plotter does.
    font.uwidth = PEN_UNITS
    font.generate(face_path, flags=("opentype", "no-FFTM-table", "omit-instructions"))
    font.close()

    face = TTFont(face_path)
    # The average character width GDI scales a face's width by: the plotter font's mean advance.
    advances = [round(glyphs[c][0] * scale) for c in AVERAGE_CODES if c in glyphs]
    face["OS/2"].xAvgCharWidth = round(sum(advances) / len(advances))
    # The capitals' height: where the pen's centre turns at their tops.
    face["OS/2"].sCapHeight = CAPITAL_UNITS
    # Monochrome rendering keeps every stroke, however thin at small sizes: drop-out control always on
    # (the scan converter fills a pixel a stroke passes through without covering its centre).
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromAssembly(["PUSHW[ ]", str(DROPOUT_CONTROL_ALWAYS), "SCANCTRL[ ]",
                               "PUSHB[ ]", str(SMART_DROPOUTS_WITH_STUBS), "SCANTYPE[ ]"])
    face["prep"] = prep
    face["maxp"].maxStackElements = max(face["maxp"].maxStackElements, 2)
    face.save(face_path)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: make_face.py <strokes file> <family name> <code page> <face file>")
    make_face(*sys.argv[1:])
