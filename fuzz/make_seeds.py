#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

The configuration seeds are the golden files of the tests; the datagram seeds are built here from the
byte layout. Rerun when those change; the output is committed.
"""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CONFIG = os.path.join(HERE, '..', 'tests', 'data', 'config')
CORPUS = os.path.join(HERE, 'corpus')


def answer(number, ids, value):
    """One 46-byte answer record: packet number, 20 cell ids (-1 after the last), value."""
    ids = list(ids) + [-1] * (20 - len(ids))
    return struct.pack('<I20hh', number, *ids, value)


DATAGRAMS = {
    'classified.bin': answer(3, [1, 2, 3], 7),
    'calibration_ok.bin': answer(1, [], -100),
    'calibration_end.bin': answer(2, [], -(200 + 100 * 61 + 27)),
    'two_and_a_half.bin': answer(3, [5], 40) + answer(9, [], 1) + b'\x01\x02\x03',
    'manage_cell.bin': struct.pack('<h', 7),
    'manage_negative.bin': struct.pack('<h', -3),
    'empty.bin': b'',
}


def copy_matching(target, suffixes):
    out = os.path.join(CORPUS, target)
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(CONFIG)):
        if name.endswith(suffixes):
            shutil.copyfile(os.path.join(CONFIG, name), os.path.join(out, name))


def write_all(target, files):
    out = os.path.join(CORPUS, target)
    os.makedirs(out, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


def main():
    copy_matching('fuzz_programconfig', ('.cfg',))
    copy_matching('fuzz_companion', ('.bin',))
    copy_matching('fuzz_workscheme', ('.schm',))
    write_all('fuzz_udpanswers', {k: v for k, v in DATAGRAMS.items() if not k.startswith('manage')})
    write_all('fuzz_udpdatagrams', DATAGRAMS)


if __name__ == '__main__':
    main()
