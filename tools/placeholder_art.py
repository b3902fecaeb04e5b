#!/usr/bin/env python3
"""Writes the placeholder art the programs and the tests use: pictures the screens name but no
artist has drawn yet, two short sounds and the program icon. Standard library only; the output is
deterministic and committed, and `--check` (run by the tests) tells whether it is up to date.

    placeholder_art.py [--root DIR]     write every file under DIR (default: the source tree)
    placeholder_art.py --check [--root DIR]   exit 1 when a committed file differs
"""
import argparse
import io
import math
import os
import struct
import sys
import wave
import zlib

# Cell pictures are white shapes on transparent ground: a cell tints them with its state colours.
WHITE = "#FFFFFF"


def svg(body, size=100):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s</svg>\n' % (size, size, size, size, body)).encode("ascii")


def empty_svg():
    return svg("")


def attention_svg():
    # The exclamation mark is a hole, so it stays visible under any tint.
    return svg('  <path fill-rule="evenodd" fill="%s" d="M50 6 L96 92 L4 92 Z '
               'M45 34 h10 v34 h-10 Z M45 76 h10 v10 h-10 Z"/>\n' % WHITE)


def unknown_contact_svg():
    return svg('  <circle cx="50" cy="32" r="20" fill="%s"/>\n'
               '  <path d="M12 96 C12 62 88 62 88 96 Z" fill="%s"/>\n' % (WHITE, WHITE))


def news_svg():
    # A sheet with its headline and lines cut out.
    holes = " ".join("M22 %d h56 v6 h-56 Z" % y for y in (34, 48, 62, 76))
    return svg('  <path fill-rule="evenodd" fill="%s" d="M12 10 h76 v80 h-76 Z '
               'M22 18 h56 v10 h-56 Z %s"/>\n' % (WHITE, holes))


def white_svg():
    return svg('  <rect x="0" y="0" width="100" height="100" fill="%s"/>\n' % WHITE)


def png(width, height, pixel):
    """PNG of RGBA pixels; pixel(x, y) gives an (r, g, b, a) tuple."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def smiley_pixel(kind, size=64):
    """Black smileys on transparent ground: 1 smiling, 2 laughing, 3 sad, 4 surprised."""
    c = (size - 1) / 2.0
    r = size * 0.45

    def mouth(x, y):
        dx, dy = (x - c) / r, (y - c) / r
        if kind == 1:
            d = math.hypot(dx, dy + 0.1)
            return 0.45 < d < 0.58 and dy > 0.15
        if kind == 2:
            return math.hypot(dx, dy - 0.05) < 0.55 and dy > 0.2
        if kind == 3:
            d = math.hypot(dx, dy - 0.95)
            return 0.45 < d < 0.58 and dy < 0.6 and dy > 0.3
        return math.hypot(dx, dy - 0.4) < 0.18

    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        ink = r - 4 < d < r
        for ex in (-0.35, 0.35):
            if math.hypot((x - c) / r - ex, (y - c) / r + 0.3) < 0.12:
                ink = True
        if d < r and mouth(x, y):
            ink = True
        return (0, 0, 0, 255) if ink else (0, 0, 0, 0)
    return png(size, size, pixel)


def flash_png():
    """The test flash picture: four coloured quarters, easy to find by pixel."""
    def pixel(x, y):
        quarters = ((255, 0, 0), (0, 200, 0), (0, 0, 255), (255, 255, 0))
        return quarters[(1 if x >= 32 else 0) + (2 if y >= 32 else 0)] + (255,)
    return png(64, 64, pixel)


def tone(parts, rate=22050):
    """16-bit mono WAV of (frequency, seconds) parts with short fades against clicks."""
    frames = bytearray()
    for freq, seconds in parts:
        n = int(rate * seconds)
        fade = max(1, int(rate * 0.01))
        for i in range(n):
            env = min(1.0, i / fade, (n - 1 - i) / fade)
            value = 0 if freq == 0 else int(12000 * env * math.sin(2 * math.pi * freq * i / rate))
            frames.extend(struct.pack("<h", value))
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))
    return out.getvalue()


def icon():
    """ICO with one 32 x 32 32-bit image: a blue square with a white grid of cells."""
    size = 32

    def colour(x, y):
        if 4 <= x < 28 and 4 <= y < 28 and (x - 4) % 8 < 6 and (y - 4) % 8 < 6:
            return (255, 255, 255, 255)
        return (0x40, 0x00, 0x00, 255)  # BGRA: dark blue
    pixels = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            pixels.extend(colour(x, y))
    mask = bytes(size * 4)  # rows of 32 bits, all opaque
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = info + bytes(pixels) + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return header + entry + image


# ---- Contacts, history, news and browser screens ------------------------------------------------
# Arrows, scroll marks and the alarm are white shapes (tinted by the cell); the feed pictures and the
# notepad keep their own colours, each distinct, so a screenshot tells them apart.

def arrow_svg(direction):
    shapes = {
        "up": "M50 8 L92 60 H66 V92 H34 V60 H8 Z",
        "down": "M50 92 L92 40 H66 V8 H34 V40 H8 Z",
        "right": "M92 50 L40 8 V34 H8 V66 H40 V92 Z",
    }
    return svg('  <path fill="%s" d="%s"/>\n' % (WHITE, shapes[direction]))


def scroll_svg(up):
    # Two chevrons towards the end the list moves to.
    tips = (10, 46) if up else (90, 54)
    step = 30 if up else -30
    paths = " ".join("M50 %d L88 %d L76 %d L50 %d L24 %d L12 %d Z"
                     % (t, t + step, t + step + (8 if up else -8), t + (18 if up else -18),
                        t + step + (8 if up else -8), t + step) for t in tips)
    return svg('  <path fill="%s" d="%s"/>\n' % (WHITE, paths))


def alarm_svg():
    # A bell with its clapper.
    return svg('  <path fill="%s" d="M50 8 C28 8 22 28 22 48 V70 L10 82 H90 L78 70 V48 C78 28 72 8 50 8 Z"/>\n'
               '  <circle cx="50" cy="90" r="8" fill="%s"/>\n' % (WHITE, WHITE))


def mail_svg():
    # The unread counter's envelope, 160 x 70.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="160" height="70" viewBox="0 0 160 70">\n'
            '  <rect x="2" y="2" width="156" height="66" rx="8" fill="#F2C230" stroke="#8A5A00" stroke-width="3"/>\n'
            '  <path d="M4 6 L80 42 L156 6" fill="none" stroke="#8A5A00" stroke-width="4"/>\n'
            '</svg>\n').encode("ascii")


def feed_svg(colour, body):
    return svg('  <rect x="0" y="0" width="100" height="100" fill="%s"/>\n%s' % (colour, body))


def feed_pictures():
    return {
        # A ball, a film frame, a book and a note, each on its own colour.
        "Sport1.svg": feed_svg("#1E9E3A", '  <circle cx="50" cy="50" r="30" fill="%s"/>\n' % WHITE),
        "Kino.svg": feed_svg("#B01E1E", '  <path fill-rule="evenodd" fill="%s" d="M14 26 h72 v48 h-72 Z '
                                        'M24 34 h52 v32 h-52 Z"/>\n' % WHITE),
        "Literatura.svg": feed_svg("#1E4FB0", '  <path fill="%s" d="M14 24 L48 30 V80 L14 74 Z '
                                              'M86 24 L52 30 V80 L86 74 Z"/>\n' % WHITE),
        "Muzika.svg": feed_svg("#8E2EA8", '  <path fill="%s" d="M40 20 H76 V68 A10 10 0 1 1 68 60 V32 H48 '
                                          'V74 A10 10 0 1 1 40 66 Z"/>\n' % WHITE),
    }


def notepad_png(size=64):
    # A yellow sheet with ruled lines.
    def pixel(x, y):
        if y >= 12 and y % 10 == 2 and 8 <= x < size - 8:
            return (90, 90, 160, 255)
        return (250, 220, 90, 255)
    return png(size, size, pixel)


def contacts_news_outputs():
    files = {
        "resources/chat/PICTURES/arrow_vertical_top.svg": arrow_svg("up"),
        "resources/chat/PICTURES/arrow_vertical_bottom.svg": arrow_svg("down"),
        "resources/chat/PICTURES/arrow_horizontal_right.svg": arrow_svg("right"),
        "resources/chat/PICTURES/scroll_vertical_top.svg": scroll_svg(True),
        "resources/chat/PICTURES/scroll_vertical_bottom.svg": scroll_svg(False),
        "resources/chat/PICTURES/attention.svg": alarm_svg(),
        "resources/chat/PICTURES/mail_1.svg": mail_svg(),
        "resources/chat/PICTURES/Zametki.png": notepad_png(),
    }
    for name, data in feed_pictures().items():
        files["resources/chat/PICTURES/" + name] = data
    return files
# ---- end of contacts, history, news and browser screens --------------------------------------------


def outputs():
    files = {
        "resources/shared/PICTURES/empty.svg": empty_svg(),
        "resources/chat/PICTURES/attention_start.svg": attention_svg(),
        "resources/chat/PICTURES/unknown_contact.svg": unknown_contact_svg(),
        "resources/chat/PICTURES/news.svg": news_svg(),
        "resources/chat/SOUNDS/error.wav": tone([(880, 0.15), (660, 0.15), (880, 0.15)]),
        "resources/chat/SOUNDS/newmessage.wav": tone([(660, 0.1), (990, 0.15)]),
        "resources/chat/icon/tessaline.ico": icon(),
        "tests/data/pictures/white.svg": white_svg(),
        "tests/data/pictures/flash.png": flash_png(),
    }
    for kind in range(1, 5):
        files["resources/chat/PICTURES/smile_%d_black.png" % kind] = smiley_pixel(kind)
    # Contacts, history, news and browser screens.
    files.update(contacts_news_outputs())
    return files


def main():
    default_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=default_root)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    stale = []
    for rel, data in sorted(outputs().items()):
        path = os.path.join(args.root, rel)
        if args.check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("placeholder art out of date (run tools/placeholder_art.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
