#!/usr/bin/env python3
"""Writes the icons and raw image blocks the icon tests and the fuzzer start from.

Usage: make_test_icons.py OUTPUT_FOLDER

Every image is drawn here from simple rules, so the expected pixels are known:
  four_bit.ico  16x16 and 32x32 at 4 bits (colour index = (x + y) mod 16)
  alpha.ico     32x32 at 32 bits (a gradient with alpha = x * 8) and a 256x256 PNG
  mixed.ico     48x48 at 8 bits, 16x16 at 1 bit, 24x24 at 24 bits
  short_first.bin, short_second.bin  raw 4-bit blocks for hand-built group
                icons; the second is 4 bytes shorter than its group entry says
  large.bin     a raw 128x128 32-bit block (67,624 bytes) for hand-built groups
  many_references.grp, three_references.grp  group-icon data naming large.bin's
                resource (icon 12) 2000 and 3 times
  lying_bits.bin  short_first.bin's 16x16 4-bit block with a header claiming
                32 bits: its rows would need 1024 bytes, the block holds 296
  cut_ihdr.bin  the first 20 bytes of a 32x32 PNG: its IHDR chunk is cut
  huge_width.bin  a 16x16 32-bit block whose header claims a width of 2^30
"""
import struct
import sys
import zlib
from pathlib import Path


def row_size(bits):
    return (bits + 31) // 32 * 4


def bitmap_block(width, height, bits, pixel, transparent=lambda x, y: False):
    """A BITMAPINFOHEADER image block; pixel(x, y) gives an index or a (b, g, r, a) tuple."""
    table = b""
    if bits <= 8:
        table = b"".join(bytes((i * 37 % 256, i * 91 % 256, i * 53 % 256, 0)) for i in range(1 << bits))
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, bits, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        if bits <= 8:
            acc, used = 0, 0
            for x in range(width):
                acc = (acc << bits) | pixel(x, y)
                used += bits
                if used == 8:
                    row.append(acc)
                    acc, used = 0, 0
            if used:
                row.append(acc << (8 - used))
        else:
            for x in range(width):
                b, g, r, a = pixel(x, y)
                row += bytes((b, g, r, a) if bits == 32 else (b, g, r))
        colour += row.ljust(row_size(width * bits), b"\0")
    mask = bytearray()
    for y in reversed(range(height)):
        bits_row = bytearray(row_size(width))
        for x in range(width):
            if transparent(x, y):
                bits_row[x // 8] |= 0x80 >> (x % 8)
        mask += bits_row
    return header + table + bytes(colour) + bytes(mask)


def png_block(size):
    raw = (b"\0" + bytes((30, 144, 255, 255)) * size) * size

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico(images):
    """images: (width byte, height byte, colour count, bits, block)."""
    out = struct.pack("<HHh", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for width, height, colours, bits, block in images:
        out += struct.pack("<BBBBHHII", width, height, colours, 0, 1, bits, len(block), offset)
        offset += len(block)
    return out + b"".join(image[4] for image in images)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    diagonal = lambda x, y: (x + y) % 16
    corner = lambda x, y: x < 4 and y < 4
    four16 = bitmap_block(16, 16, 4, diagonal, corner)
    four32 = bitmap_block(32, 32, 4, diagonal, corner)
    (out / "four_bit.ico").write_bytes(ico([(16, 16, 16, 4, four16), (32, 32, 16, 4, four32)]))
    gradient = lambda x, y: (x * 8, y * 8, 255 - x * 8, x * 8)
    (out / "alpha.ico").write_bytes(
        ico([(32, 32, 0, 32, bitmap_block(32, 32, 32, gradient)), (0, 0, 0, 32, png_block(256))]))
    (out / "mixed.ico").write_bytes(ico([
        (48, 48, 0, 8, bitmap_block(48, 48, 8, lambda x, y: (x * 5 + y) % 256, corner)),
        (16, 16, 2, 1, bitmap_block(16, 16, 1, lambda x, y: (x ^ y) & 1)),
        (24, 24, 0, 24, bitmap_block(24, 24, 24, lambda x, y: (x * 10, y * 10, 200, 0), corner)),
    ]))
    (out / "short_first.bin").write_bytes(four16)
    (out / "short_second.bin").write_bytes(four32[:-4])
    lying = bytearray(four16)
    struct.pack_into("<H", lying, 14, 32)
    (out / "lying_bits.bin").write_bytes(bytes(lying))
    (out / "cut_ihdr.bin").write_bytes(png_block(32)[:20])
    huge = bytearray(bitmap_block(16, 16, 32, gradient))
    struct.pack_into("<i", huge, 4, 1 << 30)
    (out / "huge_width.bin").write_bytes(bytes(huge))
    large = bitmap_block(128, 128, 32, lambda x, y: (x * 2, y * 2, 128, 255))
    (out / "large.bin").write_bytes(large)
    for name, count in (("many_references.grp", 2000), ("three_references.grp", 3)):
        entry = struct.pack("<BBBBHHIH", 128, 128, 0, 0, 1, 32, len(large), 12)
        (out / name).write_bytes(struct.pack("<HHh", 0, 1, count) + entry * count)


if __name__ == "__main__":
    main()
