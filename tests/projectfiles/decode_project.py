#!/usr/bin/env python3
"""Decodes a project file of the 5.2 layout from the layout tables alone and prints what it holds:
counts of every record kind, the texts of the project, the first font name and the first value array.
Exits non-zero when the bytes do not decode exactly to their end."""
import json
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("past the end at %d" % self.pos)
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def i16(self):
        return struct.unpack("<h", self.take(2))[0]

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def f32(self):
        return struct.unpack("<f", self.take(4))[0]

    def text(self):
        n = struct.unpack("<H", self.take(2))[0]
        return self.take(n).decode("cp1252")

    def raw(self):
        n = struct.unpack("<H", self.take(2))[0]
        return self.take(n)

    def array(self, element):
        dims = struct.unpack("<H", self.take(2))[0]
        if dims == 0:
            return []
        assert dims == 1, "dimensions %d" % dims
        count, lower = self.i32(), self.i32()
        assert lower == 0
        return [element() for _ in range(count)]

    def values(self):
        dims = struct.unpack("<H", self.take(2))[0]
        if dims == 0:
            return [0, 0, []]
        assert dims == 2
        lines, _, chars, _ = self.i32(), self.i32(), self.i32(), self.i32()
        return [lines, chars, [self.i32() for _ in range(lines * chars)]]


counts = {k: 0 for k in ("basePlates", "segments", "labels", "tags", "markings", "radialMarkings",
                         "shapes", "separators", "drillings")}
fonts, value_arrays = [], []


def fmt_tail(r):
    r.i16(); r.i32(); r.i32(); r.i32(); r.i32()        # LineCount, LinePitch, Rotation, Margin, Alignment
    fonts.append(r.text())
    for _ in range(8): r.i32()                         # FontHeight .. Underline
    r.i16()                                            # Inverse
    for _ in range(6): r.i32()                         # PlotterPen .. ImmersionSpeed


def marking(r):
    counts["markings"] += 1
    for _ in range(5): r.i16()
    for _ in range(8): r.i32()                         # rectangle, TextStart, TextOrigin
    fmt_tail(r)
    r.i32(); r.i32(); r.i32(); r.i16(); r.i16()        # picture index, reserved, alignment, mirrors
    for _ in range(4): r.i32()
    for _ in range(5): r.raw()


def radial(r):
    counts["radialMarkings"] += 1
    for _ in range(4): r.i16()
    for _ in range(16): r.i32()
    for _ in range(5): value_arrays.append(r.values())
    fmt_tail(r)
    for _ in range(5): r.raw()


def simple(kind, ints, shorts):
    def read(r):
        counts[kind] += 1
        for _ in range(ints): r.i32()
        for _ in range(shorts): r.i16()
    return read


def label(r):
    counts["labels"] += 1
    r.text(); r.text(); r.i32(); r.i32()
    for _ in range(4): r.i16()
    r.i32()
    for _ in range(7): r.i16()                         # five flags, VCount, HCount
    r.i32(); r.i32(); r.i16()
    r.array(lambda: (r.i16(), r.i16(), simple("tags", 4, 0)(r)))
    r.array(lambda: marking(r))
    r.array(lambda: radial(r))
    r.array(lambda: simple("shapes", 4, 1)(r))
    r.array(lambda: simple("separators", 4, 0)(r))
    r.array(lambda: simple("drillings", 4, 1)(r))
    r.text()


def segment(r):
    counts["segments"] += 1
    name = r.text(); r.i16(); r.i16(); r.i32(); r.i16(); r.text()
    for _ in range(8): r.i32()
    r.array(lambda: label(r))
    r.text(); r.text(); r.i32(); r.i32()
    return name


def base_plate(r):
    counts["basePlates"] += 1
    r.text(); r.text(); r.i32(); r.i32(); r.f32()
    return r.array(lambda: segment(r))


def main():
    data = open(sys.argv[1], "rb").read()
    r = Reader(data)
    header = r.take(28).decode("ascii")
    modified, file_name, device = r.i16(), r.text(), r.text()
    last_plate, last_picture = r.i32(), r.i32()
    elements = r.array(lambda: base_plate(r))
    pictures = r.array(r.text)
    if r.pos != len(data):
        sys.exit("%d bytes left over" % (len(data) - r.pos))
    print(json.dumps({"header": header, "modified": modified, "fileName": file_name, "deviceType": device,
                      "lastBasePlate": last_plate, "lastPicture": last_picture, "elements": elements,
                      "pictures": pictures, "counts": counts, "firstFont": fonts[0] if fonts else "",
                      "firstValues": next((v for v in value_arrays if v[0]), None)}, sort_keys=True))


main()
