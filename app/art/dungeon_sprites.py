#!/usr/bin/env python3
"""Writes assets/sprites/dungeon.sprite: every frame the dungeon's templates and animators name, composed from
the hand-drawn frames of the other sprite files (the monsters' eight looks from the cover's monsters) plus
small held-item pictures. Run it again after changing the base art; the output is plain text pixel art like
the rest of assets/sprites."""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
FACINGS = ["up", "down", "left", "right"]
KINDS = ["Empty", "Sword", "Bow", "Shield", "Glove"]


def load(name, palette):
    """The drawn frames of a sprite file; its palette entries go into `palette`."""
    frames, cur, rows, in_palette = {}, None, [], False
    for line in open(os.path.join(SPRITES, name)):
        s = line.strip()
        if s == "palette":
            in_palette = True
        elif in_palette:
            if s == "end":
                in_palette = False
            elif s and not s.startswith(";"):
                key, value = s.split()[:2]
                if palette.get(key, value) != value:
                    sys.exit(f"{name}: palette letter {key} is {value} here but {palette[key]} in another file")
                palette[key] = value
        elif s.startswith("frame ") and " from " not in s:
            cur, rows = s.split()[1], []
        elif s == "end" and cur:
            frames[cur] = [list(r) for r in rows]
            cur = None
        elif cur:
            rows.append(s)
    return frames


COLORS = {}
BASE = {}
for f in ("characters.sprite", "items.sprite", "tiles.sprite"):
    BASE.update(load(f, COLORS))
# The cover's eight monsters are the looks a level's monsters wear.
COVER = load("cover.sprite", COLORS)


def copy(img):
    return [row[:] for row in img]


def mirror(img):
    return [row[::-1] for row in img]


def shift(img, dx=0, dy=0):
    h, w = len(img), len(img[0])
    out = [["."] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            ny, nx = y + dy, x + dx
            if 0 <= ny < h and 0 <= nx < w:
                out[ny][nx] = img[y][x]
    return out


def stamp(img, patch, x0, y0):
    out = copy(img)
    for y, row in enumerate(patch):
        for x, c in enumerate(row):
            if c != "." and 0 <= y0 + y < len(out) and 0 <= x0 + x < len(out[0]):
                out[y0 + y][x0 + x] = c
    return out


def recolor(img, table):
    return [[table.get(c, c) for c in row] for row in img]


# Held items, small enough to sit in a hand; each has its own outline shape.
HELD = {
    "Sword": [".k.", "kwk", "kwk", "kwk", "kwk", "kyk", "yyy", ".b.", ".k."],
    "Bow": ["kk..", ".nk.", ".n.w", "..nw", "..nw", "..nw", ".n.w", ".nk.", "kk.."],
    "Shield": ["kkkkk", "kByBk", "kyyyk", "kByBk", "kByBk", ".kyk.", "..k.."],
    "Glove": [".kkk", "knnnk", "knnnk", "knnnk", "kkkkk"],
}
# Where the item sits per facing (the hand), top-left corner; left is the mirror of right.
HAND = {"down": (0, 5), "up": (12, 5), "right": (11, 5)}
# Blow pictures reaching out in the facing direction (drawn for right, turned for the others).
BLADE = ["kkkkk", "wwwwk", "kkkkk"]


# A pixel of the tunic in the front and back drawings.
CHEST = (6, 9)


def hero(facing):
    if facing == "left":
        return mirror(hero("right"))
    img = copy(BASE["Hero_" + facing.capitalize()])
    if facing == "up":
        # One hero from every side: the back wears the front's tunic.
        x, y = CHEST
        img = recolor(img, {img[y][x]: BASE["Hero_Down"][y][x]})
    return img


def with_item(facing, kind, raised=False):
    if facing == "left":
        return mirror(with_item("right", kind, raised))
    img = hero(facing)
    if kind == "Empty":
        return img
    x, y = HAND[facing]
    return stamp(img, HELD[kind], x, y - 4 if raised else y)


def reach(facing, patch_right, lean):
    """The hero leaning toward the facing with a picture held out in front."""
    if facing == "left":
        return mirror(reach("right", patch_right, lean))
    img = hero(facing)
    if facing == "right":
        return stamp(shift(img, lean, 0), patch_right, 16 - len(patch_right[0]), 8)
    # Up and down: the patch turned upright, in front of the body (down) or above the head (up).
    turned = [list(r) for r in zip(*patch_right[::-1])]  # rotate clockwise
    if facing == "down":
        return stamp(shift(img, 0, -lean), turned, 7, 16 - len(turned))
    return stamp(shift(img, 0, lean), turned[::-1], 7, 0)


def sparkle(img, step):
    spots = [(1, 1), (14, 1), (14, 14), (1, 14)]
    x, y = spots[step % 4]
    return stamp(img, [".w.", "wyw", ".w."], x - 1, y - 1)


frames = []  # (name, rows) or (name, "from OTHER ...")


def add(name, img):
    frames.append((name, ["".join(r) for r in img]))


def alias(name, other, ops=""):
    frames.append((name, ("from " + other + (" " + ops if ops else ""))))


# ---- the hero ----
for kind in KINDS:
    for f in FACINGS:
        idle = with_item(f, kind)
        add(f"hero_{kind}_idle_{f}_0", idle)
        add(f"hero_{kind}_idle_{f}_1", shift(idle, 0, 1))
        add(f"hero_{kind}_select_{f}_0", with_item(f, kind, raised=True))
        alias(f"hero_{kind}_select_{f}_1", f"hero_{kind}_idle_{f}_0")
alias("hero", "hero_Empty_idle_down_0")
for f in FACINGS:
    base = hero(f)
    for i in range(4):
        step = shift(base, 0, -1 if i % 2 else 0)
        if f in ("left", "right"):
            # trailing dust puffs behind the walker
            behind = 0 if f == "right" else 13
            step = stamp(step, ["ll", ".l"] if i % 2 else [".l", "ll"], behind + (i % 2), 13)
        add(f"hero_move_{f}_{i}", step)
    for i in range(2):
        dash = reach(f, ["kk", "Bk", "yk", "Bk", "kk"], 1)
        add(f"hero_dash_{f}_{i}", shift(dash, 0, i) if f in ("left", "right") else dash)
    blows = {
        "attack": [HELD["Sword"][:4], BLADE, ["kkk", "wwk", "kkk"]],
        "shoot": [["k.", "nk", "nw", "nk", "k."], ["kkkkk", "nwwwk", "kkkkk"], ["k.", "nk", "nw", "nk", "k."]],
        "push": [["kk", "Bk", "yk", "Bk", "kk"], ["kkk", "Byk", "yyk", "Byk", "kkk"], ["kk", "Bk", "yk", "Bk", "kk"]],
        "pull": [["kkk", "nnk", "kkk"], ["kkkk", "nnnk", "kkkk"], ["kkk", "nnk", "kkk"]],
    }
    for blow, patches in blows.items():
        for i, patch in enumerate(patches):
            lean = 1 if i == 1 else 0
            if blow == "pull":
                lean = -lean
            add(f"hero_{blow}_{f}_{i}", reach(f, patch, lean))
victory = hero("down")
for i in range(4):
    img = shift(victory, 0, -1 if i % 2 else 0)
    img = stamp(img, [".y.", "yyy", ".y."], 1 + 12 * (i % 2), 0)
    add(f"hero_victory_{i}", img)

# ---- monsters: eyes look the way they face; the back has none ----
def monster_face(img, f, eye, body):
    if f == "down":
        return copy(img)
    if f == "up":
        return recolor(img, {eye: body, "r": body})
    return shift(img, 1 if f == "right" else -1, 0)


# The large monster keeps its own look.
for f in FACINGS:
    add(f"large_monster_idle_{f}_0", monster_face(BASE["LargeMonster_Idle_0"], f, "r", "p"))
    add(f"large_monster_idle_{f}_1", monster_face(BASE["LargeMonster_Idle_1"], f, "r", "p"))
    h = monster_face(BASE["LargeMonster_Hit"], f, "k", "w")
    add(f"large_monster_hit_{f}_0", h)
    add(f"large_monster_hit_{f}_1", shift(h, 1, 0))
    add(f"large_monster_hit_{f}_2", shift(h, -1, 0))
alias("large_monster", "large_monster_idle_down_0")

# The looks of the small monsters, in the order of the cover's frames and of the game's look names. Each
# names its body colour, the colours of its face, and the rows the face lies in: the back view paints
# the face over with the body, the side views move it a pixel the way the monster looks.
LOOKS = [
    ("slime", "G", "Wk", (0, 16)),
    ("bat", "P", "yw", (0, 16)),
    ("skeleton", "w", "k", (1, 5)),
    ("ghost", "C", "k", (0, 16)),
    ("eye", "w", "Bk", (2, 10)),
    ("spider", "g", "rw", (0, 16)),
    ("imp", "r", "ykw", (4, 9)),
    ("mushroom", "s", "k", (9, 14)),
]


def opaque(img, x, y):
    return 0 <= y < len(img) and 0 <= x < len(img[0]) and img[y][x] != "."


def face_pixels(img, face, rows):
    """Face pixels: face colours inside the body (every neighbour drawn), so the outline stays whole."""
    out = []
    for y in range(*rows):
        for x, c in enumerate(img[y]):
            if c in face and all(opaque(img, x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                out.append((x, y, c))
    return out


def look_facing(img, f, body, face, rows):
    if f == "down":
        return copy(img)
    if f == "left":
        return mirror(look_facing(mirror(img), "right", body, face, rows))
    spots = face_pixels(img, face, rows)
    bare = copy(img)
    for x, y, _ in spots:
        bare[y][x] = body
    if f == "up":
        return bare
    # Right: the whole face slides a pixel toward the side if the body has room for all of it there
    # (not touching the outline), then the monster leans a pixel the same way.
    inside = {(x, y) for x, y, _ in spots}
    room = all((x + 1, y) in inside or all(img[y][x + d] not in ("k", ".") for d in (1, 2)) for x, y, _ in spots)
    for x, y, c in spots:
        bare[y][x + 1 if room else x] = c
    return shift(bare, 1, 0)


def flash(img, face, rows):
    """Struck: the body blazes white and the face goes dark."""
    spots = {(x, y) for x, y, _ in face_pixels(img, face, rows)}
    out = copy(img)
    for y, row in enumerate(out):
        for x, c in enumerate(row):
            if (x, y) in spots:
                row[x] = "k"
            elif c not in (".", "k"):
                row[x] = "W"
    return out


for look, (name, body, face, rows) in enumerate(LOOKS):
    idle = [COVER[f"cover_monster_{look}_{i}"] for i in (0, 1)]
    for f in FACINGS:
        for i, img in enumerate(idle):
            add(f"monster_{name}_idle_{f}_{i}", look_facing(img, f, body, face, rows))
        h = flash(look_facing(idle[0], f, body, face, rows), face, rows)
        add(f"monster_{name}_hit_{f}_0", h)
        add(f"monster_{name}_hit_{f}_1", shift(h, 1, 0))
        add(f"monster_{name}_hit_{f}_2", shift(h, -1, 0))
    alias(f"monster_{name}", f"monster_{name}_idle_down_0")
# The names from before the looks, for anything that still asks for them: the first look.
for f in FACINGS:
    for i in range(2):
        alias(f"monster_idle_{f}_{i}", f"monster_{LOOKS[0][0]}_idle_{f}_{i}")
    for i in range(3):
        alias(f"monster_hit_{f}_{i}", f"monster_{LOOKS[0][0]}_hit_{f}_{i}")
alias("monster", f"monster_{LOOKS[0][0]}")

SPATTER = [
    "................",
    "..r.........r...",
    "........r.......",
    ".....rrr....r...",
    "...rrrrrr.......",
    "..rrrrrrrr..r...",
    "r.rrrrrrrrr.....",
    "..rrrrrrrrrr....",
    "...rrrrrrrr.....",
    "....rrrrrr...r..",
    ".r...rrrr.......",
    "........rr......",
    "...r.......r....",
    "..........rr....",
    ".....r..........",
    "................",
]
add("spatter", [list(r) for r in SPATTER])
add("large_spatter", [list("".join(c * 2 for c in r)) for r in SPATTER for _ in (0, 1)])

# ---- fixtures and pickups ----
add("wall", BASE["Wall"])
add("floor", BASE["Floor"])
add("goal", BASE["Goal_0"])
add("door", BASE["Door_Closed"])
add("block", BASE["Block"])
add("chair", BASE["Chair"])
add("trap", BASE["Trap_Idle"])
alias("trap_idle_0", "trap")
for i, src in enumerate(["Trap_Fire_0", "Trap_Fire_1", "Trap_Fire_0", "Trap_Fire_1", "Trap_Fire_0"]):
    add(f"trap_fire_{i}", BASE[src])
add("stairs", BASE["Stairs"])
alias("stairs_still_0", "stairs")
for i in range(4):
    glow = copy(BASE["Stairs"])
    # a light climbing the steps, one step per frame
    for y in range(4 + 3 * i, min(16, 7 + 3 * i)):
        glow[y] = ["o" if c == "d" else c for c in glow[y]]
    add(f"stairs_fire_{i}", glow)
for item, src in (("sword", "Sword"), ("bow", "Bow"), ("shield", "Shield"), ("glove", "Glove")):
    add(item, BASE[src])
    alias(f"{item}_still_0", item)
    for i in range(4):
        add(f"{item}_fire_{i}", sparkle(BASE[src], i))
add("arrow", BASE["Arrow_Right"])
ARROW = BASE["Arrow_Right"]
ARROW_TURNED = {"right": ARROW, "left": mirror(ARROW), "down": [list(r) for r in zip(*ARROW[::-1])],
                "up": [list(r) for r in zip(*ARROW)][::-1]}
for f in FACINGS:
    img = ARROW_TURNED[f]
    add(f"arrow_float_{f}_0", img)
    # the second frame bobs a pixel across its flight
    add(f"arrow_float_{f}_1", shift(img, 0, 1) if f in ("left", "right") else shift(img, 1, 0))

# Every colour of the drawn frames, in their own letters (the files agree on each letter).
PALETTE = "palette\n" + "".join(f"  {k} {v}\n" for k, v in COLORS.items()) + "end\n"

out = ["; Generated by app/art/dungeon_sprites.py from the hand-drawn frames: every sprite the dungeon's",
       "; objects and their animation states name (hero per equipment and facing, monsters in their looks,",
       "; fixtures, pickups).",
       PALETTE]
for name, body in frames:
    if isinstance(body, str):
        out.append(f"frame {name} {body}\n")
    else:
        out.append(f"frame {name}\n" + "".join(f"  {r}\n" for r in body) + "end\n")
path = os.path.join(SPRITES, "dungeon.sprite")
with open(path, "w") as fh:
    fh.write("\n".join(out))
print(f"{path}: {len(frames)} frames", file=sys.stderr)
