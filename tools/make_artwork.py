#!/usr/bin/env python3
"""Draws the program's pictures into res/: the icon, the About box logo and
side picture, the six character portraits and the desktop icons.

Everything is drawn here from simple shapes (ellipses, polygons, strokes) on
a supersampled canvas and box-filtered down, so edges come out smooth at the
small sizes the dialogs use. Only the logo's lettering comes from outside:
ImageMagick's `convert` rasterises it in a DejaVu font. Python's standard
library does the rest, including the BMP, ICO and PNG files.

Run by hand when the artwork changes; the outputs are committed.

    python3 tools/make_artwork.py [--out DIR] [--preview DIR]

--preview also writes enlarged PNG copies of every picture for inspection.
"""

import argparse
import math
import shutil
import struct
import subprocess
import zlib
from pathlib import Path

# ---------------------------------------------------------------------------
# Rasteriser
# ---------------------------------------------------------------------------


def hexrgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


class Shape:
    """A region: the union of groups, each group a set of polygons combined
    by the even-odd rule (so a group of two nested circles is a ring)."""

    def __init__(self, groups):
        self.groups = groups

    def __or__(self, other):
        return Shape(self.groups + other.groups)

    def spans(self, ss, width, height):
        """Sample spans per sample row: {row: [(x0, x1), ...]}, x1 exclusive."""
        result = {}
        for group in self.groups:
            edges = []
            for poly in group:
                n = len(poly)
                for i in range(n):
                    (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
                    if y0 != y1:
                        edges.append((x0 * ss, y0 * ss, x1 * ss, y1 * ss))
            if not edges:
                continue
            ymin = min(min(e[1], e[3]) for e in edges)
            ymax = max(max(e[1], e[3]) for e in edges)
            r0 = max(0, math.ceil(ymin - 0.5))
            r1 = min(height - 1, math.floor(ymax - 0.5))
            for r in range(r0, r1 + 1):
                yc = r + 0.5
                xs = []
                for x0, y0, x1, y1 in edges:
                    if (y0 <= yc < y1) or (y1 <= yc < y0):
                        xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
                if len(xs) < 2:
                    continue
                xs.sort()
                row = result.setdefault(r, [])
                for i in range(0, len(xs) - 1, 2):
                    a = max(0, math.ceil(xs[i] - 0.5))
                    b = min(width, math.ceil(xs[i + 1] - 0.5))
                    if b > a:
                        row.append((a, b))
        for r, row in result.items():
            result[r] = merge(row)
        return result


def merge(intervals):
    intervals.sort()
    out = []
    for a, b in intervals:
        if out and a <= out[-1][1]:
            if b > out[-1][1]:
                out[-1] = (out[-1][0], b)
        else:
            out.append((a, b))
    return out


def intersect(a, b):
    out = []
    i = j = 0
    while i < len(a) and j < len(b):
        lo = max(a[i][0], b[j][0])
        hi = min(a[i][1], b[j][1])
        if hi > lo:
            out.append((lo, hi))
        if a[i][1] < b[j][1]:
            i += 1
        else:
            j += 1
    return out


def subtract(a, b):
    out = []
    for lo, hi in a:
        cur = lo
        for blo, bhi in b:
            if bhi <= cur or blo >= hi:
                continue
            if blo > cur:
                out.append((cur, blo))
            cur = max(cur, bhi)
        if cur < hi:
            out.append((cur, hi))
    return out


class Canvas:
    """RGBA canvas of w x h pixels, drawn at ss x ss samples per pixel."""

    def __init__(self, w, h, ss):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        self.rows = [bytearray(self.W * 4) for _ in range(self.H)]

    def fill(self, shape, colour, alpha=1.0, clip=None, cut=None):
        """Fills `shape` (within `clip`, outside `cut`). `colour` is an RGB
        tuple or a function of the pixel position (x, y) returning one."""
        spans = shape.spans(self.ss, self.W, self.H)
        clip_spans = clip.spans(self.ss, self.W, self.H) if clip is not None else None
        cut_spans = cut.spans(self.ss, self.W, self.H) if cut is not None else None
        flat = not callable(colour)
        if flat:
            px = bytes(colour) + b"\xff"
        for r, row in spans.items():
            if clip_spans is not None:
                row = intersect(row, clip_spans.get(r, []))
            if cut_spans is not None and r in cut_spans:
                row = subtract(row, cut_spans[r])
            line = self.rows[r]
            for a, b in row:
                if flat and alpha >= 1.0:
                    line[a * 4:b * 4] = px * (b - a)
                    continue
                y = (r + 0.5) / self.ss
                for i in range(a, b):
                    c = colour if flat else colour((i + 0.5) / self.ss, y)
                    self._blend(line, i * 4, c, alpha)

    @staticmethod
    def _blend(line, k, c, alpha):
        da = line[k + 3] / 255.0
        oa = alpha + da * (1 - alpha)
        if oa <= 0:
            return
        for ch in range(3):
            line[k + ch] = round((c[ch] * alpha + line[k + ch] * da * (1 - alpha)) / oa)
        line[k + 3] = round(oa * 255)

    def resolve(self):
        """Box-filters the samples down: rows of (r, g, b, a) floats 0..255."""
        ss = self.ss
        n = ss * ss
        out = []
        for y in range(self.h):
            src = self.rows[y * ss:(y + 1) * ss]
            row = []
            for x in range(self.w):
                sr = sg = sb = sa = 0
                for line in src:
                    seg = line[x * ss * 4:(x + 1) * ss * 4]
                    for k in range(0, len(seg), 4):
                        a = seg[k + 3]
                        sr += seg[k] * a
                        sg += seg[k + 1] * a
                        sb += seg[k + 2] * a
                        sa += a
                if sa:
                    row.append((sr / sa, sg / sa, sb / sa, sa / n))
                else:
                    row.append((0.0, 0.0, 0.0, 0.0))
            out.append(row)
        return out


class Pen:
    """Builds shapes in a design space mapped onto the canvas by an offset
    and a scale, so one drawing serves several sizes and placements."""

    def __init__(self, ox=0.0, oy=0.0, s=1.0):
        self.ox, self.oy, self.s = ox, oy, s

    def pt(self, x, y):
        return (self.ox + x * self.s, self.oy + y * self.s)

    def poly(self, pts):
        return Shape([[[self.pt(x, y) for x, y in pts]]])

    def rect(self, x0, y0, x1, y1):
        return self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])

    def _ellipse_pts(self, cx, cy, rx, ry, angle=0.0, n=None):
        if n is None:
            n = max(24, int(8 * math.sqrt(max(rx, ry) * self.s)) * 4)
        ca, sa = math.cos(angle), math.sin(angle)
        pts = []
        for i in range(n):
            t = 2 * math.pi * i / n
            x, y = rx * math.cos(t), ry * math.sin(t)
            pts.append(self.pt(cx + x * ca - y * sa, cy + x * sa + y * ca))
        return pts

    def ellipse(self, cx, cy, rx, ry=None, angle=0.0):
        return Shape([[self._ellipse_pts(cx, cy, rx, rx if ry is None else ry, angle)]])

    def circle(self, cx, cy, r):
        return self.ellipse(cx, cy, r, r)

    def ring(self, cx, cy, r, width):
        return Shape([[self._ellipse_pts(cx, cy, r + width / 2, r + width / 2),
                       self._ellipse_pts(cx, cy, r - width / 2, r - width / 2)]])

    def rrect(self, x0, y0, x1, y1, rad):
        pts = []
        corners = [(x1 - rad, y0 + rad, -90), (x1 - rad, y1 - rad, 0), (x0 + rad, y1 - rad, 90), (x0 + rad, y0 + rad, 180)]
        for cx, cy, start in corners:
            for k in range(9):
                t = math.radians(start + 90 * k / 8)
                pts.append((cx + rad * math.cos(t), cy + rad * math.sin(t)))
        return self.poly(pts)

    def stroke(self, pts, width, closed=False):
        """A polyline of the given width with round joins and caps."""
        hw = width / 2
        groups = []
        seq = list(pts) + ([pts[0]] if closed else [])
        for (x0, y0), (x1, y1) in zip(seq, seq[1:]):
            dx, dy = x1 - x0, y1 - y0
            d = math.hypot(dx, dy) or 1.0
            nx, ny = -dy / d * hw, dx / d * hw
            groups.append([[self.pt(x0 + nx, y0 + ny), self.pt(x1 + nx, y1 + ny),
                            self.pt(x1 - nx, y1 - ny), self.pt(x0 - nx, y0 - ny)]])
        for x, y in seq:
            groups.append([self._ellipse_pts(x, y, hw, hw, n=16)])
        return Shape(groups)

    def arc_pts(self, cx, cy, rx, ry, a0, a1, n=16):
        return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
                 cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]

    def curve(self, p0, p1, p2, n=16):
        """Points of a quadratic Bezier curve (design space)."""
        return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
                 (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
                for t in (k / n for k in range(n + 1))]


def vgradient(top, bottom, y0, y1):
    def colour(_x, y):
        t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return mix(top, bottom, t)
    return colour


def radial(inner, outer, cx, cy, r):
    def colour(x, y):
        t = min(1.0, math.hypot(x - cx, y - cy) / r)
        return mix(inner, outer, t)
    return colour


# ---------------------------------------------------------------------------
# File formats
# ---------------------------------------------------------------------------


def flatten(pixels, background=(255, 255, 255)):
    """Opaque RGB rows: composites any transparency over `background`."""
    out = []
    for row in pixels:
        out.append([tuple(round(c[i] * c[3] / 255 + background[i] * (1 - c[3] / 255)) for i in range(3))
                    for c in row])
    return out


def bmp24(rgb_rows):
    h = len(rgb_rows)
    w = len(rgb_rows[0])
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rgb_rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)) + header + bytes(data)


def png(pixels, scale=1):
    """RGBA PNG; `scale` enlarges by pixel repetition (for previews)."""
    h = len(pixels) * scale
    w = len(pixels[0]) * scale
    raw = bytearray()
    for row in pixels:
        line = bytearray(b"\0")
        for c in row:
            px = bytes(max(0, min(255, round(v))) for v in c)
            line += px * scale
        for _ in range(scale):
            raw += line

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def rgb_to_rgba(rgb_rows):
    return [[(r, g, b, 255) for r, g, b in row] for row in rgb_rows]


def nearest(palette, c):
    best, best_d = 0, None
    for i, p in enumerate(palette):
        # Weighted distance: the eye is most sensitive to green.
        d = 2 * (p[0] - c[0]) ** 2 + 4 * (p[1] - c[1]) ** 2 + 3 * (p[2] - c[2]) ** 2
        if best_d is None or d < best_d:
            best, best_d = i, d
    return best


def quantise(pixels, palette):
    """Palette indices per pixel, or None where the pixel is transparent."""
    return [[nearest(palette, c) if c[3] >= 128 else None for c in row] for row in pixels]


def ico_image_4bpp(indexed, palette):
    h = len(indexed)
    w = len(indexed[0])
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    xor_stride = ((w * 4 + 31) // 32) * 4
    and_stride = ((w + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(indexed):
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, idx in enumerate(row):
            if idx is None:
                idx = 0  # transparent pixels are black in the colour image
                bits[x // 8] |= 0x80 >> (x % 8)
            line[x // 2] |= idx << (4 if x % 2 == 0 else 0)
        xor += line
        mask += bits
    return header + pal + bytes(xor) + bytes(mask)


def ico(images):
    """An icon file of (indexed rows, palette) images, 16 colours each."""
    blobs = [ico_image_4bpp(ix, pal) for ix, pal in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (ix, _), blob in zip(images, blobs):
        w, h = len(ix[0]), len(ix)
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def indexed_to_rgba(indexed, palette):
    return [[(0, 0, 0, 0) if i is None else palette[i] + (255,) for i in row] for row in indexed]


# ---------------------------------------------------------------------------
# Characters. Each is drawn in a 40 x 40 design space: head centred near
# (20, 19), shoulders from y = 31 down. The body reaches well below 40 so
# the group picture can show more of it.
# ---------------------------------------------------------------------------

OUTLINE = hexrgb("#3a2418")
EYE_WHITE = hexrgb("#fbfbf8")


def body(cv, p, colour, shade, neck, neck_shade):
    cv.fill(p.rect(16.6, 24, 23.4, 34), neck)
    cv.fill(p.ellipse(20, 31.2, 3.6, 1.6), neck_shade)  # shadow under the chin
    torso = p.ellipse(20, 42, 17.5, 10.5) | p.rect(2.5, 42, 37.5, 120)
    cv.fill(torso, vgradient(colour, shade, p.oy + 31 * p.s, p.oy + 46 * p.s))


def head(cv, p, skin, shade, cx=20, cy=19, rx=9.2, ry=11, ears=True):
    if ears:
        for ex in (cx - rx + 0.2, cx + rx - 0.2):
            cv.fill(p.ellipse(ex, cy + 1.2, 1.9, 2.8), shade)
            cv.fill(p.ellipse(ex, cy + 1.2, 1.1, 1.8), mix(shade, skin, 0.5))
    cv.fill(p.ellipse(cx, cy, rx, ry), radial(skin, mix(skin, shade, 0.65),
                                               p.ox + (cx - 1.5) * p.s, p.oy + (cy - 2) * p.s, rx * 1.25 * p.s))


def eyes(cv, p, iris, y=19.3, dx=3.8, cx=20, brow=None, brow_w=0.9, brow_lift=3.0, brow_tilt=0.0, lashes=False,
         white_rx=1.85, whites=True):
    for side in (-1, 1):
        ex = cx + side * dx
        if whites:
            cv.fill(p.ellipse(ex, y, white_rx, 1.3), EYE_WHITE)
            cv.fill(p.circle(ex, y + 0.05, 1.08), iris)
            cv.fill(p.circle(ex, y + 0.05, 0.52), hexrgb("#15100c"))
        else:  # dark almond eyes read better than whites on a dark face
            cv.fill(p.ellipse(ex, y, white_rx, 1.05), iris)
        cv.fill(p.circle(ex + 0.35, y - 0.35, 0.28), (255, 255, 255))
        if lashes:
            cv.fill(p.stroke(p.arc_pts(ex, y, 1.95, 1.35, 190, 350, 10), 0.5), hexrgb("#2a1a12"))
        if brow is not None:
            by = y - brow_lift
            inner, outer = ex - side * 1.6, ex + side * 1.9
            cv.fill(p.stroke(p.curve((inner, by + side * 0 + brow_tilt), (ex, by - 0.7), (outer, by + 0.4)), brow_w),
                    brow)


def nose(cv, p, shade, y=22.6, cx=20, size=1.0):
    cv.fill(p.stroke([(cx + 0.2 * size, y - 2.6 * size), (cx + 0.9 * size, y), (cx - 0.3 * size, y + 0.35)], 0.6), shade)


def mouth(cv, p, colour, y=25.6, cx=20, w=2.6, smile=1.0, width=0.85):
    cv.fill(p.stroke(p.curve((cx - w, y), (cx, y + 1.6 * smile), (cx + w, y)), width), colour)


def cheeks(cv, p, colour, y=23.2, dx=5.6, cx=20):
    for side in (-1, 1):
        cv.fill(p.ellipse(cx + side * dx, y, 1.7, 1.1), colour, alpha=0.35)


def draw_hestra(cv, p):
    """Red hair gathered in a high bun, green blouse, green eyes."""
    hair, light, dark = hexrgb("#b5301a"), hexrgb("#e35b2e"), hexrgb("#7a1d0e")
    skin, shade = hexrgb("#f6d3b9"), hexrgb("#dfa88a")
    body(cv, p, hexrgb("#2f9a5e"), hexrgb("#1d6b40"), skin, shade)
    cv.fill(p.poly([(15.2, 32), (20, 38.5), (24.8, 32)]), skin)  # neckline
    cv.fill(p.ellipse(20, 17.5, 10.4, 10.8), dark)  # hair behind the head
    cv.fill(p.circle(20, 5.6, 5.4), radial(light, hair, p.ox + 18.5 * p.s, p.oy + 4 * p.s, 5.5 * p.s))
    cv.fill(p.stroke(p.arc_pts(20, 5.6, 3.6, 3.0, 200, 340, 12), 0.6), dark)
    cv.fill(p.stroke(p.arc_pts(20, 6.2, 2.2, 1.6, 190, 350, 10), 0.5), dark)
    head(cv, p, skin, shade)
    hairline = p.poly([(9, 22), (10.2, 15.5), (13.5, 12.2), (18.5, 11.3), (24, 12.3), (27.8, 14.2), (30.2, 18),
                       (31, 22), (31, 0), (9, 0)])
    cv.fill(p.ellipse(20, 18.4, 9.9, 11.3), radial(light, hair, p.ox + 16 * p.s, p.oy + 10 * p.s, 9 * p.s),
            clip=hairline)
    cv.fill(p.stroke(p.curve((12.5, 14.5), (16, 10.2), (22, 9.7)), 0.55), light)
    cv.fill(p.stroke(p.curve((25, 10.8), (28.2, 13), (29.2, 17)), 0.55), dark)
    eyes(cv, p, hexrgb("#3f9a4f"), brow=hexrgb("#8e2a16"), brow_w=0.7, lashes=True)
    nose(cv, p, shade)
    cheeks(cv, p, hexrgb("#f08080"))
    mouth(cv, p, hexrgb("#c2414f"), w=2.4, width=0.95)
    for side in (-1, 1):
        cv.fill(p.circle(20 + side * 9.1, 23.6, 0.9), hexrgb("#3fd07a"))  # earrings


def draw_limora(cv, p):
    """Long straight blonde hair with a fringe, pink top, blue eyes."""
    hair, light, dark = hexrgb("#eac35a"), hexrgb("#fbe7a0"), hexrgb("#b98f32")
    skin, shade = hexrgb("#fbe1cd"), hexrgb("#e9bd9e")
    body(cv, p, hexrgb("#dc4f92"), hexrgb("#a8326b"), skin, shade)
    back = p.ellipse(20, 16.8, 11.6, 11.4) | p.rrect(8.4, 16, 31.6, 39, 3.2)
    cv.fill(back, vgradient(hair, dark, p.oy + 10 * p.s, p.oy + 40 * p.s))
    cv.fill(p.rect(16.6, 24, 23.4, 33), skin)  # neck in front of the long hair
    cv.fill(p.ellipse(20, 31, 3.6, 1.6), shade)
    head(cv, p, skin, shade, ears=False)
    fringe = p.poly([(8, 15.6), (14, 15.1), (20, 15.7), (26, 15.1), (32, 15.6), (32, 0), (8, 0)])
    cv.fill(p.ellipse(20, 17.8, 10.2, 11.6), vgradient(light, hair, p.oy + 7 * p.s, p.oy + 16 * p.s), clip=fringe)
    for side in (-1, 1):  # locks framing the face
        x0 = 20 + side * 9.6
        cv.fill(p.poly([(x0 - side * 0.2, 12), (x0 - side * 2.3, 16), (x0 - side * 1.4, 27),
                        (x0 + side * 0.6, 34), (x0 + side * 1.6, 18)]), hair)
    for x in (15.5, 19.5, 23.5):
        cv.fill(p.stroke([(x, 9.5), (x - 0.4, 15)], 0.45), dark)
    eyes(cv, p, hexrgb("#3a7fdc"), brow=hexrgb("#b88c3a"), brow_w=0.6, lashes=True, brow_lift=2.9)
    nose(cv, p, shade)
    cheeks(cv, p, hexrgb("#f59aa6"))
    mouth(cv, p, hexrgb("#d8466a"), w=2.2, smile=1.2, width=0.95)


def draw_ivelle(cv, p):
    """A big round halo of dark curls, gold hoop earrings, purple top."""
    hair, light = hexrgb("#2b1a12"), hexrgb("#4b3022")
    skin, shade = hexrgb("#8e5a3a"), hexrgb("#6e4229")
    body(cv, p, hexrgb("#7d40aa"), hexrgb("#562b78"), skin, shade)
    cv.fill(p.circle(20, 15.5, 13.4), hair)
    for k in range(22):  # a bumpy outline of curls
        a = 2 * math.pi * k / 22
        cv.fill(p.circle(20 + 13.3 * math.cos(a), 15.5 + 13.3 * math.sin(a), 1.9), hair)
    for k in range(16):  # curls catching the light
        a = 2 * math.pi * (k + 0.5) / 16
        r = 11.2 if k % 2 else 8.6
        x, y = 20 + r * math.cos(a), 15.5 + r * math.sin(a)
        if y < 10.5 or abs(x - 20) > 9.8:
            cv.fill(p.stroke(p.arc_pts(x, y, 1.2, 1.2, 200, 340, 6), 0.55), light)
    head(cv, p, skin, shade, cy=19.6, rx=8.9, ry=10.6)
    hairline = p.poly([(9, 20), (11, 14), (15, 11.2), (20, 10.6), (25, 11.2), (29, 14), (31, 20), (31, 0), (9, 0)])
    cv.fill(p.ellipse(20, 19.4, 9.6, 11.2), hair, clip=hairline)
    for side in (-1, 1):
        cv.fill(p.ring(20 + side * 9.4, 25.2, 2.1, 0.75), hexrgb("#f2c23c"))
    eyes(cv, p, hexrgb("#4a2810"), y=19.8, brow=hexrgb("#1c100a"), brow_w=0.75, lashes=True, white_rx=1.7, whites=False)
    nose(cv, p, hexrgb("#5a3420"), y=23)
    mouth(cv, p, hexrgb("#a8404a"), y=26.1, w=2.5, smile=1.3, width=1.05)


def draw_gorvin(cv, p):
    """Bald with a shiny crown, a bushy moustache and heavy brows, brown jacket."""
    skin, shade = hexrgb("#eeb894"), hexrgb("#d2916d")
    fringe = hexrgb("#8b7f72")
    body(cv, p, hexrgb("#7a5232"), hexrgb("#543620"), skin, shade)
    cv.fill(p.poly([(15.4, 31.5), (20, 37.5), (24.6, 31.5)]), hexrgb("#f4f1ea"))  # shirt
    cv.fill(p.poly([(19.1, 33.5), (20.9, 33.5), (21.5, 41), (20, 42.5), (18.5, 41)]), hexrgb("#b3262d"))  # tie
    head(cv, p, skin, shade, cy=18.6, rx=10.2, ry=11.4)
    cv.fill(p.ellipse(16.4, 10.8, 3.6, 1.9, angle=-0.35), (255, 255, 255), alpha=0.55)  # shine
    for side in (-1, 1):
        cv.fill(p.ellipse(20 + side * 9.6, 17.8, 1.6, 4.2), fringe)
    eyes(cv, p, hexrgb("#5a6e8c"), y=19.2, brow=hexrgb("#5c3d24"), brow_w=1.45, brow_lift=2.6)
    cv.fill(p.ellipse(20, 22.6, 1.7, 1.45), shade)  # round nose
    cv.fill(p.ellipse(19.6, 22.2, 0.7, 0.5), mix(skin, (255, 255, 255), 0.4))
    mouth(cv, p, hexrgb("#8a3a34"), y=27.2, w=1.8, smile=0.6, width=0.8)
    tash = hexrgb("#5a3520")
    cv.fill(p.poly([(13.2, 27.4), (15, 24.5), (18, 23.6), (20, 24.4), (22, 23.6), (25, 24.5), (26.8, 27.4),
                    (24.5, 26.4), (22, 26.1), (20, 25.4), (18, 26.1), (15.5, 26.4)]), tash)
    cv.fill(p.stroke([(16, 24.6), (18.5, 24.4)], 0.35), hexrgb("#7c5033"))


def draw_kelvane(cv, p):
    """Swept-back silver hair, round black spectacles, red bow tie."""
    hair, light, dark = hexrgb("#c3c7cf"), hexrgb("#f0f2f6"), hexrgb("#8f95a2")
    skin, shade = hexrgb("#e2ae88"), hexrgb("#c68c66")
    body(cv, p, hexrgb("#2f3d62"), hexrgb("#1d2742"), skin, shade)
    cv.fill(p.poly([(15.6, 31.5), (20, 36.5), (24.4, 31.5)]), hexrgb("#f4f4f2"))
    bow = hexrgb("#c4232c")
    cv.fill(p.poly([(20, 33.4), (16.6, 31.6), (16.6, 35.4)]), bow)
    cv.fill(p.poly([(20, 33.4), (23.4, 31.6), (23.4, 35.4)]), bow)
    cv.fill(p.circle(20, 33.4, 0.9), hexrgb("#8e141b"))
    head(cv, p, skin, shade, cy=19.2, rx=9.0, ry=10.9)
    hairline = p.poly([(9, 19), (10.4, 13.6), (14.6, 12.6), (20, 11.4), (26, 11.8), (29.6, 14.4), (31, 19),
                       (31, 0), (9, 0)])
    cv.fill(p.ellipse(20.4, 18, 9.9, 11.3) | p.ellipse(21.5, 9.6, 8.4, 4.2),
            vgradient(light, hair, p.oy + 6 * p.s, p.oy + 14 * p.s), clip=hairline | p.ellipse(21.5, 9.6, 8.4, 4.2))
    for k in range(3):  # combed strands sweeping back from a side parting
        y = 8.2 + k * 1.7
        cv.fill(p.stroke(p.curve((15.2, y + 2.6), (21, y - 1.2), (28.6, y + 1.8)), 0.6), dark)
    cv.fill(p.stroke([(14.6, 8.6), (13.6, 13.2)], 0.7), dark)
    eyes(cv, p, hexrgb("#6b8aa0"), y=19.4, brow=hexrgb("#9aa0ab"), brow_w=0.8, brow_lift=3.3)
    frame = hexrgb("#171717")
    for side in (-1, 1):
        cv.fill(p.ring(20 + side * 3.9, 19.5, 2.55, 0.7), frame)
        cv.fill(p.stroke([(20 + side * 6.45, 19.2), (20 + side * 8.9, 18.6)], 0.6), frame)
    cv.fill(p.stroke(p.curve((18.4, 19.1), (20, 18.2), (21.6, 19.1)), 0.6), frame)
    nose(cv, p, shade, y=23.2)
    mouth(cv, p, hexrgb("#9a4a40"), y=26.2, w=2.2, smile=0.7, width=0.8)


def draw_bastro(cv, p):
    """An orange knitted cap with a bobble, black sideburns, stubble, blue hoodie."""
    skin, shade = hexrgb("#c98c60"), hexrgb("#a86d45")
    cap, cap_dark, cap_light = hexrgb("#f07f22"), hexrgb("#c3580f"), hexrgb("#ffac5c")
    body(cv, p, hexrgb("#3f66a0"), hexrgb("#28457a"), skin, shade)
    cv.fill(p.poly([(13, 31.6), (20, 38), (27, 31.6), (24, 31), (20, 35), (16, 31)]), hexrgb("#2f5288"))  # hood rim
    for x in (18.2, 21.8):
        cv.fill(p.stroke([(x, 34), (x, 40.5)], 0.55), hexrgb("#f1f1f1"))
    head(cv, p, skin, shade, cy=19.6, rx=9.2, ry=10.8)
    hair = hexrgb("#1d1714")
    for side in (-1, 1):
        cv.fill(p.poly([(20 + side * 9.3, 14), (20 + side * 7.6, 14), (20 + side * 7.7, 22.6), (20 + side * 9.2, 21)]),
                hair)
    stubble = p.ellipse(20, 19.6, 9.2, 10.8)
    cv.fill(stubble, hexrgb("#3b2a20"), alpha=0.30, clip=p.rect(0, 23.2, 40, 40) | p.rect(0, 21.5, 13.2, 40)
            | p.rect(26.8, 21.5, 40, 40))
    cv.fill(p.ellipse(20, 13.2, 10.6, 9.6), vgradient(cap_light, cap, p.oy + 4 * p.s, p.oy + 12 * p.s),
            clip=p.rect(0, 0, 40, 14.2))
    cv.fill(p.rrect(9.1, 11.4, 30.9, 15.6, 1.6), cap_dark)
    for k in range(11):
        x = 10.3 + k * 1.95
        cv.fill(p.stroke([(x, 11.9), (x, 15.1)], 0.45), hexrgb("#a4460a"))
    cv.fill(p.circle(20, 3.6, 2.7), radial(hexrgb("#fff0da"), hexrgb("#f3b06a"), p.ox + 19 * p.s, p.oy + 2.6 * p.s,
                                           2.8 * p.s))
    eyes(cv, p, hexrgb("#4b2c16"), y=19.6, brow=hair, brow_w=1.15, brow_lift=2.7)
    nose(cv, p, shade, y=23.1)
    cv.fill(p.poly([(16.6, 25.8), (23.4, 25.8), (22.2, 27.6), (20, 28.2), (17.8, 27.6)]), hexrgb("#7a2e2a"))  # grin
    cv.fill(p.poly([(17.1, 25.9), (22.9, 25.9), (22.4, 26.6), (17.6, 26.6)]), (250, 250, 246))


CHARACTERS = {
    # name: (drawing, background top, background bottom)
    "hestra": (draw_hestra, "#f6e3a4", "#e3bd5c"),
    "limora": (draw_limora, "#a7e0dc", "#56aca7"),
    "ivelle": (draw_ivelle, "#fbcca4", "#ea8f5a"),
    "bastro": (draw_bastro, "#d6eeaa", "#93c452"),
    "kelvane": (draw_kelvane, "#d9cdf2", "#9d86d2"),
    "gorvin": (draw_gorvin, "#c3dcf6", "#7aa9e0"),
}


def portrait(name, ss=8):
    draw, top, bottom = CHARACTERS[name]
    cv = Canvas(40, 40, ss)
    p = Pen()
    cv.fill(p.rect(0, 0, 40, 40), vgradient(hexrgb(top), hexrgb(bottom), 0, 40))
    draw(cv, p)
    return cv.resolve()


# ---------------------------------------------------------------------------
# The emblem: an old television set showing lines of a script, with a
# magnifying glass searching them. Drawn in a 32 x 32 design space; `small`
# simplifies it for 16 pixels.
# ---------------------------------------------------------------------------

WOOD, WOOD_LIGHT, WOOD_DARK = hexrgb("#a5562b"), hexrgb("#d07b40"), hexrgb("#7a3d1c")
TV_OUTLINE = hexrgb("#3d1f0e")
SCREEN_DARK, SCREEN, SCREEN_LIGHT = hexrgb("#173a6e"), hexrgb("#2d63ac"), hexrgb("#8fc0ec")
SCRIPT = hexrgb("#eef4fb")
GOLD, GOLD_DARK = hexrgb("#f2b632"), hexrgb("#a8700f")
HANDLE = hexrgb("#2e2620")
METAL, METAL_LIGHT = hexrgb("#8d949c"), hexrgb("#d4d8dd")

ICON_PALETTE = [hexrgb("#000000"), TV_OUTLINE, WOOD, WOOD_LIGHT, SCREEN_DARK, SCREEN, SCREEN_LIGHT, SCRIPT, GOLD,
                GOLD_DARK, HANDLE, METAL, METAL_LIGHT, WOOD_DARK, hexrgb("#c6e2f7"), hexrgb("#ffffff")]


def draw_emblem(cv, p, small=False):
    o = 0.9 if small else 0.75  # outline width
    # Antennas.
    ant = [(16, 8), (10.5, 2.4)], [(16, 8), (22.5, 2.0)]
    # Below 48 pixels an outlined antenna is only a muddy line.
    outlined = p.s >= 1.5
    for line in ant:
        if outlined:
            cv.fill(p.stroke(line, 1.1 + 2 * o * 0.6), TV_OUTLINE)
    for line in ant:
        cv.fill(p.stroke(line, 1.1 if outlined else 1.3), METAL)
    if not small:
        for x, y in (ant[0][1], ant[1][1]):
            if outlined:
                cv.fill(p.circle(x, y, 1.45 + o * 0.6), TV_OUTLINE)
            cv.fill(p.circle(x, y, 1.45), METAL_LIGHT)
        for x0 in (5, 22.5):  # legs
            cv.fill(p.rect(x0 - o, 25, x0 + 2.6 + o, 29.6 + o), TV_OUTLINE)
            cv.fill(p.rect(x0, 25, x0 + 2.6, 29.6), WOOD_DARK)
    # Cabinet.
    y1 = 27.0 if not small else 28.5
    cv.fill(p.rrect(1.0 - o, 7.0 - o, 29.0 + o, y1 + o, 3.6 + o), TV_OUTLINE)
    cv.fill(p.rrect(1.0, 7.0, 29.0, y1, 3.6), vgradient(WOOD_LIGHT, WOOD, p.oy + 7 * p.s, p.oy + y1 * p.s))
    cv.fill(p.rect(1.0, y1 - 2.2, 29.0, y1), WOOD_DARK, clip=p.rrect(1.0, 7.0, 29.0, y1, 3.6))
    # Screen with lines of script.
    sx0, sy0, sx1, sy1 = 3.8, 9.8, 21.2, y1 - 3.6
    cv.fill(p.rrect(sx0 - o, sy0 - o, sx1 + o, sy1 + o, 2.8 + o), TV_OUTLINE)
    screen = p.rrect(sx0, sy0, sx1, sy1, 2.8)
    cv.fill(screen, radial(SCREEN, SCREEN_DARK, p.ox + 9 * p.s, p.oy + 13 * p.s, 13 * p.s))
    lines = [(6.2, 12.9, 17.8), (6.2, 16.0, 14.5), (6.2, 19.1, 18.6)] if not small else [(6.0, 13.2, 16.5),
                                                                                        (6.0, 17.6, 13.5)]
    for x0, y, x1 in lines:
        cv.fill(p.stroke([(x0, y), (x1, y)], 1.25 if not small else 1.8), SCRIPT, clip=screen)
    if not small:  # control knobs and speaker slots
        for y in (12.2, 17.0):
            cv.fill(p.circle(25.1, y, 1.9 + o * 0.7), TV_OUTLINE)
            cv.fill(p.circle(25.1, y, 1.9), METAL_LIGHT)
            cv.fill(p.stroke([(25.1, y - 1.3), (25.1, y)], 0.7), METAL)
    # Magnifying glass.
    cx, cy, r, w = (19.6, 18.8, 6.0, 2.2) if not small else (19.2, 18.2, 7.0, 3.0)
    hx0, hy0 = cx + (r + w / 2 - 0.6) * 0.7071, cy + (r + w / 2 - 0.6) * 0.7071
    handle_end = (30.0, 30.0) if not small else (30.2, 30.2)
    hw = 3.4 if not small else 4.2
    cv.fill(p.stroke([(hx0, hy0), handle_end], hw + 2 * o), TV_OUTLINE)
    cv.fill(p.stroke([(hx0, hy0), handle_end], hw), HANDLE)
    if not small:
        cv.fill(p.stroke([(hx0 + 0.5, hy0 - 0.2), (handle_end[0] - 0.6, handle_end[1] - 1.2)], 0.8),
                hexrgb("#5a4a3e"))
    lens = p.circle(cx, cy, r - w / 2 + 0.05)
    cv.fill(lens, hexrgb("#c6e2f7"))
    # Under the glass the script shows larger.
    big = [(cx - 2.8, cy - 1.5, cx + 2.6), (cx - 2.8, cy + 1.5, cx + 0.9)] if not small else [(cx - 4, cy, cx + 3)]
    for x0, y, x1 in big:
        cv.fill(p.stroke([(x0, y), (x1, y)], 1.9 if not small else 2.2), SCREEN, clip=lens)
    if not small:
        cv.fill(p.stroke(p.arc_pts(cx, cy, r - w / 2 - 1.2, r - w / 2 - 1.2, 200, 250, 8), 0.9), (255, 255, 255),
                clip=lens)
    cv.fill(p.ring(cx, cy, r, w + 2 * o), TV_OUTLINE)
    cv.fill(p.ring(cx, cy, r, w), radial(hexrgb("#ffd866"), GOLD, p.ox + (cx - 3) * p.s, p.oy + (cy - 3) * p.s,
                                         r * 1.6 * p.s))
    if not small:
        cv.fill(p.ring(cx, cy, r + w / 2 - 0.35, 0.5), GOLD_DARK, clip=p.rect(cx - 1, cy - 1, 40, 40))


# At 16 pixels shapes blur into each other, so the small icon is drawn pixel
# by pixel: the same set, two script lines fewer, and a 5-pixel glass.
ICON16 = [
    "..M.........M...",
    "...m.......m....",
    "....m.....m.....",
    ".....m...m......",
    ".OOOOOOOOOOOOOO.",
    "OlllllllllllllwO",
    "OlSSSSSSSSSlMlwO",
    "OlSttttttOOOllwO",
    "OlSsssssOgggOlwO",
    "OlSttttOgWccgOwO",
    "OlSssssOgsssgOwO",
    "OlSttttOgcccgOwO",
    "OlSSSSSSOgggOOwO",
    "OwwwwwwwwOOOOhhO",
    ".OOOOOOOOOOOOhhh",
    "..............hh",
]
ICON16_COLOURS = {"O": TV_OUTLINE, "l": WOOD_LIGHT, "w": WOOD, "d": WOOD_DARK, "S": SCREEN_DARK, "s": SCREEN,
                  "t": SCRIPT, "g": GOLD, "c": hexrgb("#c6e2f7"), "W": hexrgb("#ffffff"), "h": HANDLE, "m": METAL,
                  "M": METAL_LIGHT}


def emblem16():
    return [[(0, 0, 0, 0) if ch == "." else ICON16_COLOURS[ch] + (255,) for ch in row] for row in ICON16]


def emblem(size, ss=8, small=None):
    if small is None:
        small = size <= 16
    cv = Canvas(size, size, ss)
    draw_emblem(cv, Pen(0, 0, size / 32), small)
    return cv.resolve()


# ---------------------------------------------------------------------------
# About box pictures
# ---------------------------------------------------------------------------

FONT_DIR = Path("/usr/share/fonts/truetype/dejavu")


def text_mask(text, font, pointsize, width, height, x, y, kerning=0.0):
    """Coverage (0..1) of `text` drawn with its baseline at (x, y), from
    ImageMagick; rows of floats."""
    convert = shutil.which("convert")
    if convert is None:
        raise SystemExit("ImageMagick's convert is needed for the logo's lettering")
    cmd = [convert, "-size", "%dx%d" % (width, height), "xc:black", "-fill", "white", "-font", str(FONT_DIR / font),
           "-pointsize", str(pointsize), "-kerning", str(kerning), "-annotate", "+%d+%d" % (x, y), text,
           "-depth", "8", "gray:-"]
    raw = subprocess.run(cmd, check=True, stdout=subprocess.PIPE).stdout
    assert len(raw) == width * height, (len(raw), width, height)
    return [[raw[r * width + c] / 255.0 for c in range(width)] for r in range(height)]


def mask_extent(mask):
    cols = [c for row in mask for c, v in enumerate(row) if v > 0.1]
    rows = [r for r, row in enumerate(mask) if any(v > 0.1 for v in row)]
    return min(cols), max(cols), min(rows), max(rows)


def paint_mask(pixels, mask, colour, dx=0, dy=0, alpha=1.0):
    """Blends `colour` (RGB or function of (x, y)) through a coverage mask."""
    h, w = len(pixels), len(pixels[0])
    for y in range(h):
        sy = y - dy
        if not 0 <= sy < len(mask):
            continue
        for x in range(w):
            sx = x - dx
            if not 0 <= sx < len(mask[0]):
                continue
            a = mask[sy][sx] * alpha
            if a <= 0:
                continue
            c = colour(x, y) if callable(colour) else colour
            old = pixels[y][x]
            pixels[y][x] = tuple(old[i] + (c[i] - old[i]) * a for i in range(3)) + (255.0,)


def logo():
    w, h = 280, 60
    cv = Canvas(w, h, 4)
    p = Pen()
    navy_top, navy_bottom = hexrgb("#1d3a6e"), hexrgb("#0a1530")
    cv.fill(p.rect(0, 0, w, h), vgradient(navy_top, navy_bottom, 0, h))
    for k in range(7):  # faint scan lines, like a picture tube
        cv.fill(p.rect(0, 4 + k * 8, w, 4.6 + k * 8), (255, 255, 255), alpha=0.035)
    cv.fill(p.rect(0, h - 2.2, w, h - 1.2), GOLD, alpha=0.85)
    draw_emblem(cv, Pen(4, 3.5, 52 / 32))
    pixels = cv.resolve()

    left, right = 64, w - 8
    # The name on two lines: the words large, DATABASE spaced out beneath
    # them to the same width.
    size = 30
    while True:
        name = text_mask("The Tarvoni", "DejaVuSerif-Bold.ttf", size, w, h, left, 30)
        x0, x1, _, _ = mask_extent(name)
        if x1 <= right or size <= 12:
            break
        size -= 1
    width = x1 - x0
    kerning = 2.0
    while True:
        sub = text_mask("DATABASE", "DejaVuSans-Bold.ttf", 17, w, h, x0, 51, kerning)
        s0, s1, _, _ = mask_extent(sub)
        if s1 - s0 >= width - 2 or kerning > 20:
            break
        kerning += 0.5
    shadow = (4, 8, 18)
    paint_mask(pixels, name, shadow, 1, 2, 0.8)
    paint_mask(pixels, name, vgradient(hexrgb("#fff2b0"), hexrgb("#f0a82a"), 8, 30))
    paint_mask(pixels, sub, shadow, 1, 1, 0.8)
    paint_mask(pixels, sub, hexrgb("#cfe3fa"))
    return pixels



def side_picture():
    """The six of them together, posed for a photograph in front of the
    window of their flat at dusk."""
    w, h = 70, 86
    cv = Canvas(w, h, 8)
    p = Pen()
    cv.fill(p.rect(0, 0, w, h), vgradient(hexrgb("#f1dcb4"), hexrgb("#c99c68"), 0, h))  # wall
    # Window with a city skyline.
    wx0, wy0, wx1, wy1 = 7, 3, 63, 33
    cv.fill(p.rect(wx0 - 1.6, wy0 - 1.6, wx1 + 1.6, wy1 + 2.4), hexrgb("#7b4a26"))
    cv.fill(p.rect(wx0, wy0, wx1, wy1), vgradient(hexrgb("#26386e"), hexrgb("#f09a5c"), wy0, wy1))
    cv.fill(p.circle(51, 10, 3.2), hexrgb("#fff3c4"))
    towers = [(7, 24), (11, 18), (16, 22), (20, 14), (25, 20), (29, 16), (35, 21), (39, 12), (44, 19), (48, 23),
              (52, 15), (57, 20), (63, 20)]
    for (xa, ya), (xb, _) in zip(towers, towers[1:]):
        cv.fill(p.rect(xa, ya, xb + 0.01, wy1), hexrgb("#2a2440"))
    for k in range(40):  # lit windows
        x = 8.5 + (k * 7.3) % 53
        y = 17 + (k * 5.1) % 15
        cv.fill(p.rect(x, y, x + 0.9, y + 1.1), hexrgb("#ffd877"), alpha=0.9,
                clip=p.rect(wx0, wy0, wx1, wy1))
    cv.fill(p.rect(34.4, wy0, 35.6, wy1), hexrgb("#7b4a26"))  # mullion
    cv.fill(p.rect(wx0, 17.4, wx1, 18.6), hexrgb("#7b4a26"))  # transom
    cv.fill(p.rect(wx0 - 3, wy1 + 1.2, wx1 + 3, wy1 + 3.6), hexrgb("#93592c"))  # sill
    # Back row, then front row in front of their bodies.
    rows = ((("kelvane", "gorvin", "ivelle"), 27.0, 0.56, (13.5, 35, 56.5)),
            (("hestra", "bastro", "limora"), 46.5, 0.64, (12.5, 35, 57.5)))
    for names, top, s, centres in rows:
        for name, cx in zip(names, centres):
            CHARACTERS[name][0](cv, Pen(cx - 20 * s, top - 8 * s, s))
    return cv.resolve()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", type=Path, default=Path(__file__).resolve().parent.parent / "res")
    ap.add_argument("--preview", type=Path)
    ap.add_argument("only", nargs="*", help="names of pictures to make (default: all)")
    args = ap.parse_args()
    wanted = set(args.only)

    def want(name):
        return not wanted or name in wanted

    def save(name, data):
        path = args.out / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print("wrote", path)

    def preview(name, pixels, scale):
        if args.preview:
            args.preview.mkdir(parents=True, exist_ok=True)
            (args.preview / (name + ".png")).write_bytes(png(pixels, scale))

    for name in CHARACTERS:
        if want(name):
            rgb = flatten(portrait(name))
            save(name + ".bmp", bmp24(rgb))
            preview(name, rgb_to_rgba(rgb), 8)

    if want("logo"):
        rgb = flatten(logo())
        save("logo.bmp", bmp24(rgb))
        preview("logo", rgb_to_rgba(rgb), 3)

    if want("side"):
        rgb = flatten(side_picture())
        save("side.bmp", bmp24(rgb))
        preview("side", rgb_to_rgba(rgb), 6)

    if want("icon"):
        images = []
        for size in (32, 16):
            indexed = quantise(emblem(size) if size == 32 else emblem16(), ICON_PALETTE)
            images.append((indexed, ICON_PALETTE))
            preview("icon-%d" % size, indexed_to_rgba(indexed, ICON_PALETTE), 256 // size)
        save("tarvoni.ico", ico(images))
        for size in (16, 32, 48, 64, 128, 256):
            pixels = emblem16() if size == 16 else emblem(size, ss=8 if size <= 64 else 4)
            save("icons/tarvoni-%d.png" % size, png(pixels))
            preview("png-%d" % size, pixels, max(1, 256 // size))


if __name__ == "__main__":
    main()
