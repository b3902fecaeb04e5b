#!/usr/bin/env python3
"""Writes the memory-game record fixtures beside this script, from the file format alone.

Layout (QDataStream defaults, big-endian): int32 place, uint32 count, then the records from the
largest key down, each a key (uint32 moves or int32 seconds) and its text as a QString (uint32 byte
length, 0xFFFFFFFF for a null string, then UTF-16BE code units).
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def qstring(text):
    data = text.encode("utf-16-be")
    return struct.pack(">I", len(data)) + data


def table(place, records, key_format):
    out = struct.pack(">iI", place, len(records))
    for key, text in sorted(records, reverse=True):
        out += struct.pack(key_format, key) + qstring(text)
    return out


def moves(place, records):
    return table(place, records, ">I")


def times(place, records):
    return table(place, records, ">i")


FIXTURES = {
    # Two records, 10 and 20, after a game that took place 2.
    "attemp_results.memory": moves(2, [(10, "10"), (20, "20")]),
    "time_results.memory": times(2, [(10, "0:10"), (20, "0:20")]),
    # The first game ever: 30 cards turned in 75 s.
    "attemp_first.memory": moves(1, [(30, "30")]),
    "time_first.memory": times(1, [(75, "1:15")]),
    # Damaged files; the same bytes serve both key types.
    "damaged_empty.memory": b"",
    "damaged_5_bytes.memory": struct.pack(">i", 2) + b"\x00",
    "damaged_count_1000.memory": struct.pack(">iI", 2, 1000) + struct.pack(">I", 10) + qstring("10"),
    "damaged_odd_length.memory": struct.pack(">iI", 2, 1) + struct.pack(">I", 10) + struct.pack(">I", 3) + b"\x00\x31\x00",
    "damaged_string_cut.memory": struct.pack(">iI", 2, 1) + struct.pack(">I", 10) + struct.pack(">I", 4) + b"\x00\x31",
    "damaged_trailing_bytes.memory": moves(2, [(10, "10"), (20, "20")]) + b"\x00\x00\x00",
}


def main():
    for name, data in FIXTURES.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
