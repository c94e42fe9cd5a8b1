#!/usr/bin/env python3
"""Writes the fuzz seed corpus: real configuration, library and manual files, as the program
writes them, each with a key script that takes the program through one of its commands."""
import os
import struct
import sys

SEP = b"\xff\xffSW\xff\xff"
F1, F5, F7, ENTER, ESC = 201, 205, 207, 13, 27
here = os.path.dirname(os.path.abspath(__file__))
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "corpus")


def config(across, lines, chars, sound=1, spare=0):
    return struct.pack("<5h", across, lines, chars, sound, spare).ljust(128, b"\0")


def record(count, lines, across, chars, title, label):
    body = struct.pack("<4h", count, lines, across, chars) + title.ljust(15)[:15]
    for k in range(9):
        body += (label[k] if k < len(label) else b"").ljust(50)[:50]
    return body


def library(labels):
    data = b""
    for i, (title, label) in enumerate(labels):
        data += record(len(labels) + 1 if i == 0 else 0, 5, 1, 34, title, label)
    rec1 = record(len(labels) + 1, 5, 1, 34, labels[-1][0], labels[-1][1]) if labels else record(1, 5, 1, 34, b"", [])
    data = rec1 + data
    return data.ljust((len(data) + 127) // 128 * 128, b"\0")


def keys(*parts):
    script = bytearray()
    for part in parts:
        script += part.encode("latin-1") if isinstance(part, str) else bytes([part])
    return bytes(script)


label = [b" Jane Doe" + b" " * 24, b" 12 High Street" + b" " * 18, b" Springfield" + b" " * 21]
lib3 = library([(b"ALPHA", label), (b"BETA", label), (b"GAMMA", label)])
# Libraries long enough that the directory scrolls the screen: 34 and 40 labels, T01 to T40.
many = [(b"T%02d" % k, [b" Person %d" % k, b" %d Long Road" % k, b" Springfield"]) for k in range(1, 41)]
lib34 = library(many[:34])
lib40 = library(many)
manual = b"".join(b"Manual line %d\r\n" % n for n in range(1, 1100))
cnf = config(1, 5, 34)
odd = config(3, 6, 40, 0, 7)

seeds = {
    "startup": [cnf],
    "preview": [cnf, lib3, manual, keys(F1, "d", "Jane Doe", ENTER, "12 High", ENTER, ENTER, ENTER, ENTER, ENTER, "n", "y", "b", " ", "i", F7)],
    "configure": [odd, lib3, manual, keys(F1, "c", "a", "3", ENTER, "b", "6", ENTER, "c", "40", ENTER, "d", ENTER, "y", "i", F7)],
    "directory": [cnf, lib3, manual, keys(F1, "h", " ", "h", "d", "BETA", ENTER, "x", "i", F7)],
    "load": [cnf, lib3, manual, keys(F1, "g", "gam", ENTER, "b", " ", "g", "zzz", ENTER, " ", "i", F7)],
    "save": [cnf, lib3, manual, keys(F1, "d", "A", ENTER, "B", ENTER, ENTER, ENTER, ENTER, "n", "y", "f", "delta", ENTER, "h", "x", "i", F7)],
    "delete": [cnf, lib3, manual, keys(F1, "h", "d", "ALPHA", ENTER, "d", "NOPE", ENTER, " ", "x", "i", F7)],
    "manual": [cnf, lib3, manual, keys(F5, ENTER, " ", ENTER, F7)],
    "printing": [cnf, lib3, manual, keys(F1, "g", "ALPHA", ENTER, "a", "2", ENTER, ENTER, "e", "2", ENTER, ENTER, "i", F7)],
    "printmanual": [cnf, lib3, manual, keys(F5, "y", ENTER, F1, "a", ENTER, "y", "n", "e", "3", ENTER, ESC, "i", F7)],
    "directory34": [cnf, lib34, manual, keys(F1, "h", " ", "h", "d", "T34", ENTER, "x", "g", "t33", ENTER, "b", " ", "i", F7)],
    "delete40": [cnf, lib40, manual, keys(F1, "h", "d", "T01", ENTER, "d", "T40", ENTER, "d", "NOPE", ENTER, " ", "x", "i", F7)],
    "save34": [cnf, lib34, manual, keys(F1, "g", "T20", ENTER, "f", "copy of t20", ENTER, "h", "d", "T2", ENTER, "x", "g", "copy", ENTER, "i", F7)],
    "hostile": [struct.pack("<5h", -1, 32767, -32768, 5, 9), struct.pack("<h", -5) + b"\x1b[2J\x07\x00" * 200,
                b"\x1b]0;title\x07\r\n" * 3, keys(F1, "h", "d", "\x1b", ENTER, "g", "\x1b[", ENTER, F5, ENTER, "b", " ")],
}

os.makedirs(out, exist_ok=True)
for name, fields in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(SEP.join(fields))
