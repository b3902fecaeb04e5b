#!/usr/bin/env python3
"""Builds the golden configuration files of the tests straight from the byte layout.

Run from anywhere; writes next to this script. The files are committed; rerun only when the
layout or the sample values change.
"""
import base64
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def i32(v):
    return struct.pack('>i', v)


def counted(s):
    units = s.encode('utf-16-be')
    return i32(len(units) // 2 + 1) + units + b'\0\0'


def b64(s):
    enc = base64.b64encode(s.encode('utf-8'))
    return i32(len(enc)) + enc


def rgb(hexcolour):
    return bytes.fromhex(hexcolour.lstrip('#'))


DEFAULT_COLOURS = ['#94B2D6', '#A6A6A6', '#000040', '#ff0000', '#000040', '#ffffff', '#687DAA',
                   '#FFFFFF', '#515151', '#CADAEA', '#8b0000', '#8b0000', '#8b0000', '#FF0000',
                   '#FFFFFF', '#000000', '#FF0000']

DEFAULT_LEVELS = [  # row by row, one value per level
    [20, 18, 16, 14, 13], [12, 10, 9, 8, 8], [10, 10, 8, 6, 5],
    [5, 5, 5, 5, 5], [50, 55, 60, 70, 80], [20, 25, 30, 35, 40]]

DEFAULT_SCHEME = dict(
    name='', picture='', show=13, hide=6, countdown=6, border=0, caption=30, line1=30, line2=30,
    use_picture=0, margins=0, opacity=0, keyboard=0, reserved=10, cycles=5, targets=18,
    quick=20, shown_border=2, colours=DEFAULT_COLOURS, rest=15, levels=DEFAULT_LEVELS,
    checker=0, checker_group=10, second_pause=2, start_countdown=5, records_time=10,
    kinds=0, picture_colours=0, calib_keyboard=0, rows=4, columns=4, card_back=0)


def sample_scheme(base, name):
    """A scheme whose every field differs from the default."""
    s = dict(name=name, picture='/pics/flash-' + name + '.png', show=base + 1, hide=base + 2,
             countdown=base + 3, border=base + 4, caption=base + 5, line1=base + 6, line2=base + 7,
             use_picture=1, margins=base + 8, opacity=base + 9, keyboard=4, reserved=base + 10,
             cycles=base + 11, targets=base + 12, quick=base + 13, shown_border=base + 14,
             colours=['#%02X%02X%02X' % ((base + i) & 0xFF, (2 * i) & 0xFF, (255 - i) & 0xFF) for i in range(17)],
             rest=base + 15, levels=[[base + 100 + 10 * r + c for c in range(5)] for r in range(6)],
             checker=1, checker_group=base + 16, second_pause=base + 17, start_countdown=base + 18,
             records_time=base + 19, kinds=2, picture_colours=1, calib_keyboard=1, rows=base + 20,
             columns=base + 21, card_back=1)
    return s


def scheme_record(s, version, colour_count=17, level_count=5):
    out = counted(s['name']) + counted(s['picture'])
    for key in ('show', 'hide', 'countdown', 'border', 'caption', 'line1', 'line2', 'use_picture',
                'margins', 'opacity', 'keyboard', 'reserved', 'cycles', 'targets', 'quick', 'shown_border'):
        out += i32(s[key])
    out += i32(colour_count)
    for i in range(colour_count):
        out += rgb(s['colours'][i % 17])
    if version >= 11:
        out += i32(s['rest'])
    if version >= 14:
        out += i32(level_count)
        for level in range(level_count):
            for row in range(6):
                out += i32(s['levels'][row][level % 5])
    if version >= 15:
        out += i32(s['checker']) + i32(s['checker_group'])
    if version >= 18:
        for key in ('second_pause', 'start_countdown', 'records_time', 'kinds', 'picture_colours',
                    'calib_keyboard', 'rows', 'columns'):
            out += i32(s[key])
    if version >= 19:
        out += i32(s['card_back'])
    return out


SAMPLE_CONFIG = dict(
    login='carer-ä', password='pässwörd', headset='10.0.0.7', eeg_emu=1, web_emu=1, cls_emu=1,
    cls_addr='10.1.1.1', cls_port=9100, client_addr='10.2.2.2', client_port=9101,
    respondent='Анна', current=1, device=6, web='svc.example.org', vpn='/opt/vpn/bin/openvpn',
    language=3, use_http=0, cls_params='model=fast', ignore_loss=1, sounds_off=1, run_game=1,
    memory_start=1, reserved1=2001, reserved2=4001, reserved3=10001)

DEFAULT_CONFIG = dict(
    login='', password='', headset='192.168.127.125', eeg_emu=0, web_emu=0, cls_emu=0,
    cls_addr='127.0.0.1', cls_port=8090, client_addr='127.0.0.1', client_port=8091,
    respondent='', current=0, device=4, web='localhost', vpn='', language=1, use_http=1,
    cls_params='', ignore_loss=0, sounds_off=0, run_game=0, memory_start=0, reserved1=2000,
    reserved2=4000, reserved3=10000)


def config_file(c, schemes, version):
    account = b64 if version > 16 else counted
    out = i32(version) + account(c['login']) + account(c['password']) + counted(c['headset'])
    out += i32(c['eeg_emu']) + i32(c['web_emu']) + i32(c['cls_emu'])
    out += counted(c['cls_addr']) + i32(c['cls_port']) + counted(c['client_addr']) + i32(c['client_port'])
    out += counted(c['respondent']) + i32(c['current']) + i32(c['device']) + counted(c['web'])
    if version >= 9:
        out += counted(c['vpn'])
    if version >= 10:
        out += i32(c['language'])
    out += i32(len(schemes))
    for s in schemes:
        out += scheme_record(s, version)
    if version >= 12:
        out += i32(c['use_http'])
    if version >= 13:
        out += counted(c['cls_params'])
    if version >= 14:
        out += i32(c['ignore_loss'])
    if version >= 16:
        out += i32(c['sounds_off']) + i32(c['run_game'])
    if version >= 18:
        out += i32(c['memory_start']) + i32(c['reserved1']) + i32(c['reserved2']) + i32(c['reserved3'])
    return out


def companion(login, password, respondent, headset, device, web, base64_account=True):
    account = b64 if base64_account else counted
    return account(login) + account(password) + counted(respondent) + counted(headset) + i32(device) + counted(web)


def write(name, data):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


def main():
    alpha = sample_scheme(30, 'alpha')
    beta = sample_scheme(60, 'beta')
    for version in range(8, 20):
        write('config_v%02d.cfg' % version, config_file(SAMPLE_CONFIG, [alpha, beta], version))
    write('config_v07.cfg', i32(7) + config_file(SAMPLE_CONFIG, [alpha], 8)[4:])
    write('config_new_v19.cfg', config_file(DEFAULT_CONFIG, [], 19))

    write('scheme_default_v19.rec', scheme_record(DEFAULT_SCHEME, 19))
    write('scheme_default_v08.rec', scheme_record(DEFAULT_SCHEME, 8))
    write('scheme_alpha_v19.schm', i32(19) + scheme_record(alpha, 19))
    write('scheme_alpha_v08.schm', i32(8) + scheme_record(alpha, 8))
    write('scheme_alpha_v07.schm', i32(7) + scheme_record(alpha, 8))
    write('scheme_alpha_v25.schm', i32(25) + scheme_record(alpha, 19))
    # Counts beyond what a record holds: the extra entries are skipped.
    write('scheme_alpha_wide_v19.schm', i32(19) + scheme_record(alpha, 19, colour_count=19, level_count=7))
    write('scheme_alpha_3colours_v19.rec', scheme_record(alpha, 19, colour_count=3))
    black = dict(DEFAULT_SCHEME, name='black', colours=['#000000'] * 4 + ['#FFFFFF'] * 13)
    write('black.schm', i32(19) + scheme_record(black, 19))

    c = SAMPLE_CONFIG
    write('companion_sample.bin', companion(c['login'], c['password'], c['respondent'], c['headset'],
                                            c['device'], c['web']))
    write('companion_full.bin', companion('bin-login', 'bin-pw', 'bin-resp', '10.9.9.9', 8, 'bin.example.org'))
    write('companion_empty_login.bin', companion('', '', 'bin-resp', '10.9.9.9', 8, 'bin.example.org'))
    write('companion_empty_web.bin', companion('bin-login', 'bin-pw', 'bin-resp', '10.9.9.9', 8, ''))
    write('companion_counted.bin', companion('old-login', 'old-pw', 'bin-resp', '10.9.9.9', 8, '', False))


if __name__ == '__main__':
    main()
