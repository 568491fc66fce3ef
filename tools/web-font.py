#!/usr/bin/env python3
"""Liberation Sans for the web build: a face cut down to the letters of Latin scripts, with its
outlines, hinting, metrics and kerning as they are, under a family name of its own.

    web-font.py SOURCE.ttf FAMILY TARGET.ttf

A subset is a changed version of the font, and the SIL OFL 1.1 reserves the name "Liberation" for
the font as published: the family's names are rewritten, its copyright and licence notices kept.
Run by ui/CMakeLists.txt in the web build's chroot, with Debian's fonttools; the same source
gives the same bytes (the face keeps its own timestamps)."""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin, Latin-1 Supplement, Latin Extended-A, the spacing and combining accents, General
# Punctuation, the currency signs and the few other signs of Windows' Western code page.
UNICODES = [
    *range(0x0020, 0x007F),
    *range(0x00A0, 0x0180),
    0x0192, 0x0218, 0x0219, 0x021A, 0x021B,
    *range(0x02C6, 0x02E0),
    *range(0x0300, 0x0370),
    *range(0x2000, 0x2070),
    *range(0x20A0, 0x20C1),
    0x2116, 0x2122, 0x2126, 0x2212, 0x2215, 0x2219, 0x221E, 0x2248, 0x2260, 0x2264, 0x2265,
    0x25CA, 0xFB01, 0xFB02, 0xFFFD,
]

# The records that name the family: family, unique id, full name, PostScript name, and the
# typographic and WWS families.
FAMILY_NAME_IDS = {1, 3, 4, 6, 16, 18, 21}
RESERVED = "Liberation"


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: web-font.py SOURCE.ttf FAMILY TARGET.ttf")
    source, family, target = sys.argv[1:]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.legacy_kern = True
    options.notdef_outline = True
    options.hinting = True
    options.prune_unicode_ranges = False
    options.recalc_timestamp = False
    font = TTFont(source, recalcTimestamp=False)
    old_family = font["name"].getDebugName(1)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=UNICODES)
    subsetter.subset(font)

    postscript = family.replace(" ", "")
    for record in font["name"].names:
        if record.nameID not in FAMILY_NAME_IDS:
            continue
        text = record.toUnicode()
        text = text.replace(old_family, family).replace(old_family.replace(" ", ""), postscript)
        if RESERVED in text:
            sys.exit(f"web-font.py: name {record.nameID} still says {text!r}")
        record.string = text
    described = f"{family}: a subset of {old_family} {font['name'].getDebugName(5) or ''}".strip()
    font["name"].setName(described, 10, 3, 1, 0x409)
    font.save(target, reorderTables=True)


if __name__ == "__main__":
    main()
