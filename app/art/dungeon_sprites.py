#!/usr/bin/env python3
"""Writes assets/sprites/dungeon.sprite: every frame the dungeon's templates and animators name, composed from
the hand-drawn frames of the other sprite files plus small held-item pictures. Run it again after changing
the base art; the output is plain text pixel art like the rest of assets/sprites."""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
FACINGS = ["up", "down", "left", "right"]
KINDS = ["Empty", "Sword", "Bow", "Shield", "Glove"]


def load(name):
    frames, cur, rows = {}, None, []
    for line in open(os.path.join(SPRITES, name)):
        s = line.strip()
        if s.startswith("frame ") and " from " not in s:
            cur, rows = s.split()[1], []
        elif s == "end" and cur:
            frames[cur] = [list(r) for r in rows]
            cur = None
        elif cur:
            rows.append(s)
    return frames


BASE = {}
for f in ("characters.sprite", "items.sprite", "tiles.sprite"):
    BASE.update(load(f))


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


def hero(facing):
    if facing == "left":
        return mirror(hero("right"))
    return copy(BASE["Hero_" + facing.capitalize()])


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
def monster_face(img, f, eye="w", body="G"):
    if f == "down":
        return copy(img)
    if f == "up":
        return recolor(img, {eye: body, "r": body})
    out = shift(img, 1 if f == "right" else -1, 0)
    # keep the outline whole on the side it moved away from
    return out


for prefix, base0, base1, hit, body in (
    ("monster", "Monster_Idle_0", "Monster_Idle_1", "Monster_Hit", "G"),
    ("large_monster", "LargeMonster_Idle_0", "LargeMonster_Idle_1", "LargeMonster_Hit", "p"),
):
    eye = "w" if prefix == "monster" else "r"
    for f in FACINGS:
        add(f"{prefix}_idle_{f}_0", monster_face(BASE[base0], f, eye, body))
        add(f"{prefix}_idle_{f}_1", monster_face(BASE[base1], f, eye, body))
        h = monster_face(BASE[hit], f, "k", "w")
        add(f"{prefix}_hit_{f}_0", h)
        add(f"{prefix}_hit_{f}_1", shift(h, 1, 0))
        add(f"{prefix}_hit_{f}_2", shift(h, -1, 0))
    alias(prefix, f"{prefix}_idle_down_0")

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

PALETTE = """palette
  . transparent
  k 141018
  d 2b2a33
  g 4a4856
  l 7b7889
  w e4e0f0
  b 6b4a2e
  n 9c6b3c
  y f4d050
  o e87830
  r c83c3c
  s f0b890
  B 3c5ca8
  G 3c8c48
  L 7cc858
  p 8848a8
end
"""

out = ["; Generated by app/art/dungeon_sprites.py from the hand-drawn frames: every sprite the dungeon's",
       "; objects and their animation states name (hero per equipment and facing, monsters, fixtures, pickups).",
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
