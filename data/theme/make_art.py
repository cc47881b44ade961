#!/usr/bin/env python3
"""Draws Tavik's theme bitmaps and the plain tool-bar bitmaps from code.

    python3 data/theme/make_art.py            # rewrites every bitmap in place

The generated files are committed, so a build never needs this script; run it again after
changing a colour or a glyph here, look at the result, and commit both.

Everything is drawn in a 24-unit design grid by a small supersampling rasteriser, so one glyph
serves the 24-pixel theme strips and the 16 x 15 plain strips alike. Tool-bar strips use magenta
as their transparent colour: a pixel is either exact magenta or a colour already blended over the
bar's own background, so no magenta fringe can appear around a glyph.
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
THEME_FILES = os.path.join(HERE, "ThemeFile")
PLAIN_TOOLBAR_DIR = os.path.join(HERE, "..", "..", "dialogs", "res")

# ---- The palette of the look (kept in step with ThemeDb.xml) ----
TITLE_TOP = (38, 92, 160)
TITLE_BOTTOM = (22, 60, 116)
BODY = (243, 246, 250)
BODY_SHADE = (214, 222, 234)
TOOLBAR_BACK = (236, 241, 247)
MAGENTA = (255, 0, 255)
PLAIN_FACE = (240, 240, 240)      # the button face the plain bitmaps are blended against
PLAIN_TRANSPARENT = (192, 192, 192)  # mapped to the button face by the tool bar loader

SLATE = (58, 70, 90)
SLATE_LIGHT = (120, 134, 156)
SCREEN = (214, 232, 252)
BLUE = (36, 112, 214)
BLUE_DARK = (24, 78, 158)
GREEN = (38, 156, 92)
ORANGE = (232, 134, 36)
GOLD = (224, 178, 62)
GOLD_DARK = (168, 124, 30)
PAPER = (255, 255, 255)
CAPTION_GLYPH = (236, 242, 250)
CAPTION_GLYPH_DISABLED = (104, 134, 178)
CLOSE_HOVER = (200, 52, 44)

TITLE_HEIGHT = 30
TITLE_WIDTH = 2560
CAPTION_BUTTON = (40, 30)
BODY_SHADE_HEIGHT = 6
ICON_SIZE = 22
THEME_IMAGE = 24
PLAIN_IMAGE = (16, 15)
SAMPLES = 4  # per axis: 16 samples a pixel


# ---- Shapes in design units; each knows its bounding box and whether it holds a point ----

class RoundRect:
    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, r

    def box(self):
        return self.x0, self.y0, self.x1, self.y1

    def holds(self, x, y):
        if x < self.x0 or x > self.x1 or y < self.y0 or y > self.y1:
            return False
        r = self.r
        cx = min(max(x, self.x0 + r), self.x1 - r)
        cy = min(max(y, self.y0 + r), self.y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 1e-9


class Ellipse:
    def __init__(self, cx, cy, rx, ry=None):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, rx if ry is None else ry

    def box(self):
        return self.cx - self.rx, self.cy - self.ry, self.cx + self.rx, self.cy + self.ry

    def holds(self, x, y):
        return ((x - self.cx) / self.rx) ** 2 + ((y - self.cy) / self.ry) ** 2 <= 1.0


class Polygon:
    def __init__(self, points):
        self.points = points

    def box(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return min(xs), min(ys), max(xs), max(ys)

    def holds(self, x, y):
        inside = False
        pts = self.points
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside


class Stroke:
    """A line through the points, of the given width, with round joins and caps."""

    def __init__(self, points, width):
        self.points, self.half = points, width / 2.0

    def box(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return min(xs) - self.half, min(ys) - self.half, max(xs) + self.half, max(ys) + self.half

    def holds(self, x, y):
        for (ax, ay), (bx, by) in zip(self.points, self.points[1:]):
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= self.half ** 2:
                return True
        return False


class Arc:
    """A stroke along a circle from angle a0 to a1 (degrees, clockwise on screen)."""

    def __init__(self, cx, cy, r, width, a0, a1):
        self.cx, self.cy, self.r, self.half, self.a0, self.a1 = cx, cy, r, width / 2.0, a0, a1

    def box(self):
        reach = self.r + self.half
        return self.cx - reach, self.cy - reach, self.cx + reach, self.cy + reach

    def holds(self, x, y):
        dist = math.hypot(x - self.cx, y - self.cy)
        if abs(dist - self.r) > self.half:
            return False
        angle = math.degrees(math.atan2(y - self.cy, x - self.cx)) % 360.0
        span = (self.a1 - self.a0) % 360.0
        return (angle - self.a0) % 360.0 <= span


class Scaled:
    """A shape shrunk or grown by the factor k around the point (cx, cy)."""

    def __init__(self, shape, cx, cy, k):
        self.shape, self.cx, self.cy, self.k = shape, cx, cy, k

    def box(self):
        x0, y0, x1, y1 = self.shape.box()
        k, cx, cy = self.k, self.cx, self.cy
        return cx + (x0 - cx) * k, cy + (y0 - cy) * k, cx + (x1 - cx) * k, cy + (y1 - cy) * k

    def holds(self, x, y):
        return self.shape.holds(self.cx + (x - self.cx) / self.k, self.cy + (y - self.cy) / self.k)


class Minus:
    def __init__(self, shape, hole):
        self.shape, self.hole = shape, hole

    def box(self):
        return self.shape.box()

    def holds(self, x, y):
        return self.shape.holds(x, y) and not self.hole.holds(x, y)


# ---- A canvas that paints shapes with coverage-weighted blending ----

class Canvas:
    def __init__(self, width, height, background, unit_scale=1.0, offset=(0.0, 0.0)):
        self.width, self.height = width, height
        self.pixels = [[list(background) for _ in range(width)] for _ in range(height)]
        self.alpha = [[0.0] * width for _ in range(height)]
        self.scale, self.offset = unit_scale, offset

    def fill_rows(self, colour_of_row):
        for y in range(self.height):
            colour = colour_of_row(y)
            for x in range(self.width):
                self.pixels[y][x] = list(colour)

    def paint(self, shape, colour, opacity=1.0):
        x0, y0, x1, y1 = shape.box()
        s, (ox, oy) = self.scale, self.offset
        left = max(0, int(math.floor(x0 * s + ox)))
        top = max(0, int(math.floor(y0 * s + oy)))
        right = min(self.width, int(math.ceil(x1 * s + ox)) + 1)
        bottom = min(self.height, int(math.ceil(y1 * s + oy)) + 1)
        step = 1.0 / SAMPLES
        for py in range(top, bottom):
            for px in range(left, right):
                hits = 0
                for sy in range(SAMPLES):
                    uy = (py + (sy + 0.5) * step - oy) / s
                    for sx in range(SAMPLES):
                        ux = (px + (sx + 0.5) * step - ox) / s
                        if shape.holds(ux, uy):
                            hits += 1
                if hits:
                    a = opacity * hits / (SAMPLES * SAMPLES)
                    pixel = self.pixels[py][px]
                    for i in range(3):
                        pixel[i] = pixel[i] * (1.0 - a) + colour[i] * a
                    self.alpha[py][px] += a * (1.0 - self.alpha[py][px])

    def rgb(self):
        return [[tuple(int(round(c)) for c in pixel) for pixel in row] for row in self.pixels]

    def masked_rgb(self, transparent, threshold):
        """Pixels that the glyphs cover less than the threshold become the transparent colour."""
        rows = self.rgb()
        for y in range(self.height):
            for x in range(self.width):
                if self.alpha[y][x] < threshold:
                    rows[y][x] = transparent
        return rows


def blend(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# ---- BMP files ----

def _bmp_header(width, height, bits, palette_entries, image_size):
    offset = 14 + 40 + 4 * palette_entries
    file_header = struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 2835, 2835,
                       palette_entries, 0)
    return file_header + info


def write_bmp24(path, rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(rows):  # bottom-up, as a positive height says
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        body += line + bytes(stride - len(line))
    _write(path, _bmp_header(width, height, 24, 0, len(body)) + body)


def write_bmp8(path, rows):
    """An 8-bit bitmap with a colour table: the form whose light grey a tool bar maps."""
    height, width = len(rows), len(rows[0])
    colours = sorted({pixel for row in rows for pixel in row})
    if len(colours) > 256:
        raise ValueError(f"{path}: {len(colours)} colours do not fit a colour table")
    index = {colour: i for i, colour in enumerate(colours)}
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    stride = (width + 3) & ~3
    body = bytearray()
    for row in reversed(rows):
        line = bytes(index[pixel] for pixel in row)
        body += line + bytes(stride - len(line))
    _write(path, _bmp_header(width, height, 8, len(colours), len(body)) + table + body)


def _write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# ---- Frame: title bar, body shade, caption buttons ----

def title_row(y):
    return blend(TITLE_TOP, TITLE_BOTTOM, y / (TITLE_HEIGHT - 1))


def title_canvas(width):
    canvas = Canvas(width, TITLE_HEIGHT, TITLE_TOP)
    canvas.fill_rows(title_row)
    return canvas


def draw_title(path):
    canvas = title_canvas(TITLE_WIDTH)
    # The program's mark at the left end: a light tile holding a phone with two sync arrows.
    canvas.paint(RoundRect(9, 6, 27, 24, 4), (74, 142, 226))
    canvas.paint(RoundRect(14.5, 8.5, 21.5, 21.5, 1.5), PAPER)
    canvas.paint(RoundRect(15.8, 10.3, 20.2, 18.2, 0.5), (74, 142, 226))
    canvas.paint(Ellipse(18, 19.9, 0.8), (74, 142, 226))
    write_bmp24(path, canvas.rgb())


def draw_body_shade(path):
    canvas = Canvas(TITLE_WIDTH, BODY_SHADE_HEIGHT, BODY)
    canvas.fill_rows(lambda y: blend(BODY_SHADE, BODY, ((y + 1) / BODY_SHADE_HEIGHT) ** 0.7))
    write_bmp24(path, canvas.rgb())


def caption_glyph(canvas, kind, colour):
    """Glyphs of 1-pixel lines on whole pixels, so they stay crisp."""
    cx, cy = CAPTION_BUTTON[0] // 2, CAPTION_BUTTON[1] // 2

    def outline(x0, y0, size):
        return Minus(RoundRect(x0, y0, x0 + size, y0 + size),
                     RoundRect(x0 + 1, y0 + 1, x0 + size - 1, y0 + size - 1))

    if kind == "Min":
        canvas.paint(RoundRect(cx - 5, cy + 4, cx + 5, cy + 5), colour)
    elif kind == "Max":
        canvas.paint(outline(cx - 5, cy - 5, 10), colour)
    elif kind == "Restore":
        canvas.paint(Minus(outline(cx - 3, cy - 5, 8), RoundRect(cx - 5, cy - 3, cx + 3, cy + 5)), colour)
        canvas.paint(outline(cx - 5, cy - 3, 8), colour)
    elif kind == "Close":
        canvas.paint(Stroke([(cx - 5, cy - 5), (cx + 5, cy + 5)], 1.4), colour)
        canvas.paint(Stroke([(cx + 5, cy - 5), (cx - 5, cy + 5)], 1.4), colour)


def draw_caption_button(path, kind, state):
    canvas = title_canvas(CAPTION_BUTTON[0])
    background = title_row
    if state == "Hover":
        if kind == "Close":
            background = lambda y: CLOSE_HOVER
        else:
            background = lambda y: blend(title_row(y), (255, 255, 255), 0.18)
        canvas.fill_rows(background)
    glyph = {"Hover": (255, 255, 255), "Disabled": CAPTION_GLYPH_DISABLED}.get(state, CAPTION_GLYPH)
    caption_glyph(canvas, kind, glyph)
    write_bmp24(path, canvas.rgb())


# ---- Glyph pieces in the 24-unit grid ----

def arrow(c, x0, y0, x1, y1, colour, width=3.0, head=7.0):
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    bx, by = x1 - ux * head * 0.85, y1 - uy * head * 0.85
    c.paint(Stroke([(x0, y0), (bx, by)], width), colour)
    half = head / 2.0
    c.paint(Polygon([(x1, y1), (bx - uy * half, by + ux * half), (bx + uy * half, by - ux * half)]),
            colour)


def phone(c, x, y, w=10.0, h=19.0, screen=SCREEN):
    c.paint(RoundRect(x, y, x + w, y + h, 2.2), SLATE)
    c.paint(RoundRect(x + 1.3, y + 2.4, x + w - 1.3, y + h - 4.2, 0.6), screen)
    c.paint(Ellipse(x + w / 2.0, y + h - 2.1, 1.0), SLATE_LIGHT)
    return x + 1.3, y + 2.4, x + w - 1.3, y + h - 4.2


def document(c, x, y, w=13.0, h=18.0):
    fold = 4.0
    outline = [(x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h)]
    c.paint(Polygon(outline), SLATE)
    inset = 1.2
    c.paint(Polygon([(x + inset, y + inset), (x + w - fold - 0.5, y + inset),
                     (x + w - inset, y + fold + 0.5), (x + w - inset, y + h - inset),
                     (x + inset, y + h - inset)]), PAPER)
    c.paint(Polygon([(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)]), SLATE_LIGHT)
    return x + inset, y + fold + 0.5, x + w - inset, y + h - inset


class ScaledPainter:
    """Paints on a canvas with every shape scaled around one point."""

    def __init__(self, canvas, cx, cy, k):
        self.canvas, self.cx, self.cy, self.k = canvas, cx, cy, k

    def paint(self, shape, colour, opacity=1.0):
        self.canvas.paint(Scaled(shape, self.cx, self.cy, self.k), colour, opacity)


def badge(canvas, kind, box, k=1.0):
    """The data kind's sign inside a screen or page area, scaled by k; none on the plain look."""
    if kind is None or canvas.scale < 0.9:
        return
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    c = ScaledPainter(canvas, cx, cy, k)
    if kind == "contact":
        c.paint(Ellipse(cx, cy - 1.6, 1.7), BLUE_DARK)
        c.paint(Minus(Ellipse(cx, cy + 3.4, 3.2, 2.6), RoundRect(cx - 4, cy + 3.4, cx + 4, cy + 7)),
                BLUE_DARK)
    elif kind == "message":
        c.paint(RoundRect(cx - 3.2, cy - 2.8, cx + 3.2, cy + 1.8, 1.0), BLUE)
        c.paint(Polygon([(cx - 2.0, cy + 1.2), (cx - 2.4, cy + 3.8), (cx + 0.6, cy + 1.2)]), BLUE)
    elif kind == "calendar":
        c.paint(RoundRect(cx - 3.4, cy - 3.2, cx + 3.4, cy + 3.4, 0.6), BLUE_DARK)
        c.paint(RoundRect(cx - 2.4, cy - 1.2, cx + 2.4, cy + 2.4), PAPER)
        for gx in (-1.4, 0.4):
            for gy in (-0.4, 1.2):
                c.paint(RoundRect(cx + gx, cy + gy, cx + gx + 1.0, cy + gy + 0.8), BLUE)
    elif kind == "todo":
        c.paint(Stroke([(cx - 2.8, cy + 0.2), (cx - 0.8, cy + 2.2), (cx + 3.0, cy - 2.4)], 1.5),
                GREEN)
    elif kind == "note":
        for i, width in enumerate((5.6, 5.6, 3.6)):
            top = cy - 2.6 + i * 2.2
            c.paint(RoundRect(cx - 2.8, top, cx - 2.8 + width, top + 1.0), SLATE_LIGHT)
    elif kind == "calls":
        c.paint(Minus(Ellipse(cx, cy, 3.2), Ellipse(cx, cy, 2.1)), BLUE_DARK)
        c.paint(Stroke([(cx, cy - 1.6), (cx, cy), (cx + 1.3, cy + 0.9)], 0.9), BLUE_DARK)


def read_glyph(c, kind):
    badge(c, kind, phone(c, 13, 2.5), 0.8)
    arrow(c, 12.5, 12, 1.5, 12, GREEN)


def write_glyph(c, kind):
    badge(c, kind, phone(c, 13, 2.5), 0.8)
    arrow(c, 1.0, 12, 12.5, 12, BLUE)


def export_glyph(c, kind):
    badge(c, kind, document(c, 10, 3))
    arrow(c, 0.5, 14.5, 11.5, 14.5, BLUE)


def import_glyph(c, kind):
    badge(c, kind, document(c, 10, 3))
    arrow(c, 11.0, 14.5, 0.5, 14.5, GREEN)


def sync_glyph(c, kind):
    cx, cy, r = 12.0, 12.0, 8.2
    c.paint(Arc(cx, cy, r, 2.6, 200, 320), BLUE)
    c.paint(Arc(cx, cy, r, 2.6, 20, 140), BLUE)
    tip = lambda a: (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
    for angle in (335, 155):
        x, y = tip(angle)
        tx, ty = -math.sin(math.radians(angle)), math.cos(math.radians(angle))
        nx, ny = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        c.paint(Polygon([(x + tx * 3.2, y + ty * 3.2), (x - nx * 3.4 - tx * 1.2, y - ny * 3.4 - ty * 1.2),
                         (x + nx * 3.4 - tx * 1.2, y + ny * 3.4 - ty * 1.2)]), BLUE)
    badge(c, kind, (cx - 4, cy - 4, cx + 4, cy + 4))


def send_glyph(c, kind=None):
    c.paint(Polygon([(1.5, 11.5), (22.5, 2.5), (15.5, 21.5), (11.0, 14.0)]), BLUE)
    c.paint(Polygon([(11.0, 14.0), (22.5, 2.5), (12.6, 19.0)]), BLUE_DARK)
    c.paint(Stroke([(11.2, 13.8), (22.0, 3.0)], 0.8), (150, 196, 246))


# Each strip holds the images of its tool bar's buttons in button order (separators have none).
TOOLBARS = {
    "PhoneBook": [(read_glyph, "contact"), (write_glyph, "contact"), (export_glyph, "contact"),
                  (import_glyph, "contact"), (sync_glyph, "contact")],
    "Sms": [(read_glyph, "message"), (write_glyph, "message"), (export_glyph, "message"),
            (import_glyph, "message"), (send_glyph, None)],
    "CallHistory": [(read_glyph, "calls"), (write_glyph, "calls"), (export_glyph, "calls"),
                    (import_glyph, "calls")],
    "Calendar": [(read_glyph, "calendar"), (write_glyph, "calendar"), (export_glyph, "calendar"),
                 (import_glyph, "calendar"), (sync_glyph, "calendar")],
    "ToDo": [(read_glyph, "todo"), (write_glyph, "todo"), (export_glyph, "todo"),
             (import_glyph, "todo")],
    "Notepad": [(read_glyph, "note"), (write_glyph, "note"), (export_glyph, "note"),
                (import_glyph, "note")],
    "SmsSender": [(send_glyph, None)],
}


def render_strip(glyphs, image_w, image_h, background, transparent, threshold):
    scale = min(image_w, image_h) / 24.0
    rows = [[] for _ in range(image_h)]
    for draw, kind in glyphs:
        offset = ((image_w - 24 * scale) // 2, (image_h - 24 * scale) // 2)
        canvas = Canvas(image_w, image_h, background, scale, offset)
        draw(canvas, kind)
        for y, row in enumerate(canvas.masked_rgb(transparent, threshold)):
            rows[y].extend(row)
    return rows


def quantised(rows, step):
    return [[tuple(min(255, int(round(c / step)) * step) if c not in (0, 255) else c
                   for c in pixel) if pixel != PLAIN_TRANSPARENT else pixel
             for pixel in row] for row in rows]


def draw_toolbars():
    for name, glyphs in TOOLBARS.items():
        themed = render_strip(glyphs, THEME_IMAGE, THEME_IMAGE, TOOLBAR_BACK, MAGENTA, 0.3)
        write_bmp24(os.path.join(THEME_FILES, "ToolBars", name + ".bmp"), themed)
        plain = render_strip(glyphs, PLAIN_IMAGE[0], PLAIN_IMAGE[1], PLAIN_FACE,
                             PLAIN_TRANSPARENT, 0.45)
        step = 1
        while len({p for row in quantised(plain, step) for p in row}) > 256:
            step *= 2
        write_bmp8(os.path.join(PLAIN_TOOLBAR_DIR, "ToolBar" + name + ".bmp"), quantised(plain, step))


# ---- Storage and box icons of the editor pages, opaque on the page's body colour ----

def numeral(c, digit, x, y):
    """A digit 3.6 units wide and 5.6 high with its top-left corner at (x, y)."""
    if digit == 1:
        c.paint(Stroke([(x + 0.6, y + 1.4), (x + 2.2, y), (x + 2.2, y + 5.6)], 1.4), BLUE_DARK)
    else:
        c.paint(Arc(x + 1.8, y + 1.8, 1.6, 1.4, 190, 40), BLUE_DARK)
        c.paint(Stroke([(x + 3.1, y + 2.8), (x + 0.2, y + 5.6), (x + 3.6, y + 5.6)], 1.4), BLUE_DARK)


def sim_card(c, digit):
    outline = Polygon([(5, 2), (13.5, 2), (17, 5.5), (17, 20), (5, 20)])
    c.paint(outline, SLATE)
    c.paint(Polygon([(6.2, 3.2), (13, 3.2), (15.8, 6), (15.8, 18.8), (6.2, 18.8)]), PAPER)
    c.paint(RoundRect(7.6, 11.4, 14.4, 17.4, 1.0), GOLD)
    c.paint(Stroke([(7.8, 14.4), (14.2, 14.4)], 0.6), GOLD_DARK)
    c.paint(Stroke([(11.0, 11.6), (11.0, 17.2)], 0.6), GOLD_DARK)
    numeral(c, digit, 8.4, 4.6)


def tray(c, colour):
    c.paint(Stroke([(3, 12.5), (3, 19), (19, 19), (19, 12.5)], 1.8), SLATE)
    c.paint(Stroke([(7, 14.5), (15, 14.5)], 1.4), colour)


ICONS = {
    "Phone": lambda c: phone(c, 6, 1.5, 10.0, 19.0, (120, 176, 240)),
    "Sim1": lambda c: sim_card(c, 1),
    "Sim2": lambda c: sim_card(c, 2),
    "Inbox": lambda c: (tray(c, GREEN), arrow(c, 11, 2.5, 11, 12.5, GREEN, 2.6, 6.5)),
    "SentBox": lambda c: (tray(c, BLUE), arrow(c, 11, 12.5, 11, 1.5, BLUE, 2.6, 6.5)),
    "DraftBox": lambda c: (document(c, 3, 2, 12, 17),
                           c.paint(Stroke([(9, 16), (18.5, 6.5)], 3.0), ORANGE),
                           c.paint(Polygon([(7.2, 18.0), (7.9, 14.9), (10.3, 17.3)]), SLATE)),
}


def draw_icons():
    for name, draw in ICONS.items():
        canvas = Canvas(ICON_SIZE, ICON_SIZE, BODY)
        draw(canvas)
        write_bmp24(os.path.join(THEME_FILES, "Icons", name + ".bmp"), canvas.rgb())


def main():
    frame = os.path.join(THEME_FILES, "Frame")
    draw_title(os.path.join(frame, "Title.bmp"))
    draw_body_shade(os.path.join(frame, "BodyShade.bmp"))
    for kind in ("Min", "Max", "Restore", "Close"):
        for state in ("", "Hover", "Disabled"):
            draw_caption_button(os.path.join(frame, kind + state + ".bmp"), kind, state)
    draw_icons()
    draw_toolbars()


if __name__ == "__main__":
    main()
