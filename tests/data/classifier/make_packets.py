#!/usr/bin/env python3
"""Writes the classifier packets the link must produce, laid out by hand from the packet format:
u32 packet number, 20 x i16 stimulus ids (unused places -1), u16 type, then per sample 8 x i32
channel values in millionths (truncated toward zero), all little-endian."""
import struct

# Record ids 1, 2, 70000, -5, 5 ... 25: only the first 20 go out, 70000 as its low 16 bits (4464).
ids = [1, 2, 4464, -5] + list(range(5, 21))
samples = [
    # -0.0000123, 0.0000029, 1.5, -2.0000009, 0, 100, -100, 0.0000015
    [-12, 2, 1500000, -2000000, 0, 100000000, -100000000, 1],
    # 3000 and -3000 are beyond 32 bits and clip; NaN goes out as 0; 0.0000075, -0.0000075
    [2147483647, -2147483648, 0, 7, -7, 0, 0, 0],
]
with open("stimulus_packet.bin", "wb") as f:
    f.write(struct.pack("<I20hH", 1, *ids, 11))
    for s in samples:
        f.write(struct.pack("<8i", *s))

with open("reset_packet.bin", "wb") as f:
    f.write(struct.pack("<I20hH", 7, *([-1] * 20), 100))
    f.write(bytes(3 * 32))
