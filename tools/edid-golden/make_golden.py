#!/usr/bin/env python3
"""Expected TEDIDRecord fields for EDID files, read by edid-decode and held to our decoding rules.

For every file, each field is taken from what edid-decode states about it. Where our lenient rules
read the bytes differently from edid-decode (or edid-decode states nothing), the field follows our
rule instead and a note in the output says which rule and why. Where both readings apply, they must
agree: a disagreement is printed and the run ends with status 1 (the output is still written, with
our rule's value and a note), so a wrong assumption about either reading cannot pass unseen.

Our rules, in short (the C++ decoder, src/inventory/edid.cpp, implements them):
  - only the first 256 bytes are read; missing bytes of a shorter input count as 0;
  - descriptor slots 2-4 (bytes 72, 90, 108) are read by their tag byte alone (no pixel-clock test;
    slot 1 never), a later slot overwrites an earlier one; texts end at the first NUL, a text with
    any byte outside 0x20-0x7E is read whole through the ANSI code page (Windows-1252 here), blanks
    and controls are trimmed at both ends;
  - range limits add 255 for offset codes 2 (maximum) and 3 (minimum and maximum), in any version;
  - Week is byte 16 as stored, Year byte 17 + 1990 (the model-year flag changes neither);
  - Width, Height are bytes 21, 22 in cm (also when edid-decode reads an aspect ratio);
  - Gamma is (byte 23 + 100) / 100, also for 0xFF; Diagonal = sqrt(W^2 + H^2) / 2.54;
  - MaxHRes, MaxVRes: active size fields of slot 1, whatever the slot holds (a field, not a frame,
    for interlaced timings);
  - VideoInterface: byte 20 bits 3-0, whatever the input kind and version;
  - IEEEID: when byte 255 is not 0, the data blocks of the first extension from byte 132 up to
    128 + byte 130 are walked (no tag or revision test); the last one with tag 3 gives the OUI; none,
    or one whose id bytes would lie past byte 255, gives 0.

Usage: make_golden.py [--out FILE] DIR [DIR ...]
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys

FIELDS = ["Name", "ProductNumber", "Text", "Width", "Height", "SerialNumber", "Week", "Year",
          "ManufacturerCode", "ProductCode", "Gamma", "Version", "MaxHRes", "MaxVRes", "Diagonal",
          "MinVertFieldRate", "MaxVertFieldRate", "MinHorzLineRate", "MaxHorzLineRate",
          "MaxPixelClock", "VideoInterface", "IEEEID"]
SLOTS = [54, 72, 90, 108]
TEXT_TAGS = {0xFC: ("Name", "Display Product Name"),
             0xFF: ("ProductNumber", "Display Product Serial Number"),
             0xFE: ("Text", "Alphanumeric Data String")}
INTERFACES = {"Digital interface is not defined": 0, "DVI interface": 1, "HDMI-a interface": 2,
              "HDMI-b interface": 3, "MDDI interface": 4, "DisplayPort interface": 5}


def cp1252(data):
    # Windows maps the five unassigned bytes to the C1 controls of the same number.
    return "".join(bytes([c]).decode("cp1252") if c not in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else chr(c)
                   for c in data)


def slot_text(w, s):
    raw = bytes(w[s + 5:s + 18]).split(b"\0", 1)[0]
    return raw, cp1252(raw).strip("".join(chr(c) for c in range(33)))


# --- edid-decode's reading ------------------------------------------------------------------------

def run_edid_decode(path):
    proc = subprocess.run(["edid-decode", "--skip-hex-dump", "--skip-sha", path],
                          capture_output=True, text=True, errors="replace")
    blocks = {}
    if proc.returncode < 0:
        return blocks  # killed by a signal: what it printed may stop anywhere
    current = None
    for line in proc.stdout.splitlines():
        m = re.match(r"^Block (\d+), (.*):$", line)
        if m:
            current = blocks.setdefault(int(m.group(1)), {"title": m.group(2), "lines": []})
            continue
        if line.startswith("----") or line.startswith("Checksum:"):
            current = None
            continue
        if current is not None:
            current["lines"].append(line)
    return blocks


def indent(line):
    return len(line) - len(line.lstrip(" "))


def items(lines, heading, depth):
    """The entries under `heading`: lines indented `depth` with their deeper continuation lines."""
    result = []
    inside = False
    for line in lines:
        if line.strip() == heading and indent(line) == depth - 2:
            inside = True
            continue
        if not inside:
            continue
        if indent(line) < depth:
            break
        if indent(line) == depth:
            result.append([line.strip()])
        elif result:
            result[-1].append(line.strip())
    return result


def find(lines, pattern):
    for line in lines:
        m = re.search(pattern, line)
        if m:
            return m
    return None


# --- one file -------------------------------------------------------------------------------------

class Golden:
    def __init__(self, name, data, blocks):
        self.name = name
        self.data = data
        self.w = (bytes(data[:256]) + bytes(256))[:256]
        self.blocks = blocks
        self.base = blocks.get(0, {"lines": []})["lines"]
        self.result = {}
        self.notes = []
        self.disagreements = []

    def put(self, field, rule, ed, why=None):
        """Our rule's value; edid-decode's reading (None where it does not apply, then `why`)."""
        if ed is not None and ed != rule:
            self.disagreements.append(f"{self.name}: {field}: edid-decode reads {ed!r}, our rule {rule!r}")
            self.notes.append(f"{field}: DISAGREES with edid-decode ({ed!r})")
        elif ed is None and why and self.blocks:
            self.notes.append(f"{field}: {why}")
        self.result[field] = rule

    def build(self):
        w = self.w
        if not self.data:
            # An empty value decodes to a reset record.
            self.result = {f: ("" if f in ("Name", "ProductNumber", "Text", "ManufacturerCode", "Version")
                               else 0.0 if f in ("Gamma", "Diagonal") else 0) for f in FIELDS}
            self.notes.append("empty: reset record")
            return
        if len(self.data) > 256:
            self.notes.append(f"{len(self.data)} bytes: only the first 256 are read")
        if not self.blocks:
            self.notes.append("edid-decode reads nothing (not a whole number of blocks, or it crashed): "
                              "every field follows our rule, missing bytes count as 0")
        self.descriptors()
        self.base_fields()
        self.vendor_id()

    def descriptors(self):
        w = self.w
        entries = items(self.base, "Detailed Timing Descriptors:", 4)
        paired = len(entries) == 4 and all(
            bool(w[s] or w[s + 1]) == e[0].startswith("DTD ") for s, e in zip(SLOTS, entries))
        if self.blocks and not paired:  # then every descriptor field follows our rule
            self.notes.append("descriptor slots: edid-decode's entries do not pair with the four slots")

        def entry(k):
            return entries[k] if paired else None

        # Texts: the last of slots 2-4 with the tag, by tag alone.
        for tag, (field, label) in TEXT_TAGS.items():
            value, ed, why = "", "", None
            for k in (1, 2, 3):
                s = SLOTS[k]
                if w[s + 3] != tag:
                    continue
                raw, value = slot_text(w, s)
                e = entry(k)
                plain = all(0x20 <= c <= 0x7E for c in raw.rstrip(bytes(range(33))))
                if w[s] or w[s + 1]:
                    ed, why = None, f"slot {k + 1} read by its tag 0x{tag:02X} though it holds a pixel clock"
                elif not plain:
                    ed, why = None, (f"slot {k + 1}: bytes outside 0x20-0x7E read in the code page and "
                                     "trimmed (edid-decode stops at the first)")
                elif e is None:
                    ed, why = None, f"slot {k + 1}: edid-decode's entry not paired"
                else:
                    m = re.match(re.escape(label) + r": '(.*)'$", e[0])
                    ed = m.group(1).strip() if m else f"<{e[0]}>"
                    why = None
            if w[SLOTS[0] + 3] == tag and not (w[54] or w[55]):
                self.notes.append(f"{field}: slot 1's descriptor (tag 0x{tag:02X}) is not read")
            if sum(w[SLOTS[k] + 3] == tag for k in (1, 2, 3)) > 1:
                self.notes.append(f"{field}: several slots carry tag 0x{tag:02X}: the last one wins")
            self.put(field, value, ed if why is None else None, why)

        # Range limits: the last of slots 2-4 with tag 0xFD.
        rule = [0, 0, 0, 0, 0]
        ed, why = rule, None
        for k in (1, 2, 3):
            s = SLOTS[k]
            if w[s + 3] != 0xFD:
                continue
            f = w[s + 4]
            vert, horz = f & 3, (f >> 2) & 3
            rule = [w[s + 5] + (255 if vert == 3 else 0), w[s + 6] + (255 if vert >= 2 else 0),
                    w[s + 7] + (255 if horz == 3 else 0), w[s + 8] + (255 if horz >= 2 else 0),
                    w[s + 9] * 10]
            e = entry(k)
            if w[s] or w[s + 1]:
                ed, why = None, f"slot {k + 1} read by its tag 0xFD though it holds a pixel clock"
            elif (vert >= 2 or horz >= 2) and not (w[18] == 1 and w[19] >= 4):
                ed, why = None, "offset flags applied whatever the EDID version (edid-decode: 1.4 on only)"
            elif e is None:
                ed, why = None, f"slot {k + 1}: edid-decode's entry not paired"
            else:
                m = find(e, r"ranges.*?: (\d+)-(\d+) Hz V, (\d+)-(\d+) kHz H(?:, max dotclock (\d+) MHz)?")
                if m:
                    ed = [int(x) if x is not None else None for x in m.groups()]
                    why = "edid-decode states no dotclock: byte 9 times 10"
                else:
                    ed, why = None, f"slot {k + 1}: edid-decode states no full range line"
        for field, r, e in zip(["MinVertFieldRate", "MaxVertFieldRate", "MinHorzLineRate",
                                "MaxHorzLineRate", "MaxPixelClock"], rule, ed or [None] * 5):
            self.put(field, r, e, why if e is None else None)

        # First detailed timing: the active size fields of slot 1, whatever it holds.
        hres = w[56] + 256 * (w[58] >> 4)
        vres = w[59] + 256 * (w[61] >> 4)
        e = entry(0)
        ed_size, why = None, None
        if not (w[54] or w[55]):
            why = "slot 1 holds no detailed timing; its size fields are read anyway"
        elif e is None:
            why = "slot 1: edid-decode's entry not paired"
        else:
            m = re.match(r"DTD 1:\s+(\d+)x(\d+)(i?)", e[0])
            if m and m.group(3):
                why = "slot 1 is interlaced: our rule takes the field's lines, edid-decode the frame's"
            elif m:
                ed_size = (int(m.group(1)), int(m.group(2)))
            else:
                why = "slot 1: edid-decode states no size"
        self.put("MaxHRes", hres, ed_size and ed_size[0], why)
        self.put("MaxVRes", vres, ed_size and ed_size[1], why)

    def base_fields(self):
        w, base = self.w, self.base
        m = find(base, r"^\s*EDID Structure Version & Revision: (\d+)\.(\d+)$")
        self.put("Version", f"{w[18]}.{w[19]}", m and f"{int(m.group(1))}.{int(m.group(2))}",
                 "edid-decode states no version")

        m = find(base, r"^    Manufacturer: (.{3})$")
        code = "".join(chr(0x40 + v) for v in ((w[8] & 0x7C) >> 2, ((w[8] & 3) << 3) + (w[9] >> 5),
                                               w[9] & 0x1F))
        self.put("ManufacturerCode", code, m and m.group(1), "edid-decode states no manufacturer")
        m = find(base, r"^    Model: (\d+)")
        self.put("ProductCode", w[10] | w[11] << 8, m and int(m.group(1)), "edid-decode states no model")
        serial = w[12] | w[13] << 8 | w[14] << 16 | w[15] << 24
        m = find(base, r"^    Serial Number: (\d+)")
        if m or serial:
            self.put("SerialNumber", serial, m and int(m.group(1)), "edid-decode states no serial number")
        else:
            self.put("SerialNumber", 0, None)  # edid-decode omits a serial number of 0

        week, year = w[16], w[17] + 1990
        made = find(base, r"^    Made in: week (\d+) of (\d+)$")
        made_year = find(base, r"^    Made in: (\d+)$")
        model = find(base, r"^    Model year: (\d+)$")
        if made:
            self.put("Week", week, int(made.group(1)))
            self.put("Year", year, int(made.group(2)))
        elif made_year:
            self.put("Week", week, 0)
            self.put("Year", year, int(made_year.group(1)))
        elif model:
            self.put("Week", week, None, "model-year flag: Week keeps the stored 255")
            self.put("Year", year, int(model.group(1)))
        else:
            self.put("Week", week, None, "edid-decode states no week")
            self.put("Year", year, None, "edid-decode states no year: byte 17 + 1990")

        m = find(base, r"^    Maximum image size: (\d+) cm x (\d+) cm$")
        why = "edid-decode reads no size in cm (aspect ratio or variable size): bytes 21-22 as they stand"
        self.put("Width", w[21], m and int(m.group(1)), why)
        self.put("Height", w[22], m and int(m.group(2)), why)
        self.result["Diagonal"] = math.sqrt(w[21] ** 2 + w[22] ** 2) / 2.54

        gamma = (w[23] + 100) / 100
        m = find(base, r"^    Gamma: (\d+\.\d+)$")
        ed = gamma if m and abs(float(m.group(1)) - gamma) < 0.005 else (m and float(m.group(1)))
        self.put("Gamma", gamma, ed, "gamma byte 0xFF (gamma in an extension) read as (255 + 100) / 100")

        iface = w[20] & 0x0F
        ed, why = None, "bits 3-0 of byte 20 taken as they stand (no interface code: analogue or before 1.4)"
        if w[20] & 0x80 and (w[18], w[19]) >= (1, 4):
            for line in base:
                if line.strip() in INTERFACES:
                    ed = INTERFACES[line.strip()]
            if ed is None:
                why = "interface code edid-decode does not name: bits 3-0 as they stand"
        self.put("VideoInterface", iface, ed, why)

    def vendor_id(self):
        w = self.w
        present = len(self.data) >= 256
        vendor, p = None, 132
        end = min(128 + w[130], 256)
        if w[255]:
            while p < end:
                if w[p] >> 5 == 3:
                    vendor = p
                p += (w[p] & 0x1F) + 1
        rule = 0
        if vendor is not None and vendor + 3 <= 255:
            rule = w[vendor + 1] | w[vendor + 2] << 8 | w[vendor + 3] << 16

        ext = self.blocks.get(1)
        later = [n for n, b in self.blocks.items() if n >= 2 and any(
            l.startswith("  Vendor-Specific Data Block") for l in b["lines"])]
        if later:
            self.notes.append(f"IEEEID: vendor blocks of extension {later} not read (only the first)")
        if not present:
            self.put("IEEEID", rule, 0 if not ext else None, "no first extension")
            return
        if w[255] == 0:
            self.put("IEEEID", rule, None, "byte 255 is 0: taken as no first extension")
            return
        if not ext or not ext["title"].startswith("CTA-861"):
            title = ext["title"] if ext else f"tag 0x{w[128]:02X}"
            self.put("IEEEID", rule, None, f"first extension is {title}: walked as if it were CTA-861")
            return
        if w[129] < 3:
            self.put("IEEEID", rule, None, f"CTA-861 revision {w[129]}: edid-decode reads data blocks only "
                     "from revision 3 on, our walk reads them anyway")
            return
        ok = 4 <= w[130] <= 127 and p == 128 + w[130] and (vendor is None or (w[vendor] & 0x1F) >= 3)
        if w[130] < 4:
            ok = True  # no data blocks, for both
        if not ok:
            self.put("IEEEID", rule, None, "data blocks break the layout: our walk as it goes")
            return
        ouis = [re.search(r"OUI ([0-9A-F]{2})-([0-9A-F]{2})-([0-9A-F]{2})", l)
                for l in ext["lines"] if l.startswith("  Vendor-Specific Data Block")]
        ed = 0
        if ouis:
            m = ouis[-1]
            ed = int(m.group(1) + m.group(2) + m.group(3), 16) if m else None
        self.put("IEEEID", rule, ed, "edid-decode states no OUI for the last vendor block")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("dirs", nargs="+")
    parser.add_argument("--out", default="-")
    args = parser.parse_args()

    golden, disagreements = {}, []
    for d in args.dirs:
        for name in sorted(os.listdir(d)):
            path = os.path.join(d, name)
            if not os.path.isfile(path) or name.endswith(".md"):
                continue
            with open(path, "rb") as f:
                data = f.read()
            g = Golden(name, data, run_edid_decode(path) if data else {})
            g.build()
            entry = {f: g.result[f] for f in FIELDS}
            entry["notes"] = g.notes
            golden[f"{os.path.basename(os.path.normpath(d))}/{name}"] = entry
            disagreements += g.disagreements

    text = json.dumps(golden, indent=1, ensure_ascii=True) + "\n"
    if args.out == "-":
        sys.stdout.write(text)
    else:
        with open(args.out, "w") as f:
            f.write(text)
    for line in disagreements:
        print("DISAGREEMENT " + line, file=sys.stderr)
    return 1 if disagreements else 0


if __name__ == "__main__":
    sys.exit(main())
