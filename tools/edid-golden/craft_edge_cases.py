#!/usr/bin/env python3
"""Writes EDIDs that reach the edges of our decoding rules, each made from a real one of
tests/data/edid with valid checksums (so that edid-decode reads them as it reads real ones).

Usage: craft_edge_cases.py SOURCE_DIR OUT_DIR
"""
import os
import sys


def fix(b):
    """Valid checksums for every whole 128-byte block; block 1's must not be 0 (it marks the extension)."""
    for start in range(0, len(b) - 127, 128):
        b[start + 127] = (-sum(b[start:start + 127])) & 0xFF
        if start == 128 and b[255] == 0:
            b[254] ^= 0x01  # padding in our sources: the checksum moves off 0
            b[255] = (-sum(b[128:255])) & 0xFF
    return b


def text(s):
    raw = s[:13]
    if len(raw) < 13:
        raw += b"\n" + b" " * (12 - len(raw))
    return raw


def main():
    src, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    read = lambda name: bytearray(open(os.path.join(src, name), "rb").read())
    v14 = read("acer-xb321hk-dp")     # 1.4, DisplayPort; slots DTD, 0xFF, 0xFD, 0xFC; CTA, d = 18
    v13 = read("dell-p2415q-hdmi2.0")  # 1.3; slots DTD, 0xFF, 0xFC, 0xFD; CTA with HDMI + HDMI Forum
    cases = {}

    for flags in (0x02, 0x03, 0x0A, 0x0E, 0x0F):
        b = v14[:]
        b[90 + 4] = flags
        b[90 + 5:90 + 10] = bytes([20, 30, 40, 50, 60])
        cases[f"range-offsets-{flags:02x}"] = b

    b = v13[:]
    b[108 + 4] = 0x0F  # offsets in a 1.3 block
    cases["range-offsets-v1.3"] = b

    b = v14[:]
    b[108 + 5:108 + 18] = text(b"Bildschirm \xc4\xe9")
    b[72 + 5:72 + 18] = text(b"\x80\x81 serial")
    cases["text-code-page"] = b

    b = v14[:]
    b[108 + 5:108 + 18] = text(b"  Name \t")
    cases["text-blanks-inside"] = b

    b = v14[:]
    b[54:72] = bytes([0, 0, 0, 0xFC, 0]) + text(b"Slot one")
    cases["name-in-slot-1"] = b

    b = v14[:]
    b[72:90] = bytes([0x01, 0x1D, 0, 0xFC, 0]) + text(b"Has a clock")
    cases["name-with-pixel-clock"] = b

    b = v14[:]
    b[72:90] = bytes([0, 0, 0, 0xFC, 0]) + text(b"Earlier")
    cases["two-names"] = b

    b = v13[:]
    b[54 + 17] |= 0x80
    cases["interlaced-first-timing"] = b

    for code in (0x01, 0x02, 0x03, 0x04, 0x00, 0x07):
        b = v14[:]
        b[20] = 0x80 | 0x10 | code
        cases[f"interface-{code}"] = b
    b = v13[:]
    b[20] = 0x0F  # analogue: sync and serration bits
    cases["analogue-low-bits"] = b

    b = v14[:]
    b[16] = 255
    cases["model-year"] = b
    b = v13[:]
    b[16] = 60
    cases["week-60"] = b

    b = v14[:]
    b[23] = 255
    b[21:23] = bytes([0, 0])
    cases["gamma-ff-size-variable"] = b

    # Extension: vendor blocks in several places.
    b = v13[:]
    b[130] = 4
    cases["ext-no-data-blocks"] = b
    b = v14[:]
    b[132:138] = bytes([0x65, 0x03, 0x0C, 0x00, 0x10, 0x00])  # HDMI block first
    cases["ext-vendor-block-first"] = b
    b = v14[:]
    b[128:256] = bytes(128)
    b[128:132] = bytes([0x02, 0x03, 0x7F, 0x00])
    chain = [(132, 0x7F), (164, 0x5F), (196, 0x5F), (228, 0x59), (254, 0x60)]
    for pos, header in chain:
        b[pos] = header
    b[133:136] = bytes([0x03, 0x0C, 0x00])
    cases["ext-vendor-id-past-255"] = b
    b = v14[:]
    b[132] = 0x60  # a vendor block of no payload: its id bytes belong to the next block
    b[133:136] = bytes([0x63, 0x11, 0x22])
    b[130] = 8
    cases["ext-empty-vendor-block"] = b
    b = v13[:]
    b[129] = 1  # CTA-861 revision 1: no data blocks by the standard, walked all the same
    cases["ext-cta-revision-1"] = b
    b = v13[:]
    b[130] = 200  # points past the block
    cases["ext-offset-past-block"] = b

    sizes = {"short-200-bytes": v13[:200], "short-10-bytes": v13[:10], "empty": bytearray()}

    for name, b in cases.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(fix(b))
    for name, b in sizes.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(b)


if __name__ == "__main__":
    main()
