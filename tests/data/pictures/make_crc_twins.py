#!/usr/bin/env python3
"""Writes crc_twin_a.png and crc_twin_b.png: two different files with one CRC-32. The CRC is affine
in the data bits, so the four bytes appended to the second file solve a 32 x 32 system over GF(2)."""
import os
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def forge(prefix, target):
    base = zlib.crc32(prefix + b"\0\0\0\0")
    columns = []
    for bit in range(32):
        x = (1 << bit).to_bytes(4, "little")
        columns.append(zlib.crc32(prefix + x) ^ base)
    want = target ^ base
    # Gaussian elimination: rows are the 32 output bits, each a mask of input bits.
    rows = [(sum(((columns[b] >> r) & 1) << b for b in range(32)), (want >> r) & 1) for r in range(32)]
    solution = 0
    pivots = []
    for col in range(32):
        pivot = next(i for i in range(len(pivots), 32) if (rows[i][0] >> col) & 1)
        rows[len(pivots)], rows[pivot] = rows[pivot], rows[len(pivots)]
        p = len(pivots)
        for i in range(32):
            if i != p and (rows[i][0] >> col) & 1:
                rows[i] = (rows[i][0] ^ rows[p][0], rows[i][1] ^ rows[p][1])
        pivots.append(col)
    for p, col in enumerate(pivots):
        if rows[p][1]:
            solution |= 1 << col
    return prefix + solution.to_bytes(4, "little")


def main():
    a = b"first picture of two\n"
    b = forge(b"second, different picture\n", zlib.crc32(a + b"\0\0\0\0"))
    a += b"\0\0\0\0"
    assert a != b and zlib.crc32(a) == zlib.crc32(b)
    for name, data in (("crc_twin_a.png", a), ("crc_twin_b.png", b)):
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
