#!/usr/bin/env python3
"""Writes the data file that the hidden "Unicode" test case reads.

The output is one JSON array with one element per line: for every code point
from 0 to 0x10FFFF outside the surrogates (1,112,064 of them) a string holding
that one character, in ascending order, followed by one extra element, the
empty string, so the array has 1,112,065 elements.

Both spellings the reader must handle appear: code points that JSON requires
to be escaped (controls, quotation mark, backslash) use their short escape or
\\u00XX; of the others, even code points are written as raw UTF-8 and odd ones
as \\u escapes in upper-case hexadecimal, above 0xFFFF as a surrogate pair.
The output depends on nothing but the code, so every run writes the same bytes
(about 13 MB).

    generate_all_unicode.py OUTPUT

The directory of OUTPUT is created if needed.
"""

import os
import sys

SHORT_ESCAPES = {
    0x08: "\\b",
    0x09: "\\t",
    0x0A: "\\n",
    0x0C: "\\f",
    0x0D: "\\r",
    0x22: '\\"',
    0x5C: "\\\\",
}


def escape(codepoint):
    if codepoint < 0x10000:
        return "\\u%04X" % codepoint
    offset = codepoint - 0x10000
    return "\\u%04X\\u%04X" % (0xD800 | (offset >> 10), 0xDC00 | (offset & 0x3FF))


def element(codepoint):
    if codepoint in SHORT_ESCAPES:
        text = SHORT_ESCAPES[codepoint]
    elif codepoint < 0x20 or codepoint % 2 == 1:
        text = escape(codepoint)
    else:
        text = chr(codepoint)
    return '"' + text + '"'


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: generate_all_unicode.py OUTPUT")
    output = sys.argv[1]
    directory = os.path.dirname(output)
    if directory:
        os.makedirs(directory, exist_ok=True)

    elements = [element(cp) for cp in range(0x110000) if not 0xD800 <= cp <= 0xDFFF]
    elements.append('""')

    # write to a temporary name first so an interrupted run leaves no truncated file
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as f:
        f.write("[\n")
        f.write(",\n".join(elements))
        f.write("\n]\n")
    os.replace(temporary, output)


if __name__ == "__main__":
    main()
