#!/usr/bin/python3
"""Writes the band-pass reference fixtures beside this script: scipy's Butterworth band-pass
sections (butter(N, [low, high], btype='band', fs=fs, output='sos')) and sosfilt's output of one
fixed 2 s input, for the cases the filter tests read.

    /usr/bin/python3 tests/data/bandpass/make_reference.py [--out DIR]
"""
import argparse
import json
import os

import numpy as np
from scipy import signal

CASES = ([(n, 500, 1.0, 20.0) for n in range(1, 9)]
         + [(n, 500, 0.05, 70.0) for n in range(1, 9)]
         + [(8, 1000, 0.05, 70.0), (8, 1000, 5.0, 15.0)])


def fixture_input(fs):
    """2 s of a DC offset, 0.5 Hz and 10 Hz sines, a step at 1 s and seeded noise (microvolt-like)."""
    t = np.arange(2 * fs) / fs
    rng = np.random.default_rng(20260427)
    x = (50.0 + 30.0 * np.sin(2 * np.pi * 0.5 * t) + 20.0 * np.sin(2 * np.pi * 10.0 * t)
         + np.where(t >= 1.0, 40.0, 0.0) + rng.normal(0.0, 5.0, t.size))
    return x


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--out', default=os.path.dirname(os.path.abspath(__file__)))
    args = parser.parse_args()

    inputs = {}
    for fs in sorted({c[1] for c in CASES}):
        inputs[fs] = fixture_input(fs)
        with open(os.path.join(args.out, 'input_%d.json' % fs), 'w') as f:
            json.dump({'fs': fs, 'input': [float(v) for v in inputs[fs]]}, f)
            f.write('\n')

    cases = []
    for order, fs, low, high in CASES:
        sos = signal.butter(order, [low, high], btype='band', fs=fs, output='sos')
        out = signal.sosfilt(sos, inputs[fs])
        cases.append({'order': order, 'fs': fs, 'low': low, 'high': high,
                      'sos': [[float(c) for c in row] for row in sos],
                      'output': [float(v) for v in out]})
    with open(os.path.join(args.out, 'cases.json'), 'w') as f:
        json.dump({'cases': cases}, f)
        f.write('\n')


if __name__ == '__main__':
    main()
