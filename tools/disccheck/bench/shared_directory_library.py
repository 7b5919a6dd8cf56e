#!/usr/bin/env python3
"""Writes a Language.Dll whose resource directory is small but hostile: the type and the name level
have COUNT entries each, all pointing at the same directory of the next level, so a reader that
lists every path finds COUNT**2 resources (each 64 zero bytes) in a file of about 16 * COUNT bytes.
Usage: shared_directory_library.py COUNT OUT.dll"""
import struct
import sys

count, out = int(sys.argv[1]), sys.argv[2]
directory = 16 + 8 * count
names, languages = directory, 2 * directory
entry = languages + 16 + 8
data = entry + 16
section = bytearray(data + 64)
rva = 0x1000


def level(at, target, subdirectory, entries=count):
    struct.pack_into("<H", section, at + 14, entries)
    for i in range(entries):
        struct.pack_into("<II", section, at + 16 + 8 * i, i + 1, target | (0x80000000 if subdirectory else 0))


level(0, names, True)
level(names, languages, True)
level(languages, entry, False, 1)
struct.pack_into("<II", section, entry, rva + data, 64)

raw = (len(section) + 0x1FF) & ~0x1FF
image = bytearray(0x200 + raw)
image[0:2] = b"MZ"
struct.pack_into("<I", image, 0x3C, 0x40)
image[0x40:0x44] = b"PE\0\0"
struct.pack_into("<HHIIIHH", image, 0x44, 0x14C, 1, 0, 0, 0, 224, 0x2102)
optional = 0x44 + 20
struct.pack_into("<H", image, optional, 0x10B)
struct.pack_into("<I", image, optional + 92, 16)
struct.pack_into("<II", image, optional + 96 + 16, rva, len(section))
header = optional + 224
image[header:header + 6] = b".rsrc\0"
struct.pack_into("<IIII", image, header + 8, len(section), rva, raw, 0x200)
image[0x200:0x200 + len(section)] = section
open(out, "wb").write(image)
