#!/usr/bin/env python3
"""Writes retrieving.ico, the picture of the progress dialog: a printer (grey body, white sheet)
with a blue arrow pointing into it, 32 x 32 at 32 bits with alpha. Run it in this folder."""
import struct

SIZE = 32


def colour(x, y):
    if 4 <= x <= 27 and 14 <= y <= 25:
        return (96, 96, 104, 255)  # body
    if 9 <= x <= 22 and 6 <= y <= 13:
        return (250, 250, 250, 255)  # sheet
    if 14 <= x <= 17 and 0 <= y <= 4:
        return (30, 90, 200, 255)  # arrow shaft
    if y == 5 and 12 <= x <= 19:
        return (30, 90, 200, 255)  # arrow head
    return (0, 0, 0, 0)


def image():
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''
    for y in reversed(range(SIZE)):
        for x in range(SIZE):
            r, g, b, a = colour(x, y)
            rows += struct.pack('<BBBB', b, g, r, a)
    mask = b''
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if colour(x, y)[3] == 0 else 0)
        mask += struct.pack('>I', bits)
    return header + rows + mask


data = image()
with open('retrieving.ico', 'wb') as f:
    f.write(struct.pack('<HHH', 0, 1, 1))
    f.write(struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 1, 32, len(data), 6 + 16))
    f.write(data)
