#!/usr/bin/python3
"""Writes the EDF and BDF golden files of the file-library tests, straight from the file layout.

Header: 256 bytes of fixed fields, then 256 bytes per signal in ten tables (label 16, transducer
80, dimension 8, physical min 8, physical max 8, digital min 8, digital max 8, prefiltering 80,
samples per record 8, reserved 32), every field Latin-1 text padded with spaces. Data records
follow: per signal its samples, 2 bytes (EDF) or 3 bytes (BDF), little-endian two's complement.

Run from anywhere: python3 make_fixtures.py  (writes next to itself).
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def field(text, width):
    data = text.encode('latin-1') if isinstance(text, str) else text
    assert len(data) <= width, (text, width)
    return data + b' ' * (width - len(data))


def header(kind, signals, patient='', recording='', date='', time='', records='-1', duration='',
           first_reserved=None):
    """signals: list of dicts with label, transducer, dimension, pmin, pmax, dmin, dmax, prefilter,
    samples, reserved (all texts)."""
    n = len(signals)
    version = b'0' if kind == 'edf' else b'\xffBIOSEMI'
    mark = 'EDF' if kind == 'edf' else '24BIT'
    out = field(version, 8) + field(patient, 80) + field(recording, 80) + field(date, 8)
    out += field(time, 8) + field(str(256 * (n + 1)), 8) + field(mark, 44) + field(records, 8)
    out += field(duration, 8) + field(str(n), 4)
    assert len(out) == 256
    tables = [('label', 16), ('transducer', 80), ('dimension', 8), ('pmin', 8), ('pmax', 8),
              ('dmin', 8), ('dmax', 8), ('prefilter', 80), ('samples', 8), ('reserved', 32)]
    for name, width in tables:
        for s in signals:
            out += field(s.get(name, ''), width)
    assert len(out) == 256 * (n + 1)
    return out


def sample_bytes(kind, value):
    if kind == 'edf':
        return struct.pack('<h', value)
    return struct.pack('<i', value)[:3]


def records(kind, per_record):
    """per_record: list of records, each a list of per-signal sample lists."""
    out = b''
    for record in per_record:
        for samples in record:
            for v in samples:
                out += sample_bytes(kind, v)
    return out


def write(name, data):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


def blank(kind):
    sigs = [{}, {}]
    if kind == 'edf':
        sigs[0]['reserved'] = '1.00'
    return header(kind, sigs)


def written(kind):
    """The file that the writer test's call sequence must produce."""
    full = {'edf': ('-32768', '32767'), 'bdf': ('-8388608', '8388607')}[kind]
    sigs = [
        {'label': 'Fp1', 'transducer': 'AgAgCl electrode', 'dimension': 'uV', 'pmin': '-3200',
         'pmax': '3200', 'dmin': full[0], 'dmax': full[1], 'prefilter': 'HP:0.1Hz', 'samples': '2'},
        {'label': 'ABCDEFGHIJKLMNOP', 'transducer': '', 'dimension': 'mV', 'pmin': '0',
         'pmax': '10', 'dmin': '0', 'dmax': '1000', 'prefilter': '', 'samples': '3'},
    ]
    if kind == 'edf':
        sigs[0]['reserved'] = '1.00'
    head = header(kind, sigs, patient='Patient X', recording='Session 1', date='26.12.26',
                  time='06.15.00', records='3', duration='1')
    data = records(kind, [[[1, -1], [0, 500, 1000]],
                          [[2, -2], [1, 2, 3]],
                          [[-32768, 32767], [4, 5, 6]]])
    return head + data


def asymmetric(kind):
    """Three signals: full-range gain 1, an asymmetric digital range, a symmetric one."""
    full = {'edf': ('-32768', '32767'), 'bdf': ('-8388608', '8388607')}[kind]
    sigs = [
        {'label': '  Fp1  ', 'dimension': 'uV', 'pmin': full[0], 'pmax': full[1], 'dmin': full[0],
         'dmax': full[1], 'samples': '2'},
        {'label': 'O2', 'dimension': 'uV', 'pmin': '-100', 'pmax': '100', 'dmin': '0',
         'dmax': '1000', 'samples': '3'},
        {'label': 'Cz', 'dimension': 'uV', 'pmin': '-100', 'pmax': '100', 'dmin': '-1000',
         'dmax': '1000', 'samples': '1'},
    ]
    if kind == 'edf':
        first = [[128, -1], [-32768, 32767]]
    else:
        first = [[8388607, -8388608], [-1, 2]]
    head = header(kind, sigs, patient='P', recording='R', date='01.02.03', time='04.05.06',
                  records='2', duration='0.5')
    data = records(kind, [[first[0], [0, 500, 1000], [50]],
                          [first[1], [128, -1, 250], [-1000]]])
    return head + data


def main():
    for kind in ('edf', 'bdf'):
        write('blank_n2.' + kind, blank(kind))
        write('written.' + kind, written(kind))
        write('asymmetric.' + kind, asymmetric(kind))


if __name__ == '__main__':
    main()
