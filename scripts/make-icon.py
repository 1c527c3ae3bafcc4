#!/usr/bin/env python3
"""Draws the program's icon, app/resources/lexorin.ico: a page with three lines
of text in the three colours of the graded page (plain black, level-6 green,
other words red), as a 32x32 and a 16x16 image in the 16 standard colours.

Run it again after changing the picture; the .ico is kept in the repository so
that a build needs no Python."""
import struct
import sys
from pathlib import Path

# The 16 standard colours, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GREEN, SILVER, GREY, RED, WHITE = 0, 2, 7, 8, 9, 15
CLEAR = None


def draw_page(size, left, top, right, bottom, fold, lines):
    """A page with a folded top-right corner and the given text lines, each as
    (y, x0, x1, height, colour). Pixels outside the page are transparent."""
    pixels = [[CLEAR] * size for _ in range(size)]
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            beyond_fold = x - (right - fold) > y - top
            if beyond_fold:
                continue
            edge = x in (left, right) or y in (top, bottom) or x - (right - fold) == y - top
            pixels[y][x] = BLACK if edge else WHITE
    # The folded-over corner.
    for y in range(top, top + fold + 1):
        for x in range(right - fold, right + 1):
            if x - (right - fold) <= y - top:
                edge = x == right - fold or y == top + fold
                if pixels[y][x] == WHITE or pixels[y][x] is CLEAR:
                    pixels[y][x] = GREY if edge else SILVER
    for y, x0, x1, height, colour in lines:
        for dy in range(height):
            for x in range(x0, x1 + 1):
                pixels[y + dy][x] = colour
    return pixels


def icon_image(pixels):
    """One icon image: header, palette, colour bits and transparency mask."""
    size = len(pixels)
    xor_row = (size * 4 + 31) // 32 * 4
    and_row = (size + 31) // 32 * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):  # bottom row first
        bits = bytearray(xor_row)
        mbits = bytearray(and_row)
        for x, colour in enumerate(row):
            index = 0 if colour is CLEAR else colour
            bits[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if colour is CLEAR:
                mbits[x // 8] |= 0x80 >> (x % 8)
        xor += bits
        mask += mbits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask),
                         0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + bytes(xor) + bytes(mask)


def main():
    big = draw_page(32, 5, 1, 26, 30, 7, [
        (10, 9, 22, 2, BLACK), (15, 9, 22, 2, GREEN), (20, 9, 22, 2, RED), (25, 9, 17, 2, BLACK)])
    small = draw_page(16, 2, 0, 13, 15, 3, [
        (5, 4, 11, 1, BLACK), (8, 4, 11, 1, GREEN), (11, 4, 11, 1, RED)])
    images = [(32, icon_image(big)), (16, icon_image(small))]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else \
        Path(__file__).resolve().parent.parent / "app" / "resources" / "lexorin.ico"
    target.write_bytes(bytes(out))


if __name__ == "__main__":
    main()
