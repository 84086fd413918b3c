#!/usr/bin/env python3
"""Writes assets/sprites/ui.sprite (buttons, equipment bar, pop-up pictures, text icons, level map cells,
the level map screen's plaques, roads, zone walls and selection, touch effect) and assets/sprites/cover.sprite (title pictures and the cover's monster looks). UI pictures are
drawn 1:1 on a small canvas, so every mark is a few solid pixels with a dark outline; no two kinds differ by
colour alone. Run it again after changing the art; `--preview DIR` also writes PNG sheets for a quick look."""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")

# The dungeon's shared colours first, then the UI's own (deep recess, highlights, selection cyan, alpha steps,
# and the map plaques' dark green and gold shades).
PALETTE = [
    (".", "transparent"), ("k", "141018"), ("d", "2b2a33"), ("g", "4a4856"), ("l", "7b7889"), ("w", "e4e0f0"),
    ("b", "6b4a2e"), ("n", "9c6b3c"), ("y", "f4d050"), ("o", "e87830"), ("r", "c83c3c"), ("s", "f0b890"),
    ("B", "3c5ca8"), ("G", "3c8c48"), ("L", "7cc858"), ("p", "8848a8"),
    ("D", "1a1820"), ("W", "ffffff"), ("Y", "fff4a0"), ("c", "58d0e8"), ("R", "7a2028"), ("P", "c890e8"),
    ("C", "a8e8f0"), ("O", "a04818"),
    ("e", "24502c"), ("f", "18241c"), ("h", "a07820"), ("j", "2a2216"),
    ("1", "f0f4ffff"), ("2", "f0f4ffb8"), ("3", "f0f4ff78"), ("4", "f0f4ff38"),
    ("5", "58d0e8c0"), ("6", "58d0e880"), ("7", "58d0e840"),
]
RGBA = {}
for ch, col in PALETTE:
    if col == "transparent":
        RGBA[ch] = (0, 0, 0, 0)
    else:
        v = [int(col[i:i + 2], 16) for i in range(0, len(col), 2)]
        RGBA[ch] = tuple(v + [255] * (4 - len(v)))


class Img:
    def __init__(self, w, h, fill="."):
        self.w, self.h = w, h
        self.p = [[fill] * w for _ in range(h)]

    @staticmethod
    def of(rows):
        img = Img(len(rows[0]), len(rows))
        for y, r in enumerate(rows):
            assert len(r) == img.w, (rows, r)
            img.p[y] = list(r)
        return img

    def copy(self):
        out = Img(self.w, self.h)
        out.p = [r[:] for r in self.p]
        return out

    def get(self, x, y):
        return self.p[y][x] if 0 <= x < self.w and 0 <= y < self.h else "."

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[y][x] = c

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, c)
        return self

    def frame(self, x, y, w, h, c, t=1):
        for i in range(t):
            self.rect(x + i, y + i, w - 2 * i, 1, c)
            self.rect(x + i, y + h - 1 - i, w - 2 * i, 1, c)
            self.rect(x + i, y + i, 1, h - 2 * i, c)
            self.rect(x + w - 1 - i, y + i, 1, h - 2 * i, c)
        return self

    def stamp(self, other, x0, y0):
        src = other if isinstance(other, Img) else Img.of(other)
        for y in range(src.h):
            for x in range(src.w):
                if src.p[y][x] != ".":
                    self.set(x0 + x, y0 + y, src.p[y][x])
        return self

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, c)
        return self

    def ring(self, cx, cy, r0, r1, c, keep=lambda a: True):
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                if r0 * r0 <= dx * dx + dy * dy <= r1 * r1 and keep(math.degrees(math.atan2(dy, dx)) % 360):
                    self.set(x, y, c)
        return self

    def line(self, x0, y0, x1, y1, c, t=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            self.rect(x, y, t, t, c)
        return self

    def outline(self, c="k", diagonal=False):
        """A dark edge around every inked pixel, so a picture reads on any background."""
        out = self.copy()
        steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if self.p[y][x] == "." and any(self.get(x + dx, y + dy) not in (".", c) for dx, dy in steps):
                    out.p[y][x] = c
        return out

    def shift(self, dx, dy):
        out = Img(self.w, self.h)
        return out.stamp(self, dx, dy)

    def recolor(self, table):
        out = self.copy()
        out.p = [[table.get(ch, ch) for ch in r] for r in out.p]
        return out

    def scaled(self, k):
        out = Img(self.w * k, self.h * k)
        for y in range(out.h):
            for x in range(out.w):
                out.p[y][x] = self.p[y // k][x // k]
        return out

    def rows(self):
        return ["".join(r) for r in self.p]


def load(name):
    """The hand-drawn frames of another sprite file (read only), as pixel character rows."""
    frames, cur, rows = {}, None, []
    for line in open(os.path.join(SPRITES, name)):
        s = line.strip()
        if s.startswith("frame ") and " from " not in s:
            cur, rows = s.split()[1], []
        elif s == "end" and cur:
            frames[cur] = Img.of(rows)
            cur = None
        elif cur and s and not s.startswith(";"):
            rows.append(s)
    return frames


ITEMS = load("items.sprite")

# ---------------------------------------------------------------------------------------------------------
# In-game buttons: a raised stone plate with a light top-left edge, and a white picture with a dark rim.


def button_plate():
    img = Img(24, 24)
    img.rect(0, 0, 24, 24, "k")
    for x, y in ((0, 0), (23, 0), (0, 23), (23, 23)):
        img.set(x, y, ".")
    img.rect(1, 1, 22, 22, "g")
    img.rect(2, 2, 20, 20, "d")
    img.rect(2, 1, 20, 1, "l")
    img.rect(1, 2, 1, 20, "l")
    img.rect(2, 22, 20, 1, "D")
    img.rect(22, 2, 1, 20, "D")
    return img


def on_plate(icon):
    """The picture gets a dark rim and a drop shadow one pixel down-right, then sits on the plate."""
    rimmed = icon.outline("k")
    img = button_plate()
    img.stamp(rimmed.recolor({c: "D" for c in RGBA if c != "."}), 1, 1)
    return img.stamp(rimmed, 0, 0)


def icon_gear():
    g = Img(24, 24)
    for i in range(8):
        a = math.radians(i * 45)
        cx, cy = 11.5 + 6.5 * math.cos(a), 11.5 + 6.5 * math.sin(a)
        g.rect(round(cx - 1.5), round(cy - 1.5), 3, 3, "w")
    g.disc(11.5, 11.5, 5.6, "w")
    g.ring(11.5, 11.5, 3.0, 4.2, "l")
    g.disc(11.5, 11.5, 2.2, ".")
    return g


def icon_restart():
    g = Img(24, 24)
    g.ring(12, 12, 4.0, 6.6, "w", keep=lambda a: not (280 <= a <= 340))
    # the arrow head at the open end, pointing along the turn (clockwise, to the right)
    g.stamp(["w....", "ww...", "www..", "wwww.", "www..", "ww...", "w...."], 13, 2)
    return g


def icon_undo():
    return Img.of([
        "........................",
        "........................",
        "........................",
        "........................",
        "........................",
        ".........w..............",
        "........ww..............",
        ".......wwwwwwwwwww......",
        "......wwwwwwwwwwwww.....",
        ".......wwwwwwwwwwwww....",
        "........ww.......wwww...",
        ".........w........www...",
        "..................www...",
        "..................www...",
        ".................wwww...",
        "...........wwwwwwwww....",
        "...........wwwwwwww.....",
        "...........wwwwwww......",
        "........................",
        "........................",
        "........................",
        "........................",
        "........................",
        "........................",
    ])


def icon_stop():
    g = Img(24, 24)
    g.rect(6, 6, 12, 12, "w")
    g.rect(8, 8, 8, 8, "r")
    g.rect(8, 8, 8, 1, "o")
    return g


def icon_detail():
    """A written page: the best run's list of moves."""
    g = Img(24, 24)
    g.rect(6, 4, 12, 16, "w")
    for y in range(4, 8):
        for x in range(18 - (8 - y), 18):
            g.set(x, y, ".")
    g.line(14, 4, 17, 7, "l")
    for y in (9, 12, 15):
        g.rect(8, y, 2, 2, "g")
        g.rect(11, y, 5, 1, "g")
    return g


def selector_frame(size, bright="Y", mid="y"):
    g = Img(size, size)
    g.frame(0, 0, size, size, "k")
    g.frame(1, 1, size - 2, size - 2, mid)
    g.frame(2, 2, size - 4, size - 4, "k")
    # heavier corners, so the frame still reads when it sits on a bright picture
    for cx, cy in ((1, 1), (size - 5, 1), (1, size - 5), (size - 5, size - 5)):
        g.rect(cx, cy, 4, 4, bright)
    g.frame(0, 0, size, size, "k")
    for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
        g.set(x, y, ".")
    return g


def corner_brackets(size, c, arm):
    g = Img(size, size)
    for sx in (0, 1):
        for sy in (0, 1):
            x0 = 0 if sx == 0 else size - arm
            y0 = 0 if sy == 0 else size - arm
            bx = 0 if sx == 0 else size - 2
            by = 0 if sy == 0 else size - 2
            g.rect(x0, by, arm, 2, c)
            g.rect(bx, y0, 2, arm, c)
    return g.outline("k")


# ---------------------------------------------------------------------------------------------------------
# Equipment bar and its slot icons.


def equip_bar():
    g = Img(108, 24)
    g.rect(0, 0, 108, 24, "k")
    for x, y in ((0, 0), (107, 0), (0, 23), (107, 23)):
        g.set(x, y, ".")
    g.rect(1, 1, 106, 22, "g")
    g.rect(1, 1, 106, 1, "l")
    g.rect(1, 22, 106, 1, "D")
    for i in range(5):
        x = 2 + i * 21
        g.rect(x, 2, 20, 20, "k")
        g.rect(x + 1, 3, 18, 18, "D")
        g.rect(x + 1, 20, 18, 1, "d")
    # a stud between neighbouring recesses, so the slots stay apart when their pictures are dark
    for i in range(4):
        g.set(22 + i * 21, 12, "d")
    return g


def icon_empty():
    """No equipment: a dotted diamond, an empty place."""
    g = Img(16, 16)
    for y in range(16):
        for x in range(16):
            d = abs(x - 7.5) + abs(y - 7.5)
            if 5 <= d < 6.5 and (x + y) % 3 != 0:
                g.set(x, y, "l")
    g.rect(7, 7, 2, 2, "g")
    return g.outline("k")


def icon_arrow():
    g = Img(16, 16)
    g.line(3, 12, 11, 4, "n", 2)
    g.stamp(["wwww.", "wwww.", ".www.", "..ww.", "...w."], 9, 2)
    g.stamp(["r...", "rr..", ".r.r", "..rr"], 1, 10)
    g.stamp(["r...", ".r..", "..r.", "...."], 3, 9)
    return g.outline("k")


def no_mark():
    """A small red cross with a dark rim: shown on the bow when the quiver is empty."""
    m = Img(7, 7)
    for i in range(7):
        m.set(i, i, "r")
        m.set(6 - i, i, "r")
        if i < 6:
            m.set(i + 1, i, "r")
            m.set(5 - i, i, "r")
    return m


def with_no_mark(icon):
    out = icon.recolor({"w": "l", "y": "o", "n": "b"})
    mark = Img(9, 9).stamp(no_mark(), 1, 1).outline("k", diagonal=True)
    return out.stamp(mark, 7, 7)


def chosen(icon):
    """The same icon inside a bright frame with white corner studs."""
    out = icon.copy()
    out.frame(0, 0, 16, 16, "Y")
    for x, y in ((0, 0), (15, 0), (0, 15), (15, 15)):
        out.set(x, y, "W")
    return out


def popup(item):
    """The item twice as large, with a white glint on its edge so it reads as a polished object."""
    big = ITEMS[item].scaled(2)
    for y in range(1, big.h):
        for x in range(1, big.w):
            c = big.p[y][x]
            if c not in (".", "k") and big.p[y - 1][x] == "k" and big.p[y][x - 1] == "k":
                big.p[y][x] = "W"
    return big


# ---------------------------------------------------------------------------------------------------------
# Inline text icons (10 by 10): drawn as fills, then given a dark rim.


def small(fill_rows, x0=1, y0=1, size=10):
    g = Img(size, size)
    g.stamp(fill_rows, x0, y0)
    return g.outline("k")


CROWN = small([
    "y..yy..y",
    "yy.yy.yy",
    "yyyyyyyy",
    "yryyByry",
    "yyyyyyyy",
    "oooooooo",
])
CROWN.p = [["."] * 10] + CROWN.p[:-1]  # sit one row lower, centred on a text line
# The crown a level has not earned yet: the same outline, hollow and grey.
CROWN_EMPTY = small([
    "l..ll..l",
    "ll.ll.ll",
    "l.llll.l",
    "l......l",
    "l......l",
    "llllllll",
])
CROWN_EMPTY.p = [["."] * 10] + CROWN_EMPTY.p[:-1]
FLAG = small([
    "lGGGG...",
    "lGLGGGG.",
    "lGGGGGGG",
    "lGGGG...",
    "l.......",
    "l.......",
    "l.......",
    "ll......",
])
LOCK = small([
    "..llll..",
    ".l....l.",
    ".l....l.",
    "yyyyyyyy",
    "yyykkyyy",
    "yyykkyyy",
    "yyyykyyy",
    "oooooooo",
])
FOOT = small([
    "ww.w.w..",
    "ww......",
    "........",
    ".wwwww..",
    "wwwwww..",
    ".wwww...",
    "..www...",
    ".wwww...",
], 2, 1)

# ---------------------------------------------------------------------------------------------------------
# Level map cells (24 by 24): a stone plate; the mark on it tells the state.


def cell_plate(face="d", edge="g", light="l"):
    g = Img(24, 24)
    g.rect(1, 1, 22, 22, "k")
    for x, y in ((1, 1), (22, 1), (1, 22), (22, 22)):
        g.set(x, y, ".")
    g.rect(2, 2, 20, 20, edge)
    g.rect(3, 3, 18, 18, face)
    g.rect(3, 2, 18, 1, light)
    g.rect(3, 21, 18, 1, "D")
    return g


def door_mark(g):
    # an arched doorway, dark inside, with a lit threshold
    g.rect(8, 10, 8, 10, "l")
    g.rect(9, 8, 6, 2, "l")
    g.rect(10, 7, 4, 1, "l")
    g.rect(9, 10, 6, 10, "k")
    g.rect(10, 9, 4, 1, "k")
    g.rect(9, 19, 6, 1, "n")
    g.rect(7, 20, 10, 1, "l")
    return g


def cell_locked():
    g = cell_plate("D", "d", "g")
    # the padlock: a shackle over a body with a keyhole
    g.rect(9, 6, 6, 1, "l")
    g.rect(8, 7, 1, 4, "l")
    g.rect(15, 7, 1, 4, "l")
    g.rect(7, 11, 10, 8, "l")
    g.rect(7, 11, 10, 1, "w")
    g.rect(11, 13, 2, 2, "k")
    g.rect(11, 15, 1, 2, "k")
    g.rect(7, 18, 10, 1, "g")
    return g


def cell_open():
    return door_mark(cell_plate())


def cell_cleared():
    return cell_open().stamp(FLAG, 13, 0)


def cell_crowned():
    return cell_cleared().stamp(CROWN, 0, 0)


def cell_secret():
    """A diamond, not a square plate, with a star in it."""
    g = Img(24, 24)
    for y in range(24):
        for x in range(24):
            d = abs(x - 11.5) + abs(y - 11.5)
            if d <= 11.5:
                g.set(x, y, "k")
            if d <= 10:
                g.set(x, y, "p")
            if d <= 8.5:
                g.set(x, y, "d")
    for y in range(24):
        for x in range(24):
            if abs(x - 11.5) + abs(y - 11.5) <= 10 and y < 12 and x < 12 and g.p[y][x] == "p":
                g.p[y][x] = "P"
    star = [
        "...y...",
        "...y...",
        "..yyy..",
        "yyyYyyy",
        ".yyyyy.",
        ".yy.yy.",
        "y.....y",
    ]
    return g.stamp(Img(9, 9).stamp(star, 1, 1).outline("k"), 7, 7)


def cell_final():
    """A gate of iron bars under a skull: the last level."""
    g = cell_plate("R", "r", "o")
    skull = Img(14, 14).stamp([
        "..wwwwwwww..",
        ".wwwwwwwwww.",
        "wwwwwwwwwwww",
        "wwkkwwwwkkww",
        "wwkkwwwwkkww",
        "wwwwwkkwwwww",
        ".wwwwwwwwww.",
        "..wwwwwwww..",
        "..wkwkwkww..",
        "...wwwwww...",
    ], 1, 1).outline("k")
    return g.stamp(skull, 5, 5)


def cell_selector():
    return corner_brackets(24, "c", 8)


def road_h():
    g = Img(8, 8)
    g.rect(0, 2, 8, 1, "k")
    g.rect(0, 3, 8, 2, "n")
    g.rect(0, 5, 8, 1, "k")
    g.set(1, 3, "b")
    g.set(5, 4, "b")
    return g


# ---------------------------------------------------------------------------------------------------------
# Level map (the map screen's own pictures). Plaques keep a wide, flat, dark face: the level's name is
# written across it in light text, so every mark of the state sits on the rim.


def rot90(img):
    """Turned a quarter clockwise."""
    out = Img(img.h, img.w)
    for y in range(img.h):
        for x in range(img.w):
            out.p[x][img.h - 1 - y] = img.p[y][x]
    return out


def turns(up):
    """The up-pointing picture and its turns, keyed by the way each one points."""
    right = rot90(up)
    down = rot90(right)
    return {"up": up, "right": right, "down": down, "left": rot90(down)}


def plaque(lit, rim, shade, face, recess, outer="k"):
    """24 by 24: a dark outline, a two-pixel bevelled rim, and a face whose top-left edge lies in shadow."""
    g = Img(24, 24)
    g.frame(0, 0, 24, 24, outer)
    g.frame(1, 1, 22, 22, rim)
    g.rect(1, 1, 22, 1, lit)
    g.rect(1, 1, 1, 22, lit)
    g.rect(1, 22, 22, 1, shade)
    g.rect(22, 1, 1, 22, shade)
    g.rect(3, 3, 18, 18, face)
    g.rect(3, 3, 18, 1, recess)
    g.rect(3, 3, 1, 18, recess)
    for x, y in ((0, 0), (23, 0), (0, 23), (23, 23)):
        g.set(x, y, ".")
    return g


def studs(g, c, glint=None):
    # one rivet in each corner of the rim, away from the rows the name covers
    for x, y in ((1, 1), (21, 1), (1, 21), (21, 21)):
        g.rect(x, y, 2, 2, c)
        if glint:
            g.set(x, y, glint)
    return g


def map_frame_unclickable():
    g = plaque("g", "d", "D", "D", "k")
    # a hairline crack in the corner of the face: worn, closed
    for x, y in ((17, 15), (18, 16), (18, 17), (19, 18), (16, 16)):
        g.set(x, y, "k")
    return studs(g, "g")


def map_frame_normal():
    g = plaque("w", "l", "g", "d", "D")
    return studs(g, "n", "y")


def map_frame_green():
    g = plaque("L", "G", "e", "f", "k")
    return studs(g, "L", "W")


def map_frame_golden():
    g = plaque("Y", "y", "h", "j", "k")
    return studs(g, "o", "W")


def map_frame_better():
    # the gold plaque inside a bright outer rim; the corners flash white
    g = plaque("Y", "y", "h", "j", "k", outer="Y")
    g.rect(1, 1, 22, 1, "W")
    g.rect(1, 1, 1, 22, "W")
    for x, y in ((1, 0), (0, 1), (22, 0), (23, 1), (0, 22), (1, 23), (23, 22), (22, 23)):
        g.set(x, y, "W")
    return studs(g, "o", "W")


def map_flag_clear():
    g = Img(10, 10)
    g.stamp([
        "y.......",
        "wGGGG...",
        "wGLLGGG.",
        "wGGGGGGG",
        "wGGGG...",
        "w.......",
        "w.......",
        "l.......",
    ], 1, 1)
    return g.outline("k")


def map_flag_crown():
    g = Img(10, 10)
    g.stamp([
        "...Y....",
        "y..y..y.",
        "yy.y.yy.",
        "yyyYyyy.",
        "yryBygr.",
        "hhhhhhh.",
    ], 1, 2)
    g.stamp(["Y"], 1, 2)
    g.stamp(["Y"], 7, 2)
    return g.outline("k")


def map_lock():
    g = Img(10, 12)
    g.stamp([
        "..llll..",
        ".lw..wl.",
        ".l....l.",
        ".l....l.",
        "YYYYYYYY",
        "yyykkyyy",
        "yyykkyyy",
        "yyyykyyy",
        "yyyyyyyy",
        "hhhhhhhh",
    ], 1, 1)
    return g.outline("k")


def marker_post():
    """Outgoing: a solid gold arrow with a short shaft."""
    g = Img(8, 8)
    g.stamp([
        "..Yy..",
        ".Yyyh.",
        "Yyyyyh",
        "..Yh..",
        "..Yh..",
        "..Yh..",
    ], 1, 1)
    return g.outline("k")


def marker_pre():
    """Incoming: a hollow silver notch, open towards the cell."""
    g = Img(8, 8)
    g.stamp([
        "..ww..",
        ".wllw.",
        "wl..lw",
        "l....l",
    ], 1, 2)
    return g.outline("k")


def road(shape):
    """16 by 16, a 6-pixel earth path whose cross-section at every tile edge is the same, so pieces join."""
    g = Img(16, 16)
    if shape in ("h", "v"):
        g.rect(0, 5, 16, 6, "n")
        g.rect(0, 5, 16, 1, "b")
        g.rect(0, 10, 16, 1, "b")
        # wear: a trodden dark rut, pebbles and a chipped verge, all clear of the tile's ends
        for x, y, c in ((3, 7, "b"), (4, 7, "b"), (9, 8, "b"), (10, 8, "b"), (6, 6, "s"), (12, 9, "s"),
                        (13, 7, "b"), (7, 6, "b"), (11, 9, "b"), (2, 9, "O")):
            g.set(x, y, c)
        return g if shape == "h" else rot90(g)
    # corners: a quarter ring round the tile's corner between the two joined edges
    cx = 16 if "R" in shape else 0
    cy = 16 if "D" in shape else 0
    for y in range(16):
        for x in range(16):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if 5 <= d < 11:
                g.set(x, y, "b" if d < 6 or d >= 10 else "n")
    # pebbles on the bend, placed by angle so every corner gets the same wear
    for ang, r, c in ((30, 8.0, "b"), (55, 7.0, "s"), (70, 8.6, "b")):
        a = math.radians(ang)
        px = cx + (r * math.cos(a) if cx == 0 else -r * math.cos(a))
        py = cy + (r * math.sin(a) if cy == 0 else -r * math.sin(a))
        g.set(int(px), int(py), c)
    return g


def zone_frame():
    """A wall block, the same on all four sides, so rows, columns and corners of it make one border."""
    g = Img(16, 16, "k")
    g.rect(1, 1, 14, 14, "d")
    g.rect(2, 2, 12, 12, "D")
    g.rect(6, 6, 4, 4, "d")
    g.rect(7, 7, 2, 2, "g")
    for x, y in ((1, 1), (14, 1), (1, 14), (14, 14)):
        g.set(x, y, "g")
    return g


def link_h():
    """A thin chain, two links a tile, lighter than a road."""
    g = Img(16, 16)
    for x0 in (0, 8):
        g.stamp(["..llll..", "gw....wg", "..llll.."], x0, 6)
    return g


def map_selector():
    """Drawn round a 24 by 24 plaque: all of it lies in the outer four pixels; bold corners."""
    g = Img(32, 32)
    g.frame(2, 2, 28, 28, "c")
    for sx in (0, 1):
        for sy in (0, 1):
            x0 = 1 if sx == 0 else 31 - 9
            y0 = 1 if sy == 0 else 31 - 9
            bx = 1 if sx == 0 else 29
            by = 1 if sy == 0 else 29
            g.rect(x0, by, 9, 2, "C")
            g.rect(bx, y0, 2, 9, "C")
            g.set(bx if sx == 0 else bx + 1, by if sy == 0 else by + 1, "W")
    g = g.outline("k")
    return g


def map_feather():
    g = Img(8, 12)
    # the vane on both sides of a grey shaft, notched where the barbs part, over a gold nib
    g.stamp([
        ".....W",
        "....Ww",
        "...Wwl",
        "..Wwlw",
        "..wlw.",
        ".Wwl.w",
        ".wlww.",
        ".lw...",
        ".l....",
        "y.....",
    ], 1, 1)
    return g.outline("k")


def map_arrow_up():
    g = Img(16, 10)
    g.stamp([
        "......YY......",
        ".....YyyY.....",
        "....YyyyyY....",
        "...Yyyhhyyy...",
        "..Yyyh..hyyY..",
        ".Yyyh....hyyY.",
        "hhhh......hhhh",
    ], 1, 1)
    return g.outline("k")


def map_hint_bubble():
    g = Img(40, 18)
    g.rect(1, 0, 38, 15, "l")
    g.rect(0, 1, 40, 13, "l")
    g.rect(1, 1, 38, 13, "d")
    g.rect(1, 1, 38, 1, "g")
    # the tail, down and to the left, towards the cell it speaks for
    g.stamp(["lddl", ".ldl", "..ll"], 7, 14)
    g.rect(8, 14, 2, 1, "d")
    crown = Img(10, 10).stamp([
        "y..y..y.",
        "yy.y.yy.",
        "yyyYyyy.",
        "yryByry.",
        "hhhhhhh.",
    ], 1, 1).outline("k")
    return g.stamp(crown, 2, 2)


def spark(i):
    return Img.of([
        "..Y..",
        "..W..",
        "YWWWY",
        "..W..",
        "..Y..",
    ] if i == 0 else [
        ".....",
        ".y.y.",
        "..Y..",
        ".y.y.",
        ".....",
    ])


def menu_selector_corner():
    return Img.of([
        "kkkkkk",
        "kWYYYk",
        "kYyyyk",
        "kYykkk",
        "kYyk..",
        "kkkk..",
    ])


# The map's labels (level names, par numbers, the crowns a secret level wants): narrow digits, five pixels by nine, so a name of three
# characters fits inside a cell's rims at the cell's own size. White, tinted when drawn.
MAP_GLYPHS = {
    "0": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "1": ["..X..", ".XX..", "X.X..", "..X..", "..X..", "..X..", "..X..", "..X..", "XXXXX"],
    "2": [".XXX.", "X...X", "....X", "....X", "...X.", "..X..", ".X...", "X....", "XXXXX"],
    "3": [".XXX.", "X...X", "....X", "....X", "..XX.", "....X", "....X", "X...X", ".XXX."],
    "4": ["...X.", "..XX.", ".X.X.", "X..X.", "X..X.", "XXXXX", "...X.", "...X.", "...X."],
    "5": ["XXXXX", "X....", "X....", "XXXX.", "....X", "....X", "....X", "X...X", ".XXX."],
    "6": ["..XX.", ".X...", "X....", "X....", "XXXX.", "X...X", "X...X", "X...X", ".XXX."],
    "7": ["XXXXX", "....X", "....X", "...X.", "...X.", "..X..", "..X..", "..X..", "..X.."],
    "8": [".XXX.", "X...X", "X...X", "X...X", ".XXX.", "X...X", "X...X", "X...X", ".XXX."],
    "9": [".XXX.", "X...X", "X...X", "X...X", ".XXXX", "....X", "....X", "...X.", ".XX.."],
    "S": [".XXX.", "X...X", "X....", "X....", ".XXX.", "....X", "....X", "X...X", ".XXX."],
    "plus": [".....", ".....", "..X..", "..X..", "XXXXX", "..X..", "..X..", ".....", "....."],
    "minus": [".....", ".....", ".....", ".....", "XXXXX", ".....", ".....", ".....", "....."],
    "x": [".....", ".....", ".....", ".....", "X...X", ".X.X.", "..X..", ".X.X.", "X...X"],
}


def map_glyph(rows):
    return Img.of([r.replace("X", "W") for r in rows])


def map_frames():
    f = [
        ("map_frame_unclickable", map_frame_unclickable()),
        ("map_frame_normal", map_frame_normal()),
        ("map_frame_green", map_frame_green()),
        ("map_frame_golden", map_frame_golden()),
        ("map_frame_better", map_frame_better()),
        ("map_flag_clear", map_flag_clear()),
        ("map_flag_crown", map_flag_crown()),
        ("map_lock", map_lock()),
    ]
    for kind, pic in (("post", marker_post()), ("pre", marker_pre())):
        for way in ("up", "down", "left", "right"):
            f.append((f"map_marker_{kind}_{way}", turns(pic)[way]))
    # numbered as the road table's shapes
    for i, shape in enumerate(("RD", "RU", "LD", "LU", "h", "v")):
        f.append((f"map_road_{i}", road(shape)))
    f.append(("map_zone_frame", zone_frame()))
    f.append(("map_link_h", link_h()))
    f.append(("map_link_v", rot90(link_h())))
    f.append(("map_selector", map_selector()))
    f.append(("map_feather", map_feather()))
    up = map_arrow_up()
    f.append(("map_arrow_up", up))
    f.append(("map_arrow_down", rot90(rot90(up))))
    f.append(("map_hint_bubble", map_hint_bubble()))
    f.append(("map_spark_0", spark(0)))
    f.append(("map_spark_1", spark(1)))
    f.append(("menu_selector_corner", menu_selector_corner()))
    for name, rows in MAP_GLYPHS.items():
        f.append((f"map_glyph_{name}", map_glyph(rows)))
    return f


# ---------------------------------------------------------------------------------------------------------
# Touch effect: a ring that grows and fades; an inner cyan ring trails it.


def touch(i):
    g = Img(16, 16)
    outer = ["1", "2", "3", "4"][i]
    inner = ["5", "6", "7", None][i]
    r = 2.5 + 1.7 * i
    g.ring(8, 8, r, r + 1.4, outer)
    if inner:
        g.ring(8, 8, max(0.0, r - 1.6), r - 0.4, inner)
    return g


# ---------------------------------------------------------------------------------------------------------
# Cover monsters: eight looks, two idle frames each. Each is a fill on 14 by 14 that gets a dark rim.


def mon(rows):
    return Img(16, 16).stamp(rows, 1, 16 - 1 - len(rows)).outline("k")


SLIME = [
    ".....GGGG.....",
    "...GGLLGGGG...",
    "..GLLGGGGGGG..",
    ".GLGGGGGGGGGG.",
    ".GGWkGGGGWkGG.",
    "GGGWkGGGGWkGGG",
    "GGGGGGGGGGGGGG",
    "GGGGGkkkkGGGGG",
    "GGGGGGGGGGGGGG",
    ".GGGGGGGGGGGG.",
]
SLIME_SQUASH = [
    "....GGGGGG....",
    "..GGLLLGGGGG..",
    ".GLLGGGGGGGGG.",
    "GGGWkGGGGGWkGG",
    "GGGWkGGGGGWkGG",
    "GGGGGGkkkkGGGG",
    "GGGGGGGGGGGGGG",
    "GGGGGGGGGGGGGG",
]

BAT_UP = [
    "p............p",
    "pp....pp....pp",
    "ppp..pPPp..ppp",
    "pppp.PPPP.pppp",
    "pPPppPyyPppPPp",
    ".pPPpPPPPpPPp.",
    "..pPPPwwPPPp..",
    "...pp.PP.pp...",
    "......PP......",
]
BAT_DOWN = [
    "......pp......",
    ".....PPPP.....",
    "....pPyyPp....",
    "...ppPPPPpp...",
    "..pPPPwwPPPp..",
    ".pPPp.PP.pPPp.",
    "pPPp..PP..pPPp",
    "ppp........ppp",
    "pp..........pp",
]

SKELETON = [
    "....wwwwww....",
    "...wwwwwwww...",
    "...wkkwwkkw...",
    "...wkkwwkkw...",
    "...wwwwwwww...",
    "....wkwkwk....",
    ".....wwww.....",
    "..w.wwwwww.w..",
    ".w..w.ww.w..w.",
    ".w..wwwwww..w.",
    "....w.ww.w....",
    ".....wwww.....",
    ".....w..w.....",
    "....ww..ww....",
]

GHOST = [
    "....CCCCCC....",
    "...CCCCCCCC...",
    "..CCWCCCCCCC..",
    "..CWCCCCCCCC..",
    "..CCkkCCkkCC..",
    ".CCCkkCCkkCCC.",
    ".CCCCCCCCCCCC.",
    ".CCCCCkkCCCCC.",
    "CCCCCCkkCCCCCC",
    "CCCCCCCCCCCCCC",
    "CCCCCCCCCCCCCC",
    "CC.CCC..CCC.CC",
    "C...C....C...C",
]
GHOST_1 = [
    "....CCCCCC....",
    "...CCCCCCCC...",
    "..CCWCCCCCCC..",
    "..CWCCCCCCCC..",
    "..CCkkCCkkCC..",
    ".CCCkkCCkkCCC.",
    ".CCCCCCCCCCCC.",
    ".CCCCCkkCCCCC.",
    "CCCCCCkkCCCCCC",
    "CCCCCCCCCCCCCC",
    "CCCCCCCCCCCCCC",
    "C.CCC..CCC..CC",
    "...C....C....C",
]

EYE = [
    "....pppppp....",
    "..pppppppppp..",
    ".ppwwwwwwwwpp.",
    ".pwwwwBBwwwwp.",
    "pwwrwBBBBwwwwp",
    "pwwwBBkkBBwrwp",
    "pwwwBBkkBBwwwp",
    "pwrwwBBBBwwwwp",
    ".pwwwwBBwwwwp.",
    ".ppwwwwwwwwpp.",
    "..pppppppppp..",
    "....pppppp....",
    ".....p..p.....",
    "....p....p....",
]
EYE_BLINK = [
    "....pppppp....",
    "..pppppppppp..",
    ".pppppppppppp.",
    ".pppppppppppp.",
    "pppppppppppppp",
    "pPPPPPPPPPPPPp",
    "pwwwwwwwwwwwwp",
    "pwrwwBBBBwwwwp",
    ".pwwwwBBwwwwp.",
    ".ppwwwwwwwwpp.",
    "..pppppppppp..",
    "....pppppp....",
    "....p....p....",
    ".....p..p.....",
]

SPIDER = [
    "..l........l..",
    "...l......l...",
    "l...l.gg.l...l",
    ".l...glll...l.",
    "..l.gglllg.l..",
    "...lggrrgggl..",
    "lllggrrrrgglll",
    "...lgggggggl..",
    "..l.gggggg.l..",
    ".l...gwwg...l.",
    "l....g..g....l",
]
SPIDER_1 = [
    "...l......l...",
    "..l........l..",
    ".l..l.gg.l..l.",
    "l....glll....l",
    "...lgglllgl...",
    "..l.ggrrgg.l..",
    "lllggrrrrgglll",
    "..l.gggggggl..",
    ".l..gggggg.l..",
    "l....gwwg....l",
    ".....g..g.....",
]

IMP = [
    ".y..........y.",
    ".yy........yy.",
    "..yyrrrrrryy..",
    "...rrrrrrrr...",
    "...ryyrryyr...",
    "...rykrrkyr...",
    "...rrrrrrrr...",
    "....rwrrwr....",
    "RR..rrrrrr..RR",
    "RRR.rrrrrr.RRR",
    ".RRRrrrrrrRRR.",
    "....rr..rr...r",
    "....rr..rr..rr",
    "...rrr..rrrrr.",
]
IMP_1 = [
    ".y..........y.",
    ".yy........yy.",
    "..yyrrrrrryy..",
    "...rrrrrrrr...",
    "...ryyrryyr...",
    "...rykrrkyr...",
    "...rrrrrrrr...",
    "RR..rwrrwr..RR",
    "RRR.rrrrrr.RRR",
    ".RRRrrrrrrRRR.",
    "....rrrrrr....",
    "....rr..rr..r.",
    "....rr..rr.rr.",
    "...rrr..rrrr..",
]

MUSHROOM = [
    ".....rrrr.....",
    "...rrwwrrrr...",
    "..rrwwwrrwwr..",
    ".rrrrwrrrwwrr.",
    ".rwwrrrrrrrrr.",
    "rwwwrrrwwrrrrr",
    "rrwrrrwwwwrrwr",
    "OOOOOOOOOOOOOO",
    "....ssssss....",
    "....skssks....",
    "....ssssss....",
    "....sskkss....",
    "...ssssssss...",
    "...nn....nn...",
]


def cover_monsters():
    looks = [
        (mon(SLIME), mon(SLIME_SQUASH)),
        (mon(BAT_UP).shift(0, -3), mon(BAT_DOWN).shift(0, -2)),
        (mon(SKELETON), mon(SKELETON).shift(0, -1)),
        (mon(GHOST).shift(0, -1), mon(GHOST_1)),
        (mon(EYE).shift(0, -1), mon(EYE_BLINK).shift(0, -1)),
        (mon(SPIDER), mon(SPIDER_1)),
        (mon(IMP), mon(IMP_1)),
    ]
    # the mushroom's second frame: the cap tips one pixel while the stem stays put
    cap = Img(16, 16).stamp(MUSHROOM[:8], 2, 2)
    stem = Img(16, 16).stamp(MUSHROOM[8:], 1, 10)
    looks.append((mon(MUSHROOM), Img(16, 16).stamp(stem, 0, 0).stamp(cap, 0, 0).outline("k")))
    return looks


# ---------------------------------------------------------------------------------------------------------
# Title: the name in chunky letters with a gold face, a bright top and a dark shadow, over a sword.

GLYPHS = {
    "D": ["XXXXX.", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XXXXX."],
    "U": ["XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", ".XXXX."],
    "N": ["XX..XX", "XXX.XX", "XXXXXX", "XX.XXX", "XX..XX", "XX..XX", "XX..XX"],
    "G": [".XXXX.", "XX..XX", "XX....", "XX.XXX", "XX..XX", "XX..XX", ".XXXXX"],
    "E": ["XXXXXX", "XX....", "XX....", "XXXXX.", "XX....", "XX....", "XXXXXX"],
    "O": [".XXXX.", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", ".XXXX."],
}


def word(text, cell, gap):
    """Letters with a 1-pixel dark rim and a 2-pixel shadow; each cell of a glyph is cell by cell pixels."""
    gw, gh = 6 * cell, 7 * cell
    w = len(text) * gw + (len(text) - 1) * gap + 4
    h = gh + 4
    face = Img(w, h)
    for i, ch in enumerate(text):
        x0 = 1 + i * (gw + gap)
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, v in enumerate(row):
                if v == "X":
                    face.rect(x0 + gx * cell, 1 + gy * cell, cell, cell, "y")
    # shading by height: a bright band on top, orange at the foot
    for y in range(h):
        t = (y - 1) / gh
        c = "Y" if t < 0.2 else ("y" if t < 0.65 else "o")
        for x in range(w):
            if face.p[y][x] == "y":
                face.p[y][x] = c
    # a white glint on each stroke's top-left pixel
    for y in range(h):
        for x in range(w):
            if face.p[y][x] != "." and face.get(x - 1, y) == "." and face.get(x, y - 1) == ".":
                face.p[y][x] = "W"
    rimmed = face.outline("k", diagonal=True)
    out = Img(w, h)
    out.stamp(rimmed.recolor({c: "R" for c in RGBA if c != "."}), 2, 2)
    return out.stamp(rimmed, 0, 0)


def sword(length):
    """A sword lying flat, point to the right: pommel, grip, guard, then a blade with a bright edge."""
    g = Img(length, 13)
    g.rect(0, 4, 5, 5, "y")
    g.rect(1, 5, 3, 3, "o")
    g.rect(5, 5, 14, 3, "n")
    for x in range(6, 19, 3):
        g.rect(x, 5, 1, 3, "b")
    g.rect(19, 0, 4, 13, "y")
    g.rect(20, 1, 2, 11, "o")
    g.set(20, 6, "r")
    g.set(21, 6, "r")
    tip = length - 1
    for x in range(23, tip + 1):
        left = tip - x
        half = 2 if left > 4 else left // 2
        g.rect(x, 6 - half, 1, 2 * half + 1, "l")
        g.set(x, 6 - half, "w")
    g.rect(23, 6, tip - 26, 1, "w")
    return g.outline("k")


def shield_emblem():
    g = Img(30, 34)
    for y in range(34):
        # straight sides, then a point
        half = 13 if y < 18 else max(0, 13 - (y - 18))
        g.rect(15 - half, y, 2 * half, 1, "B")
    g.rect(2, 0, 26, 2, "l")
    g.rect(13, 2, 4, 30, "y")
    g.rect(2, 11, 26, 4, "y")
    g.rect(13, 11, 4, 4, "Y")
    return g.outline("k")


def title():
    g = Img(240, 64)
    blade = sword(232)
    g.stamp(blade, 4, 49)
    text = word("DUNGEON", 5, 4)
    return g.stamp(text, (240 - text.w) // 2, 2)


def title_narrow():
    g = Img(160, 80)
    em = shield_emblem()
    blade = sword(112)
    g.stamp(blade, 24, 11)
    g.stamp(em, (160 - em.w) // 2, 0)
    text = word("DUNGEON", 3, 3)
    return g.stamp(text, (160 - text.w) // 2, 80 - text.h - 2)


# ---------------------------------------------------------------------------------------------------------


def ui_frames():
    f = []
    f.append(("ui_button_options", on_plate(icon_gear())))
    f.append(("ui_button_restart", on_plate(icon_restart())))
    f.append(("ui_button_undo", on_plate(icon_undo())))
    f.append(("ui_button_stop", on_plate(icon_stop())))
    f.append(("ui_button_detail", on_plate(icon_detail())))
    f.append(("ui_selector", selector_frame(24)))
    f.append(("ui_equip_bar", equip_bar()))
    icons = {"empty": icon_empty(), "sword": ITEMS["Sword"], "bow": ITEMS["Bow"], "shield": ITEMS["Shield"],
             "glove": ITEMS["Glove"]}
    for k, v in icons.items():
        f.append((f"ui_equip_{k}", v))
    f.append(("ui_equip_arrow", icon_arrow()))
    f.append(("ui_equip_bow_noarrow", with_no_mark(ITEMS["Bow"])))
    for k, v in icons.items():
        f.append((f"ui_equip_{k}_chosen", chosen(v)))
    f.append(("ui_equip_chosen", selector_frame(20)))
    f.append(("ui_equip_selected", corner_brackets(20, "c", 6)))
    for item in ("Sword", "Bow", "Shield", "Glove"):
        f.append((f"ui_popup_{item.lower()}", popup(item)))
    f.append(("ui_crown", CROWN))
    f.append(("ui_crown_empty", CROWN_EMPTY))
    # The pictures the text markup <sprite=N> names, as the crown token writes it.
    f.append(("ui_inline_4", "from ui_crown"))
    f.append(("ui_inline_16", "from ui_crown_empty"))
    f.append(("ui_clear", FLAG))
    f.append(("ui_lock", LOCK))
    f.append(("ui_moves", FOOT))
    f.append(("ui_cell_locked", cell_locked()))
    f.append(("ui_cell_open", cell_open()))
    f.append(("ui_cell_cleared", cell_cleared()))
    f.append(("ui_cell_crowned", cell_crowned()))
    f.append(("ui_cell_secret", cell_secret()))
    f.append(("ui_cell_final", cell_final()))
    f.append(("ui_cell_selector", cell_selector()))
    f.append(("ui_road_h", road_h()))
    f.append(("ui_road_v", "from ui_road_h rot90"))
    for i in range(4):
        f.append((f"touch_effect_{i}", touch(i)))
    return f + map_frames()


def cover_frames():
    f = [("ui_title", title()), ("ui_title_narrow", title_narrow())]
    for i, (a, b) in enumerate(cover_monsters()):
        f.append((f"cover_monster_{i}_0", a))
        f.append((f"cover_monster_{i}_1", b))
    return f


def used_palette(frames):
    used = set()
    for _, img in frames:
        if isinstance(img, Img):
            for r in img.p:
                used.update(r)
    return [(c, col) for c, col in PALETTE if c in used or c == "."]


def write(path, header, frames):
    out = header + ["palette"] + [f"  {c} {col}" for c, col in used_palette(frames)] + ["end", ""]
    for name, img in frames:
        if isinstance(img, str):
            out += [f"frame {name} {img}", ""]
        else:
            out += [f"frame {name}"] + [f"  {r}" for r in img.rows()] + ["end", ""]
    with open(path, "w") as fh:
        fh.write("\n".join(out))
    print(f"{path}: {len(frames)} frames", file=sys.stderr)


def png(path, frames, scale=3, pad=4):
    """A contact sheet on a dark ground (frames left to right, wrapping), for looking at the art."""
    imgs = [(n, i) for n, i in frames if isinstance(i, Img)]
    width = 800
    x = y = pad
    row_h = 0
    places = []
    for n, i in imgs:
        if x + i.w * scale + pad > width:
            x, y, row_h = pad, y + row_h + pad, 0
        places.append((x, y, i))
        x += i.w * scale + pad
        row_h = max(row_h, i.h * scale)
    height = y + row_h + pad
    pix = [[(40, 36, 48)] * width for _ in range(height)]
    for px, py, i in places:
        for yy in range(i.h * scale):
            for xx in range(i.w * scale):
                r, g, b, a = RGBA[i.p[yy // scale][xx // scale]]
                br, bg, bb = pix[py + yy][px + xx]
                pix[py + yy][px + xx] = tuple((c * a + d * (255 - a)) // 255 for c, d in ((r, br), (g, bg), (b, bb)))
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pix)

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    with open(path, "wb") as fh:
        fh.write(data)


def main():
    ui = ui_frames()
    cover = cover_frames()
    write(os.path.join(SPRITES, "ui.sprite"),
          ["; Generated by app/art/ui_sprites.py: buttons, the equipment bar, pop-up pictures, text icons,",
           "; level map cells and roads, the touch effect, and the level map screen's plaques, flags, markers,",
           "; road tiles, zone walls, links, selection frame and hints. Drawn 1:1 for the small canvas."], ui)
    write(os.path.join(SPRITES, "cover.sprite"),
          ["; Generated by app/art/ui_sprites.py: the title pictures (wide and narrow screens) and the",
           "; cover screen's eight monster looks, two idle frames each."], cover)
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        os.makedirs(sys.argv[2], exist_ok=True)
        png(os.path.join(sys.argv[2], "ui.png"), ui)
        png(os.path.join(sys.argv[2], "cover.png"), cover)


if __name__ == "__main__":
    main()
