#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

The configuration, EDF, BDF and custom-screen seeds are the golden files of the tests; the datagram, headset-stream
and web-answer seeds are built here from the byte layouts and the answers' documented shapes. Rerun when those change; the output is committed.
"""
import json
import os
import shutil
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONFIG = os.path.join(HERE, '..', 'tests', 'data', 'config')
CORPUS = os.path.join(HERE, 'corpus')
EDF = os.path.join(HERE, '..', 'tests', 'data', 'edf')
CUSTOMSCREENS = os.path.join(HERE, '..', 'tests', 'data', 'customscreens')

# The headset's packet check, as the simulator computes it from the protocol.
sys.path.insert(0, os.path.join(HERE, '..', 'tools'))
from headsetsim import crc32_mpeg2_words  # noqa: E402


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


def frame(kind, counter, payload):
    body = b'\xAA\x55\xAA\x55' + struct.pack('<HBB', len(payload) + 12, kind, counter) + payload
    return body + struct.pack('<I', crc32_mpeg2_words(body))


def annotation(text):
    data = text.encode()
    return data + b'\0' * (90 - len(data))


def data_payload(samples, counter, extra):
    """One data payload: 8 channels of 3-byte samples, then extra bytes, then the 90-byte annotation."""
    eeg = b''.join(struct.pack('<i', c * 1000 + i)[:3] for c in range(1, 9) for i in range(samples))
    note = annotation('{"FW Version": "1.2", "Battery %%": "85", "Block\'s Time": "%d"}' % (100 * counter))
    return eeg + bytes(extra) + note


def headset_stream(options, chunks, header_length, samples, extra, packets):
    """Options and chunk seed bytes of the harness, then time sync, header packet and data packets."""
    out = bytes([options, chunks]) + b'TIME SYNC 2026-12-26 07:00:00.000'.ljust(40, b' ')
    out += frame(1, 0, b' ' * header_length)
    for n in range(packets):
        out += frame(2, n + 1, data_payload(samples, n, extra))
    return out


# Payload tails past the EEG samples up to the annotation: accelerometer and impedance (75 bytes);
# the map headset has 225 (GSR and PPG as well).
VESK8_STREAMS = {
    'rate500.bin': headset_stream(0x01, 0, 5888, 50, [0] * 75, 3),
    'rate250_chunked.bin': headset_stream(0x00, 7, 5888, 25, [0] * 75, 3),
    'rate1000_sealed_impedance.bin': headset_stream(0x26, 0, 5888, 100, [0x40] * 75, 2),
    'rate500_recorded.bin': headset_stream(0x19, 3, 5888, 50, [0] * 75, 3),
}
VESK8MAP_STREAMS = {
    'rate500.bin': headset_stream(0x01, 0, 6400, 50, [0] * 225, 3),
    'rate250_row2_chunked.bin': headset_stream(0x40, 5, 6400, 25, [0] * 225, 3),
    'rate500_sealed_impedance.bin': headset_stream(0x25, 0, 6400, 50, [0x40] * 225, 2),
}


def answers(bodies):
    """Web answers under HTTP status 200 (selector byte 0)."""
    return {name: b'\0' + json.dumps(body).encode() for name, body in bodies.items()}


WEB = {
    'fuzz_weblogin': answers({
        'login.json': {'status': 'OK', 'token': 'tok-1', 'user_id': 42},
        'user_info.json': {'status': 'OK', 'data': {'user_id': 42, 'first_name': 'Anna'}},
        'refused.json': {'status': 'error', 'message': 'wrong password'},
    }),
    'fuzz_webqueue': answers({
        'sent.json': {'status': 'OK', 'chat_id': 9},
        'predict.json': {'status': 'OK', 'data': ['MORNING', 'MORE', 'MORAL', 'MORTAR', 'X'],
                         'endOfWord': 'False', 'last_word': 'MOR'},
    }),
    'fuzz_webcontacts': answers({
        'contacts.json': {'status': 'OK',
                          'contacts': {'1': {'contact_user': 7, 'contact_username': 'anna', 'contact_first_name': 'Anna',
                                             'contact_last_name': 'Berg', 'photo_link': 'a.png', 'account_types': [1, 2]}},
                          'my_subscribes': {}, 'subscribers': {}},
        'chats.json': {'status': 'OK', 'count': 2, 'results': [
            {'id': 5, 'name': 'Family', 'picture': 'http://127.0.0.1/chat.png', 'opened': False, 'deleted': False,
             'users': {'42': 1, '7': 1}, 'readed': {'42': 100}, 'unreaded': {'42': 3}},
            {'id': 6, 'name': 'Open', 'picture': '', 'opened': True}]},
        'chat.json': {'status': 'OK', 'id': 5, 'name': 'Family', 'picture': '', 'opened': False, 'users': {'42': 2}},
    }),
    'fuzz_webmessages': answers({
        'inchat.json': {'status': 'OK', 'messages_in_chat': [
            {'id': 11, 'from_user_id': 42, 'create_time': '2026-12-24T10:15:00', 'text': 'hello',
             'from_user__first_name': 'Anna', 'from_user__last_name': 'Berg', 'translated_text': 'hallo'}]},
        'last.json': {'status': 'OK', 'messages': [
            {'from_user': 7, 'read_flag': 2, 'text': 'hi', 'time': '2026-12-24 10:15:00', 'name': 'Anna'}]},
        'unread_chats.json': {'status': 'OK', 'all_unreaded_in_chats': {'5': {'unreaded': 2}}},
        'unread_count.json': {'status': 'OK', 'data': {'7': 3, '8': 0}},
    }),
    'fuzz_webnews': answers({
        'feeds.json': {'status': 'OK', 'data': {'3': {'name': 'Town', 'up_to_date': 1, 'news_count': 4}}},
        'news.json': {'status': 'OK', 'data': {'12': {'date': '2026-12-24T10:15:00', 'text': 'Snow <b>today</b>\nstay in',
                                                      'url': 'http://127.0.0.1/n', 'url_show_time': 0}}},
        'unread.json': {'status': 'OK', 'data': {'3': 2}},
    }),
    'fuzz_webclassifier': answers({
        'reset.json': {'status': 'OK'},
        'calibrated.json': {'status': 'OK', 'cl0': 61, 'cl1': 27},
        'chosen.json': {'status': 'OK', 'stimulus_id': 4},
        'unauthorized.json': {'status': 'error', 'error': 'Not authorized'},
        'list.json': {'count': 1, 'results': [{'id': 1, 'url': 'http://127.0.0.1/lda', 'description': 'linear'}]},
    }),
    'fuzz_webevents': answers({
        'accepted.json': {'id': 1, 'event': 5},
        'list.json': [1, 2],
    }),
    'fuzz_weblongpoll': answers({
        'message.json': {'type': 'message', 'from': '7'},
        'news.json': {'type': 'news', 'from': 3},
        'other.json': {'type': 'typing'},
    }),
}
WEB['fuzz_webevents']['bad_status.bin'] = b'\x05' + b'{"detail": "refused"}'


def parser_seeds():
    """The free answer parsers: byte 0 picks the parser, the answers are those of the targets above."""
    bodies = [
        (0, 'login.json', WEB['fuzz_weblogin']['login.json']),
        (0, 'user_info.json', WEB['fuzz_weblogin']['user_info.json']),
        (1, 'inchat.json', WEB['fuzz_webmessages']['inchat.json']),
        (1, 'last.json', WEB['fuzz_webmessages']['last.json']),
        (2, 'predict.json', WEB['fuzz_webqueue']['predict.json']),
        (3, 'unread_chats.json', WEB['fuzz_webmessages']['unread_chats.json']),
        (3, 'unread_count.json', WEB['fuzz_webmessages']['unread_count.json']),
        (4, 'news.json', WEB['fuzz_webnews']['news.json']),
        (4, 'feeds.json', WEB['fuzz_webnews']['feeds.json']),
        (5, 'contacts.json', WEB['fuzz_webcontacts']['contacts.json']),
        (6, 'chats.json', WEB['fuzz_webcontacts']['chats.json']),
        (7, 'chat.json', WEB['fuzz_webcontacts']['chat.json']),
        (8, 'poll_message.json', WEB['fuzz_weblongpoll']['message.json']),
        (0x88, 'poll_news.json', WEB['fuzz_weblongpoll']['news.json']),
        (9, 'chosen.json', WEB['fuzz_webclassifier']['chosen.json']),
        (0x49, 'calibrated.json', WEB['fuzz_webclassifier']['calibrated.json']),
        (9, 'unauthorized.json', WEB['fuzz_webclassifier']['unauthorized.json']),
        (10, 'list.json', WEB['fuzz_webclassifier']['list.json']),
    ]
    seeds = {name: bytes([selector]) + body[1:] for selector, name, body in bodies}
    seeds['headers.txt'] = bytes([11]) + b'HTTP/1.1 200 OK\r\nSet-Cookie: id=1\r\nContent-Length: 2\r\n\r\n{}'
    return seeds


def copy_matching(target, suffixes, source=CONFIG):
    out = os.path.join(CORPUS, target)
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(source)):
        if name.endswith(suffixes):
            shutil.copyfile(os.path.join(source, name), os.path.join(out, name))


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
    copy_matching('fuzz_edfbdfreaders', ('.edf', '.bdf'), EDF)
    copy_matching('fuzz_eegfilefilter', ('.edf', '.bdf'), EDF)
    copy_matching('fuzz_customscreenfile', ('.xml',), CUSTOMSCREENS)
    write_all('fuzz_vesk8device', VESK8_STREAMS)
    write_all('fuzz_vesk8mapdevice', VESK8MAP_STREAMS)
    for target, files in WEB.items():
        write_all(target, files)
    write_all('fuzz_webparsers', parser_seeds())


if __name__ == '__main__':
    main()
