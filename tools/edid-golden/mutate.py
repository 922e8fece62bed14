#!/usr/bin/env python3
"""Writes randomly changed copies of real EDIDs (checksums made valid), to test the golden rules
against edid-decode on inputs nobody picked: run make_golden.py over them and expect no DISAGREEMENT.

Usage: mutate.py SOURCE_DIR OUT_DIR [COUNT] [SEED]
"""
import os
import random
import sys

from craft_edge_cases import fix

# Bytes where our rules and edid-decode's reading meet: ids, version, basic parameters, the four
# descriptor slots (with their tags and the first timing) and the first extension's header and blocks.
HOT = [16, 17, 18, 19, 20, 23, 75, 76, 93, 94, 111, 112, 129, 130]
VALUES = [0x00, 0xFF, 0xFC, 0xFD, 0xFE, 0x0A, 0x20, 0x80, 0x60, 0x63, 0x03, 0x01, 0x04]


def main():
    src, out = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
    rnd = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    os.makedirs(out, exist_ok=True)
    files = sorted(f for f in os.listdir(src) if not f.endswith(".md"))
    for i in range(count):
        name = rnd.choice(files)
        b = bytearray(open(os.path.join(src, name), "rb").read())
        for _ in range(rnd.randint(1, 8)):
            p = rnd.choice([rnd.randrange(8, 24), rnd.randrange(54, 126), rnd.choice(HOT),
                            rnd.randrange(128, 256) if len(b) >= 256 else 20])
            if p >= len(b):
                continue
            b[p] = rnd.choice(VALUES + [rnd.randrange(256), b[p] ^ (1 << rnd.randrange(8))])
        with open(os.path.join(out, f"m{i:04d}-{name}"), "wb") as f:
            f.write(fix(b))


if __name__ == "__main__":
    main()
