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


# Main-menu pictures: simple white shapes, one per cell.
def menu_svgs():
    def shape(d):
        return svg('  <path fill-rule="evenodd" fill="%s" d="%s"/>\n' % (WHITE, d))
    return {
        # A speech bubble with its tail.
        "chat.svg": shape("M10 14 h80 v52 h-46 l-20 20 v-20 h-14 Z"),
        # A drop.
        "water.svg": shape("M50 8 C30 40 20 56 20 68 C20 84 34 94 50 94 C66 94 80 84 80 68 C80 56 70 40 50 8 Z"),
        # A plate between fork and knife.
        "eat.svg": shape("M50 22 A28 28 0 1 1 49.9 22 Z M50 34 A16 16 0 1 0 50.1 34 Z "
                         "M6 14 h6 v72 h-6 Z M88 14 h6 v72 h-6 Z"),
        # WC letters as blocks.
        "wc.svg": shape("M6 24 h8 l6 40 l6 -40 h8 l6 40 l6 -40 h8 l-10 52 h-8 l-6 -36 l-6 36 h-8 Z "
                        "M62 24 h30 v10 h-20 v32 h20 v10 h-30 Z"),
        # Three Z letters.
        "zzz.svg": shape("M10 60 h26 v6 l-16 18 h16 v6 h-26 v-6 l16 -18 h-16 Z "
                         "M40 36 h22 v6 l-13 14 h13 v6 h-22 v-6 l13 -14 h-13 Z "
                         "M66 14 h18 v5 l-10 11 h10 v5 h-18 v-5 l10 -11 h-10 Z"),
        # Four cards.
        "memory.svg": shape("M10 10 h36 v36 h-36 Z M54 10 h36 v36 h-36 Z M10 54 h36 v36 h-36 Z M54 54 h36 v36 h-36 Z"),
        # A grid of user cells.
        "Polzovatel_1.svg": shape("M8 8 h24 v24 h-24 Z M38 8 h24 v24 h-24 Z M68 8 h24 v24 h-24 Z "
                                  "M8 38 h24 v24 h-24 Z M38 38 h24 v24 h-24 Z M68 38 h24 v24 h-24 Z "
                                  "M8 68 h84 v24 h-84 Z"),
    }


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


def space_png(size=64):
    """The administration program's flash picture without a path: the space-key sign, in black."""
    def pixel(x, y):
        u, v = x * 100.0 / size, y * 100.0 / size
        ink = (10 <= u < 90 and 66 <= v < 78) or ((10 <= u < 22 or 78 <= u < 90) and 48 <= v < 78)
        return (0, 0, 0, 255) if ink else (0, 0, 0, 0)
    return png(size, size, pixel)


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


# Body schemes: the outline behind the named cells, and the sixteen parts of the parted scheme at
# their cells' sizes, which fit together into one figure where the parted table places them.
BODY_PARTS = [
    ("head", 165, 100, "oval"), ("throat", 130, 50, "box"), ("chest", 185, 100, "box"),
    ("stomach", 185, 100, "box"), ("left_shoulder", 125, 100, "box"), ("left_arm", 125, 100, "box"),
    ("left_hand", 125, 60, "oval"), ("left_leg", 90, 120, "box"), ("left_shin", 105, 115, "box"),
    ("left_foot", 90, 60, "oval"), ("right_shoulder", 125, 100, "box"), ("right_arm", 125, 100, "box"),
    ("right_hand", 125, 60, "oval"), ("right_leg", 90, 120, "box"), ("right_shin", 105, 115, "box"),
    ("right_foot", 90, 60, "oval"),
]


def body_part_png(width, height, shape):
    def pixel(x, y):
        if shape == "oval":
            dx = (x + 0.5 - width / 2) / (width / 2)
            dy = (y + 0.5 - height / 2) / (height / 2)
            inside = dx * dx + dy * dy <= 1
        else:
            inside = 2 <= x < width - 2 and 2 <= y < height - 2
        return (255, 255, 255, 255) if inside else (0, 0, 0, 0)
    return png(width, height, pixel)


def body_scheme_svg():
    # Head, trunk, arms and legs of a standing figure, as one outline.
    return svg('  <g fill="none" stroke="%s" stroke-width="2">\n'
               '    <circle cx="50" cy="10" r="7"/>\n'
               '    <path d="M42 20 h16 l14 6 l6 30 h-5 l-6 -24 v26 l4 38 h-8 l-5 -34 h-2 l-5 34 h-8 l4 -38 '
               'v-26 l-6 24 h-5 l6 -30 Z"/>\n'
               '  </g>\n' % WHITE)


def body_scheme_art():
    files = {"resources/chat/PICTURES/body_scheme.svg": body_scheme_svg()}
    for name, width, height, shape in BODY_PARTS:
        files["resources/chat/PICTURES/body/%s.png" % name] = body_part_png(width, height, shape)
    return files



# Chat keyboards and notes screen: editing, sending, scrolling and smiley cells.
def keyboard_pictures():
    def shape(d):
        return svg('  <path fill-rule="evenodd" fill="%s" d="%s"/>\n' % (WHITE, d))
    pictures = {
        "backspace.svg": shape("M30 20 H92 V80 H30 L6 50 Z M44 36 L72 64 M72 36 L44 64 "
                               "M47 31 L77 61 L69 69 L39 39 Z M69 31 L77 39 L47 69 L39 61 Z"),
        "enter.svg": shape("M78 14 H90 V62 H34 V78 L8 56 L34 34 V50 H78 Z"),
        "space.svg": shape("M10 48 H22 V66 H78 V48 H90 V78 H10 Z"),
        "arrow_horizontal_right.svg": shape("M8 42 H60 V20 L94 50 L60 80 V58 H8 Z"),
        "scroll_vertical_top.svg": shape("M42 92 V40 H20 L50 6 L80 40 H58 V92 Z"),
        "scroll_vertical_bottom.svg": shape("M42 8 V60 H20 L50 94 L80 60 H58 V8 Z"),
        "attention.svg": shape("M50 6 L96 92 L4 92 Z M45 34 h10 v34 h-10 Z M45 76 h10 v10 h-10 Z"),
    }
    for kind in range(1, 5):
        # The face with eyes cut out and a mouth that changes with the kind.
        mouth = ["M30 62 H70 V70 H30 Z", "M30 60 L50 74 L70 60 L70 68 L50 82 L30 68 Z",
                 "M36 60 H64 V76 H36 Z", "M30 72 L50 60 L70 72 L70 80 L50 68 L30 80 Z"][kind - 1]
        pictures["smile_%d.svg" % kind] = shape("M50 6 A44 44 0 1 1 49.9 6 Z M32 30 h10 v14 h-10 Z "
                                                "M58 30 h10 v14 h-10 Z " + mouth)
    # The letter keyboards' own signs are the administration program's too (its keyboard screens).
    shared = {"backspace.svg", "enter.svg", "space.svg", "arrow_horizontal_right.svg"}
    return {"resources/%s/PICTURES/%s" % ("shared" if name in shared else "chat", name): data
            for name, data in pictures.items()}


# ---- Contacts, history, news and browser screens ------------------------------------------------
# Arrows are white shapes (tinted by the cell); the feed pictures and the
# notepad keep their own colours, each distinct, so a screenshot tells them apart.

def arrow_svg(direction):
    shapes = {
        "up": "M50 8 L92 60 H66 V92 H34 V60 H8 Z",
        "down": "M50 92 L92 40 H66 V8 H34 V40 H8 Z",
    }
    return svg('  <path fill="%s" d="%s"/>\n' % (WHITE, shapes[direction]))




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
        "resources/chat/PICTURES/mail_1.svg": mail_svg(),
        "resources/chat/PICTURES/Zametki.png": notepad_png(),
    }
    for name, data in feed_pictures().items():
        files["resources/chat/PICTURES/" + name] = data
    return files
# ---- end of contacts, history, news and browser screens --------------------------------------------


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


def gif(width, height, frames, palette, delay=10):
    """An endlessly looping animated GIF; frames are rows of palette indexes (0 transparent).
    Codes stay 8 bits wide: a clear code every 100 pixels keeps the LZW table from growing."""
    out = io.BytesIO()
    colours = list(palette) + [(0, 0, 0)] * (128 - len(palette))
    out.write(b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF6, 0, 0))
    out.write(b"".join(struct.pack("BBB", *c) for c in colours))
    out.write(b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00")
    for frame in frames:
        out.write(struct.pack("<BBBBHBB", 0x21, 0xF9, 4, 0x09, delay, 0, 0))
        out.write(struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0))
        codes = bytearray()
        pixels = [i for row in frame for i in row]
        for start in range(0, len(pixels), 100):
            codes.append(128)
            codes.extend(pixels[start:start + 100])
        codes.append(129)
        out.write(b"\x07")
        for start in range(0, len(codes), 255):
            block = codes[start:start + 255]
            out.write(bytes([len(block)]) + bytes(block))
        out.write(b"\x00")
    out.write(b"\x3B")
    return out.getvalue()


def pie_gif(size=64, count=8):
    """The update dialog's wait animation: a grey disc with a blue slice going round."""
    palette = [(255, 255, 255), (0x60, 0x60, 0x60), (0x20, 0x70, 0xD0)]
    frames = []
    c = (size - 1) / 2.0
    for f in range(count):
        rows = []
        for y in range(size):
            row = []
            for x in range(size):
                dx, dy = x - c, y - c
                if dx * dx + dy * dy > (size / 2.0 - 2) ** 2:
                    row.append(0)
                    continue
                angle = (math.degrees(math.atan2(dy, dx)) + 360.0) % 360.0
                row.append(2 if int(angle // (360.0 / count)) == f else 1)
            rows.append(row)
        frames.append(rows)
    return gif(size, size, frames, palette)


# --- the training game ------------------------------------------------------------------------------
# Sixteen animal faces: four kinds of ears (pointed, round, long, horns) in four colours. The still
# picture is the face; the animation lets it hop and blink, so a lit target visibly moves.
GAME_COLOURS = [(0xE0, 0x8A, 0x2E), (0x8A, 0x5A, 0x3C), (0x9A, 0x9A, 0xA8), (0x4E, 0xA6, 0x5A)]
GAME_EYES = (0x20, 0x20, 0x20)


def _animal_parts(i, lift=0):
    """Circles (cx, cy, r), ellipses (cx, cy, rx, ry) and polygons of face i (1 to 16), in 0..100 units."""
    ears = (i - 1) % 4
    y = 60 - lift
    circles = [(50, y, 30)]
    ellipses = []
    polygons = []
    if ears == 0:
        polygons = [[(24, y - 14), (30, y - 46), (46, y - 26)], [(76, y - 14), (70, y - 46), (54, y - 26)]]
    elif ears == 1:
        circles += [(26, y - 26, 12), (74, y - 26, 12)]
    elif ears == 2:
        ellipses = [(38, y - 38, 7, 22), (62, y - 38, 7, 22)]
    else:
        polygons = [[(30, y - 22), (18, y - 50), (40, y - 28)], [(70, y - 22), (82, y - 50), (60, y - 28)]]
    return circles, ellipses, polygons


def _hex(colour):
    return "#%02X%02X%02X" % colour


def animal_svg(i):
    fill = _hex(GAME_COLOURS[(i - 1) // 4])
    circles, ellipses, polygons = _animal_parts(i)
    body = "".join('  <circle cx="%d" cy="%d" r="%d" fill="%s"/>\n' % (c + (fill,)) for c in circles)
    body += "".join('  <ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s"/>\n' % (e + (fill,)) for e in ellipses)
    body += "".join('  <polygon points="%s" fill="%s"/>\n' % (" ".join("%d,%d" % p for p in poly), fill)
                    for poly in polygons)
    body += "".join('  <circle cx="%d" cy="54" r="5" fill="%s"/>\n' % (x, _hex(GAME_EYES)) for x in (38, 62))
    return svg(body)


def animal_gif(i, size=48):
    """Two frames: the face at rest, then lifted with its eyes shut."""
    palette = [(255, 255, 255), GAME_COLOURS[(i - 1) // 4], GAME_EYES]
    frames = []
    for lift, blink in ((0, False), (8, True)):
        circles, ellipses, polygons = _animal_parts(i, lift)
        rows = []
        for py in range(size):
            row = []
            for px in range(size):
                x, y = (px + 0.5) * 100.0 / size, (py + 0.5) * 100.0 / size
                eye_y = 54 - lift
                if any((x - ex) ** 2 + (y - eye_y) ** 2 <= (25 if not blink else 0) or
                       (blink and abs(y - eye_y) <= 1.5 and abs(x - ex) <= 5) for ex in (38, 62)):
                    row.append(2)
                elif (any((x - cx) ** 2 + (y - cy) ** 2 <= r * r for cx, cy, r in circles)
                      or any(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1 for cx, cy, rx, ry in ellipses)
                      or any(_inside(poly, x, y) for poly in polygons)):
                    row.append(1)
                else:
                    row.append(0)
            rows.append(row)
        frames.append(rows)
    return gif(size, size, frames, palette, delay=25)


def game_outputs():
    files = {}
    for i in range(1, 17):
        files["resources/game/PICTURES/SVG/animals-%02d_1.svg" % i] = animal_svg(i)
        files["resources/game/PICTURES/GIF/animals-%02d.gif" % i] = animal_gif(i)
    return files
# --- end of the training game ---------------------------------------------------------------------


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
        "resources/admin/PICTURES/space.png": space_png(),
        "resources/admin/PICTURES/pie.gif": pie_gif(),
    }
    for kind in range(1, 5):
        files["resources/chat/PICTURES/smile_%d_black.png" % kind] = smiley_pixel(kind)
    files.update(body_scheme_art())
    files.update(keyboard_pictures())
    for name, data in menu_svgs().items():
        files["resources/chat/PICTURES/" + name] = data
    # Contacts, history, news and browser screens.
    files.update(contacts_news_outputs())
    files.update(memory_outputs())
    files.update(game_outputs())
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
