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


# --- Memory game: card faces and the backgrounds of its screens -----------------------------------
# A face is told apart by its shape and its pattern, never by hue alone, so a grey board plays the
# same; the fruits lie in a round frame, the animals in a frame with two ears.
MEMORY_SHAPES = (
    [(50, 20), (80, 74), (20, 74)],
    [(25, 25), (75, 25), (75, 75), (25, 75)],
    [(50, 18), (80, 40), (69, 77), (31, 77), (20, 40)],
    [(35, 23), (65, 23), (80, 50), (65, 77), (35, 77), (20, 50)],
    [(50, 16), (58, 39), (83, 39), (63, 54), (71, 80), (50, 65), (29, 80), (37, 54), (17, 39), (42, 39)],
    [(41, 20), (59, 20), (59, 41), (80, 41), (80, 59), (59, 59), (59, 80), (41, 80), (41, 59), (20, 59),
     (20, 41), (41, 41)],
)
MEMORY_PATTERNS = ("solid", "hstripes", "vstripes", "dots", "outline", "checker")


def _inside(poly, x, y):
    inside = False
    for k in range(len(poly)):
        (x1, y1), (x2, y2) = poly[k], poly[k - 1]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / float(y2 - y1):
            inside = not inside
    return inside


def _spans(poly, y):
    """The runs of the horizontal line at y that lie inside the polygon."""
    xs = []
    for k in range(len(poly)):
        (x1, y1), (x2, y2) = poly[k], poly[k - 1]
        if (y1 > y) != (y2 > y):
            xs.append(x1 + (y - y1) * (x2 - x1) / float(y2 - y1))
    xs.sort()
    return list(zip(xs[0::2], xs[1::2]))


def _pattern_marks(poly, pattern, ink):
    """The pattern as plain geometry inside the shape (the SVG Tiny renderer has no patterns or clips)."""
    marks = []
    if pattern == "hstripes":
        for y in range(14, 90, 8):
            for a, b in _spans(poly, y + 0.5):
                marks.append('<rect x="%.1f" y="%d" width="%.1f" height="4" fill="%s"/>' % (a, y - 1, b - a, ink))
    elif pattern == "vstripes":
        flipped = [(y, x) for x, y in poly]
        for x in range(14, 90, 8):
            for a, b in _spans(flipped, x + 0.5):
                marks.append('<rect x="%d" y="%.1f" width="4" height="%.1f" fill="%s"/>' % (x - 1, a, b - a, ink))
    elif pattern == "dots":
        for y in range(14, 90, 8):
            for x in range(14, 90, 8):
                if _inside(poly, x, y):
                    marks.append('<circle cx="%d" cy="%d" r="2.4" fill="%s"/>' % (x, y, ink))
    elif pattern == "checker":
        for y in range(12, 90, 6):
            for x in range(12, 90, 6):
                if (x + y) // 6 % 2 == 0 and _inside(poly, x + 3, y + 3):
                    marks.append('<rect x="%d" y="%d" width="6" height="6" fill="%s"/>' % (x, y, ink))
    return "".join("  %s\n" % m for m in marks)


def memory_colours(i, style):
    """(ground, ink) of face i in style 1 to 4: 1 and 2 coloured, 3 and 4 grey; 2 and 4 the dark ground."""
    if style <= 2:
        hue = (i * 47) % 360
        r, g, b = [int(255 * c) for c in _hsv(hue / 360.0, 0.85, 0.8)]
        ink = "#%02X%02X%02X" % (r, g, b)
    else:
        ink = "#505050"
    if style % 2 == 1:
        return "#F4F4F4", ink
    return "#303030" if style <= 2 else "#202020", ink if style <= 2 else "#D0D0D0"


def _hsv(h, s, v):
    k = [(n + h * 6) % 6 for n in (5, 3, 1)]
    return [v - v * s * max(0, min(x, 4 - x, 1)) for x in k]


def memory_face_svg(family, i, style):
    ground, ink = memory_colours(i, style)
    poly = MEMORY_SHAPES[(i - 1) % len(MEMORY_SHAPES)]
    pattern = MEMORY_PATTERNS[(i - 1) // len(MEMORY_SHAPES)]
    points = " ".join("%d,%d" % p for p in poly)
    if pattern == "solid":
        body = '  <polygon points="%s" fill="%s"/>\n' % (points, ink)
    else:
        width = 5 if pattern == "outline" else 2
        body = ('  <polygon points="%s" fill="none" stroke="%s" stroke-width="%d"/>\n' % (points, ink, width)
                + _pattern_marks(poly, pattern, ink))
    if family == "F":
        frame = '  <circle cx="50" cy="50" r="46" fill="%s" stroke="%s" stroke-width="3"/>\n' % (ground, ink)
    else:
        frame = ('  <path d="M6 14 L20 2 L30 14 H70 L80 2 L94 14 V94 H6 Z" fill="%s" stroke="%s" '
                 'stroke-width="3"/>\n' % (ground, ink))
    return svg(frame + body)


def memory_background_png(top, bottom, width=96, height=54):
    """A soft vertical gradient with a faint diagonal grain, stretched over the screen."""
    def pixel(x, y):
        t = y / float(height - 1)
        grain = 6 if (x + y) % 12 < 2 else 0
        return tuple(min(255, int(a + (b - a) * t) + grain) for a, b in zip(top, bottom)) + (255,)
    return png(width, height, pixel)


def memory_outputs():
    files = {
        "resources/chat/PICTURES/BG1.png": memory_background_png((0xA8, 0xC4, 0xE4), (0x7E, 0x9E, 0xC6)),
        "resources/chat/PICTURES/BG2.png": memory_background_png((0xB4, 0xCC, 0xE0), (0x88, 0xA8, 0xC8)),
    }
    for family, count in (("F", 34), ("A", 22)):
        for i in range(1, count + 1):
            for style in range(1, 5):
                files["resources/chat/PICTURES/memory/%s_%d_%d.svg" % (family, i, style)] = \
                    memory_face_svg(family, i, style)
    return files
# --- end of the memory game -----------------------------------------------------------------------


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
    files.update(memory_outputs())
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
