"""The people of Quorrin as separate frames: idle (2), talk (2) and walk (4), facing the viewer's right
three-quarters; the engine mirrors them for the left. Frames are 200 x 360 with the feet at y 346, so the
pivot is the bottom centre. Koma the cat has her own smaller frames.
"""

import math

from svg import *  # noqa: F401,F403

FW, FH = 200, 360
FEET = 346

PEOPLE = {
    "tsugumi": dict(scale=1.0, skin=SKIN, hair="#2b2440", hair_style="bob", coat=AMBER, coat_shade="#c98530",
                    legs=INDIGO, shoes=WOOD_DARK, scarf=CORAL, hat=None, extra="bag"),
    "gen": dict(scale=1.06, skin=SKIN, hair="#c9c9d6", hair_style="short", coat=INDIGO, coat_shade="#232a52",
                legs=INK, shoes=INK, scarf=None, hat="cap", extra="moustache", buttons=GOLD),
    "pim": dict(scale=0.8, skin="#e8b48c", hair=WOOD, hair_style="spiky", coat=WHITE, coat_shade=MIST,
                legs=SEA_DEEP, shoes=CORAL, scarf=None, hat="backcap", extra="stripes", short=True),
    "sawa": dict(scale=0.95, skin=SKIN, hair="#7a6a6a", hair_style="bun", coat=PLUM, coat_shade="#4f2d52",
                 legs=PLUM, shoes=WOOD_DARK, scarf=None, hat="kerchief", extra="apron", wide=True),
    "shion": dict(scale=1.0, skin="#f6dcc4", hair="#4a3a64", hair_style="long", coat=CREAM, coat_shade=PAPER,
                  legs=MOSS, shoes=WOOD_DARK, scarf=None, hat="straw", extra="green_apron"),
    "noro": dict(scale=1.02, skin="#e2b08e", hair=WHITE, hair_style="short", coat=INDIGO, coat_shade=INK,
                 legs="#3a3a52", shoes=INK, scarf=None, hat="beanie", extra="beard", buttons=MIST, wide=True),
}

POSES = {
    "idle_0": dict(bob=0, legs=0, arms=0, mouth=0, blink=False, gesture=False),
    "idle_1": dict(bob=2, legs=0, arms=0, mouth=0, blink=True, gesture=False),
    "talk_0": dict(bob=0, legs=0, arms=0, mouth=1, blink=False, gesture=True),
    "talk_1": dict(bob=1, legs=0, arms=0, mouth=0.4, blink=False, gesture=False),
    "walk_0": dict(bob=0, legs=1, arms=1, mouth=0, blink=False, gesture=False),
    "walk_1": dict(bob=-5, legs=0, arms=0, mouth=0, blink=False, gesture=False),
    "walk_2": dict(bob=0, legs=-1, arms=-1, mouth=0, blink=False, gesture=False),
    "walk_3": dict(bob=-5, legs=0, arms=0, mouth=0, blink=False, gesture=False),
}

OUTLINE = INK


def person(key, pose_name):
    look = PEOPLE[key]
    pose = POSES[pose_name]
    s = Svg(FW, FH)
    k = look["scale"]
    s.ellipse(100, FEET + 4, 46 * k, 9, INK, opacity=0.3)
    inner = s.sub()
    draw_person(inner, look, pose)
    # scale about the feet so every figure stands on the same line
    s.group("".join(inner.body), transform=f"translate(100 {FEET}) scale({k}) translate(-100 {-FEET})")
    return s


def draw_person(s, look, pose):
    bob = pose["bob"]
    wide = 10 if look.get("wide") else 0
    short = look.get("short", False)
    hip = 262 if not short else 270
    head_y = 92 + bob + (22 if short else 0)
    neck = head_y + 40
    stroke = dict(stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    # legs: swing forward and back in the walk
    for side in (-1, 1):
        swing = pose["legs"] * side * 16
        lift = 6 if pose["legs"] * side > 0 else 0
        x = 100 + side * 16
        s.path(f"M{x - 11},{hip + bob} L{x + 11},{hip + bob} L{x + 10 + swing},{FEET - 12 - lift} "
                f"L{x - 10 + swing},{FEET - 12 - lift} Z",
               look["legs"], **stroke)
        s.path(f"M{x - 14 + swing},{FEET - 16 - lift} h28 q6,0 6,8 v6 h-40 v-6 q0,-8 6,-8 Z", look["shoes"],
                **stroke)
    # back arm (behind the body)
    arm(s, 100 - 34 - wide, neck + 16, -pose["arms"], look, stroke, behind=True)
    # body: a coat that widens to the hem
    hem = hip + 12 + bob
    body = [(100 - 26 - wide, neck + 4), (100 + 26 + wide, neck + 4), (100 + 42 + wide, hem),
            (100 - 42 - wide, hem)]
    s.path(rounded_poly(body, 12), look["coat"], **stroke)
    s.path(rounded_poly([(100 + 6, neck + 6), (100 + 26 + wide, neck + 6), (100 + 42 + wide, hem - 2),
            (100 + 14, hem - 2)], 8), look["coat_shade"], opacity=0.7)
    extra = look.get("extra")
    if extra == "apron":
        s.path(rounded_poly([(100 - 30, neck + 40), (100 + 30, neck + 40), (100 + 36, hem - 6), (100 - 36,
                hem - 6)], 8), CREAM, **stroke)
        s.line(70, neck + 44, 130, neck + 44, RUST, 5)
    if extra == "green_apron":
        s.path(rounded_poly([(100 - 24, neck + 20), (100 + 24, neck + 20), (100 + 32, hem - 4), (100 - 32,
                hem - 4)], 8), MOSS, **stroke)
        s.rect(86, neck + 70, 28, 22, LEAF, rx=4)
    if extra == "stripes":
        for j in range(4):
            y = neck + 20 + j * 24
            s.line(100 - 30, y, 100 + 30, y, SEA, 8)
    if look.get("buttons"):
        for j in range(3):
            s.circle(100 - 10, neck + 26 + j * 24, 4, look["buttons"])
            s.circle(100 + 10, neck + 26 + j * 24, 4, look["buttons"])
    if extra == "bag":
        s.line(100 - 20, neck + 6, 100 + 36, hip - 30 + bob, WOOD_DARK, 7)
        s.rect(100 + 26, hip - 44 + bob, 34, 30, WOOD, rx=6, **stroke)
    if look.get("scarf"):
        s.path(rounded_poly([(100 - 30, neck - 2), (100 + 30, neck - 2), (100 + 30, neck + 14), (100 - 30,
                neck + 14)], 7), look["scarf"], **stroke)
        s.path(f"M{100 + 12},{neck + 10} l10,40 l14,-4 l-8,-38 Z", look["scarf"], **stroke)
    # front arm, raised for a gesture while talking
    if pose["gesture"]:
        s.path(f"M{100 + 30 + wide},{neck + 14} Q{100 + 66 + wide},{neck + 30} {100 + 60 + wide},{neck - 6}",
                "none",
               stroke=OUTLINE, stroke_width=22, stroke_linecap="round")
        s.path(f"M{100 + 30 + wide},{neck + 14} Q{100 + 66 + wide},{neck + 30} {100 + 60 + wide},{neck - 6}",
                "none",
               stroke=look["coat"], stroke_width=14, stroke_linecap="round")
        s.circle(100 + 60 + wide, neck - 12, 10, look["skin"], **stroke)
    else:
        arm(s, 100 + 34 + wide, neck + 16, pose["arms"], look, stroke, behind=False)
    head(s, look, pose, head_y, stroke)


def arm(s, x, y, swing, look, stroke, behind):
    end_x = x + swing * 14
    end_y = y + 84
    colour = look["coat_shade"] if behind else look["coat"]
    s.path(f"M{x},{y} L{end_x},{end_y}", "none", stroke=OUTLINE, stroke_width=22, stroke_linecap="round")
    s.path(f"M{x},{y} L{end_x},{end_y}", "none", stroke=colour, stroke_width=14, stroke_linecap="round")
    s.circle(end_x, end_y + 8, 9, look["skin"], **stroke)


def head(s, look, pose, y, stroke):
    hair = look["hair"]
    style = look["hair_style"]
    if style == "long":
        s.path(rounded_poly([(62, y - 10), (138, y - 10), (146, y + 90), (54, y + 90)], 20), hair, **stroke)
    if style == "bob":
        s.path(rounded_poly([(58, y - 20), (142, y - 20), (146, y + 40), (54, y + 40)], 24), hair, **stroke)
    s.circle(100, y, 40, look["skin"], **stroke)
    s.ellipse(100 - 40, y + 4, 7, 11, look["skin"], **stroke)  # ear on the far side
    # hair on top
    if style == "bob":
        s.path(f"M60,{y - 2} Q64,{y - 48} 100,{y - 46} Q140,{y - 46} 142,{y + 6} Q120,{y - 24} 96,{y - 20} "
                f"Q76,{y - 14} 60,{y - 2} Z", hair, **stroke)
    elif style == "short":
        s.path(f"M62,{y - 6} Q70,{y - 46} 104,{y - 44} Q138,{y - 40} 140,{y - 4} Q120,{y - 26} 64,{y - 6} Z",
                hair, **stroke)
    elif style == "spiky":
        s.path(f"M60,{y} L66,{y - 36} L80,{y - 30} L88,{y - 50} L102,{y - 36} L116,{y - 52} L122,{y - 30} "
                f"L140,{y - 34} L140,{y - 2} Q100,{y - 24} 60,{y} Z", hair, **stroke)
    elif style == "bun":
        s.circle(100, y - 44, 16, hair, **stroke)
        s.path(f"M60,{y} Q64,{y - 44} 100,{y - 42} Q138,{y - 42} 140,{y} Q100,{y - 24} 60,{y} Z", hair,
                **stroke)
    elif style == "long":
        s.path(f"M60,{y + 4} Q62,{y - 46} 100,{y - 46} Q140,{y - 46} 142,{y + 10} Q128,{y - 26} "
                f"100,{y - 28} Q78,{y - 26} 60,{y + 4} Z", hair, **stroke)
    # face: eyes look to the right three-quarters
    eye_y = y + 4
    if pose["blink"]:
        s.line(100, eye_y, 112, eye_y, OUTLINE, 4, stroke_linecap="round")
        s.line(124, eye_y, 134, eye_y, OUTLINE, 4, stroke_linecap="round")
    else:
        s.ellipse(106, eye_y, 5, 7, OUTLINE)
        s.ellipse(129, eye_y, 4.5, 7, OUTLINE)
        s.circle(107.5, eye_y - 2.5, 1.8, WHITE)
        s.circle(130.5, eye_y - 2.5, 1.6, WHITE)
    s.ellipse(96, y + 20, 8, 5, CORAL, opacity=0.35)
    extra = look.get("extra")
    if extra == "moustache":
        s.path(f"M104,{y + 22} q12,-8 24,0 q-12,8 -24,0 Z", look["hair"], **stroke)
    if extra == "beard":
        s.path(f"M72,{y + 10} Q70,{y + 70} 114,{y + 74} Q146,{y + 60} 138,{y + 12} Q120,{y + 26} "
                f"100,{y + 24} Q84,{y + 22} 72,{y + 10} Z", look["hair"], **stroke)
    mouth = pose["mouth"]
    mouth_y = y + 26 + (6 if extra == "beard" else 0)
    if mouth >= 0.9:
        s.ellipse(118, mouth_y, 7, 6, RUST, **stroke)
    elif mouth > 0:
        s.ellipse(118, mouth_y, 6, 3, RUST, stroke=OUTLINE, stroke_width=3)
    elif extra not in ("beard", "moustache"):
        s.path(f"M111,{mouth_y - 2} q7,6 14,0", "none", stroke=OUTLINE, stroke_width=3,
                stroke_linecap="round")
    hat = look.get("hat")
    if hat == "cap":
        s.path(rounded_poly([(62, y - 30), (138, y - 30), (134, y - 62), (66, y - 62)], 10), INDIGO, **stroke)
        s.rect(64, y - 40, 72, 10, GOLD)
        s.path(f"M100,{y - 30} L150,{y - 28} Q150,{y - 20} 100,{y - 24} Z", INK, **stroke)
        s.circle(100, y - 50, 6, GOLD)
    elif hat == "backcap":
        s.path(f"M62,{y - 18} Q64,{y - 56} 100,{y - 56} Q136,{y - 56} 138,{y - 18} Z", CORAL, **stroke)
        s.path(f"M62,{y - 20} L36,{y - 14} Q40,{y - 26} 64,{y - 30} Z", RUST, **stroke)
    elif hat == "kerchief":
        s.path(f"M60,{y - 10} Q62,{y - 50} 100,{y - 50} Q138,{y - 50} 140,{y - 10} Q100,{y - 30} "
                f"60,{y - 10} Z", SEA, **stroke)
        for j in range(3):
            s.circle(80 + j * 20, y - 34, 3, WHITE)
    elif hat == "straw":
        s.ellipse(100, y - 34, 66, 14, SAND, **stroke)
        s.path(f"M70,{y - 36} Q72,{y - 70} 100,{y - 70} Q128,{y - 70} 130,{y - 36} Z", SAND, **stroke)
        s.rect(70, y - 44, 60, 8, MOSS)
    elif hat == "beanie":
        s.path(f"M60,{y - 12} Q60,{y - 60} 100,{y - 60} Q140,{y - 60} 140,{y - 12} Z", RUST, **stroke)
        s.rect(58, y - 20, 84, 14, "#7a2a26", rx=6, **stroke)


# ---------------------------------------------------------------- Koma the cat

CAT_POSES = {
    "idle_0": dict(legs=0, tail=0, bob=0, blink=False),
    "idle_1": dict(legs=0, tail=1, bob=1, blink=True),
    "talk_0": dict(legs=0, tail=1, bob=0, blink=False, mouth=True),
    "talk_1": dict(legs=0, tail=0, bob=0, blink=False),
    "walk_0": dict(legs=1, tail=0, bob=0, blink=False),
    "walk_1": dict(legs=0, tail=1, bob=-3, blink=False),
    "walk_2": dict(legs=-1, tail=0, bob=0, blink=False),
    "walk_3": dict(legs=0, tail=-1, bob=-3, blink=False),
}


def cat(pose_name):
    pose = CAT_POSES[pose_name]
    s = Svg(160, 120)
    stroke = dict(stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")
    s.ellipse(80, 112, 46, 6, INK, opacity=0.3)
    b = pose["bob"]
    tail = pose["tail"]
    s.path(f"M36,{70 + b} Q{8 - tail * 6},{50 + b} {16 + tail * 10},{18 + b}", "none", stroke=OUTLINE,
            stroke_width=14, stroke_linecap="round")
    s.path(f"M36,{70 + b} Q{8 - tail * 6},{50 + b} {16 + tail * 10},{18 + b}", "none", stroke=AMBER,
            stroke_width=8, stroke_linecap="round")
    for j, x in enumerate((46, 62, 96, 112)):
        swing = pose["legs"] * (1 if j % 2 == 0 else -1) * 7
        s.rect(x - 6 + swing, 80 + b, 12, 28 - b, WHITE, rx=5, **stroke)
    s.ellipse(78, 74 + b, 46, 24, WHITE, **stroke)
    s.path(f"M46,{60 + b} Q60,{52 + b} 74,{60 + b} Q70,{78 + b} 50,{80 + b} Z", AMBER)
    s.path(f"M84,{56 + b} Q100,{50 + b} 106,{62 + b} Q96,{70 + b} 86,{66 + b} Z", INK)
    hx, hy = 120, 48 + b
    s.poly([(hx - 24, hy - 10), (hx - 20, hy - 38), (hx - 4, hy - 20)], WHITE, **stroke)
    s.poly([(hx + 4, hy - 20), (hx + 18, hy - 38), (hx + 24, hy - 8)], AMBER, **stroke)
    s.circle(hx, hy, 26, WHITE, **stroke)
    s.path(f"M{hx + 2},{hy - 25} Q{hx + 22},{hy - 22} {hx + 25},{hy - 2} Q{hx + 12},{hy - 6} "
            f"{hx + 2},{hy - 25} Z", AMBER)
    if pose["blink"]:
        s.line(hx - 12, hy, hx - 4, hy, OUTLINE, 3)
        s.line(hx + 6, hy, hx + 14, hy, OUTLINE, 3)
    else:
        s.ellipse(hx - 8, hy, 3.5, 5, OUTLINE)
        s.ellipse(hx + 10, hy, 3.5, 5, OUTLINE)
    s.poly([(hx - 1, hy + 8), (hx + 5, hy + 8), (hx + 2, hy + 12)], CORAL)
    if pose.get("mouth"):
        s.ellipse(hx + 2, hy + 17, 4, 4, RUST, stroke=OUTLINE, stroke_width=2)
    for side in (-1, 1):
        s.line(hx + side * 8, hy + 12, hx + side * 30, hy + 8, OUTLINE, 1.5)
        s.line(hx + side * 8, hy + 14, hx + side * 30, hy + 16, OUTLINE, 1.5)
    return s


def pictures():
    out = []
    for key in PEOPLE:
        for pose in POSES:
            out.append((f"characters/{key}_{pose}.png", person(key, pose)))
    for pose in CAT_POSES:
        out.append((f"characters/koma_{pose}.png", cat(pose)))
    return out
