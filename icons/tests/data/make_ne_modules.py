#!/usr/bin/env python3
"""Writes 16-bit Windows modules (NE) holding icons, for the NE reader's tests
and fuzzer, following the documented layout: an MZ header with a DOS stub,
the NE header, the segment table (empty), the resource table, the resident
and non-resident name tables, then the resource data, each resource aligned
to 1 << shift bytes.

Usage: make_ne_modules.py OUTPUT_FOLDER

  library.icl     an icon library, shift 4: groups 1 (16 and 32 px at 4 bits),
                  2 (16 and 32 px at 8 bits) and FOLDER (32 px at 4 bits,
                  16 px at 8 bits), listed in that order; its images are
                  shorter than their aligned resources, as in real libraries
  old_module.dll  a module, shift 3 (every image fills its resources exactly),
                  with a named resource type before the icons, a version
                  resource, group 7 (16 px at 4 bits and 32 px at 8 bits), then
                  group APP (32 px at 4 bits), the names kept in the table in
                  the other order
  cut_short.icl   library.icl without its last 100 bytes: the last image runs
                  past the end of the file
"""
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_test_icons import bitmap_block  # noqa: E402

ICON, GROUP_ICON, VERSION = 3, 14, 16
NE_HEADER_AT = 0x80
NE_HEADER_SIZE = 0x40
NAME_INFO_SIZE = 12
MOVEABLE_PURE_DISCARDABLE = 0x1C30


def dos_stub():
    """The MZ header and a program that prints why it cannot run, up to the NE header."""
    message = b"This program requires Microsoft Windows.\r\n$"
    code = bytes((0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21))
    body = (code + message).ljust(NE_HEADER_AT - 0x40, b"\0")
    header = bytearray(0x40)
    struct.pack_into("<2s13H", header, 0, b"MZ", NE_HEADER_AT % 512, 1, 0, 4, 0x10, 0xFFFF,
                     0, 0xB8, 0, 0, 0, 0x40, 0)
    struct.pack_into("<I", header, 0x3C, NE_HEADER_AT)
    return bytes(header) + body


def pascal(text):
    data = text.encode("ascii")
    return bytes((len(data),)) + data


def align(offset, shift):
    unit = 1 << shift
    return (offset + unit - 1) // unit * unit


def ne_module(shift, types, module_name, description):
    """types: list of (type, [(name, data)]); a type or name is an int or a
    str. Named types and names are stored in the table in reverse order of
    first use, so that their offsets do not follow the listing."""
    strings = []
    for type_key, resources in types:
        for key in [type_key] + [name for name, _ in resources]:
            if isinstance(key, str) and key not in strings:
                strings.append(key)
    strings.reverse()

    table_size = 2 + sum(8 + NAME_INFO_SIZE * len(r) for _, r in types) + 2
    string_offsets = {}
    for text in strings:
        string_offsets[text] = table_size
        table_size += 1 + len(text)
    table_size += 1  # the names end with an empty one

    resident = pascal(module_name) + struct.pack("<H", 0) + b"\0"
    resource_table_at = NE_HEADER_SIZE  # after an empty segment table
    resident_at = resource_table_at + table_size
    module_refs_at = imported_at = resident_at + len(resident)
    imported = b"\0"
    entry_at = imported_at + len(imported)
    entry = b"\0"
    nonresident_at = NE_HEADER_AT + entry_at + len(entry)
    nonresident = pascal(description) + struct.pack("<H", 0) + b"\0"
    data_at = align(nonresident_at + len(nonresident), shift)

    def key(value):
        return 0x8000 | value if isinstance(value, int) else string_offsets[value]

    table = bytearray(struct.pack("<H", shift))
    data = bytearray()
    for type_key, resources in types:
        table += struct.pack("<HHI", key(type_key), len(resources), 0)
        for name, block in resources:
            at = data_at + len(data)
            units = align(len(block), shift) >> shift
            table += struct.pack("<HHHHHH", at >> shift, units, MOVEABLE_PURE_DISCARDABLE, key(name), 0, 0)
            data += block.ljust(units << shift, b"\0")
    table += struct.pack("<H", 0)
    for text in strings:
        table += pascal(text)
    table += b"\0"
    assert len(table) == table_size

    header = bytearray(NE_HEADER_SIZE)
    struct.pack_into("<2sBBHHIHHHHII", header, 0, b"NE", 5, 10, entry_at, len(entry), 0, 0x8000, 0, 0, 0, 0, 0)
    struct.pack_into("<HHHHHHHHIHHH", header, 0x1C, 0, 0, len(nonresident), NE_HEADER_SIZE, resource_table_at,
                     resident_at, module_refs_at, imported_at, nonresident_at, 0, 0, 0)
    struct.pack_into("<BBHHHH", header, 0x36, 2, 0, 0, 0, 0, 0x030A)
    out = bytearray(dos_stub())
    out += header + table + resident + imported + entry
    out += nonresident
    out = out.ljust(data_at, b"\0")
    return bytes(out + data)


def group(images):
    """Group-icon data: images are (width, height, colours, bits, icon id, block)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    for width, height, colours, bits, icon_id, block in images:
        out += struct.pack("<BBBBHHIH", width % 256, height % 256, colours, 0, 1, bits, len(block), icon_id)
    return out


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    diagonal = lambda x, y: (x + y) % 16
    rings = lambda x, y: (x * x + y * y) // 7 % 256
    corner = lambda x, y: x < 4 and y < 4
    edge = lambda x, y: x == 0 or y == 0
    four16 = bitmap_block(16, 16, 4, diagonal, corner)
    four32 = bitmap_block(32, 32, 4, lambda x, y: (x // 2 + y) % 16, edge)
    eight16 = bitmap_block(16, 16, 8, rings, corner)
    eight32 = bitmap_block(32, 32, 8, rings, edge)
    folder32 = bitmap_block(32, 32, 4, lambda x, y: 6 if 8 <= y < 26 and x >= 4 else 0, lambda x, y: y < 8)
    folder16 = bitmap_block(16, 16, 8, lambda x, y: 200 if 4 <= y < 13 else 0, lambda x, y: y < 4)

    library = ne_module(4, [
        (ICON, [(1, four16), (2, four32), (3, eight16), (4, eight32), (5, folder32), (6, folder16)]),
        (GROUP_ICON, [
            (1, group([(16, 16, 16, 4, 1, four16), (32, 32, 16, 4, 2, four32)])),
            (2, group([(16, 16, 0, 8, 3, eight16), (32, 32, 0, 8, 4, eight32)])),
            ("FOLDER", group([(32, 32, 16, 4, 5, folder32), (16, 16, 0, 8, 6, folder16)])),
        ]),
    ], "QUENBYLIB", "Quenby test icon library")
    (out / "library.icl").write_bytes(library)
    (out / "cut_short.icl").write_bytes(library[:-100])

    version = struct.pack("<HH", 24, 0) + b"VS_VERSION_INFO\0" + bytes(4)
    (out / "old_module.dll").write_bytes(ne_module(3, [
        ("QUENBYDATA", [(1, b"our own data\0\0\0\0")]),
        (ICON, [(10, four16), (11, eight32), (12, folder32)]),
        (VERSION, [(1, version)]),
        (GROUP_ICON, [
            (7, group([(16, 16, 16, 4, 10, four16), (32, 32, 0, 8, 11, eight32)])),
            ("APP", group([(32, 32, 16, 4, 12, folder32)])),
        ]),
    ], "OLDMODULE", "Quenby test module"))


if __name__ == "__main__":
    main()
