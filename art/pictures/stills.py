"""Full-screen stills (720 x 1560): the opening's four, the two endings, the title's island, and the
props of the ending room: torches, the lamp glass, disk shards, bursts and the figures at the gate.
"""

import math

import characters
import places
from svg import *  # noqa: F401,F403

W, H = 720, 1560


def figure(s, key, pose, x, y, scale, flip=False):
    """A character from characters.py drawn into a still, feet at (x, y)."""
    inner = s.sub()
    characters.draw_person(inner, characters.PEOPLE[key], characters.POSES[pose])
    mirror = -1 if flip else 1
    s.group("".join(inner.body), transform=f"translate({x} {y}) scale({scale * mirror} {scale}) "
            f"translate(-100 {-characters.FEET})")


def night_sea(s, horizon, moon=True):
    s.rect(0, 0, W, horizon, s.linear([(0, "#10132a"), (0.7, INK), (1, INDIGO)]))
    rng = Rng(horizon)
    for _ in range(120):
        s.circle(rng.uniform(0, W), rng.uniform(0, horizon - 30), rng.uniform(0.7, 2.4), WHITE,
                opacity=rng.uniform(0.3, 1))
    if moon:
        s.glow(560, 260, 200, MIST, 0.4)
        s.crescent(560, 260, 56, CREAM)
    s.rect(0, horizon, W, H - horizon, s.linear([(0, "#27406a"), (1, INK)]))
    for _ in range(70):
        y = rng.uniform(horizon + 6, H)
        s.rect(rng.uniform(-20, W), y, 20 + (y - horizon) * 0.1, 3, FOAM, rx=2, opacity=0.3)


def still_ferry():
    s = Svg(W, H)
    night_sea(s, 820)
    s.glow(560, 940, 200, MIST, 0.2)
    # the ferry, side on, lit windows
    s.path("M40,1080 L680,1080 L620,1200 L110,1200 Z", CREAM)
    s.rect(40, 1070, 640, 18, RUST)
    s.path("M140,1070 L140,960 L520,960 L560,1070 Z", WHITE)
    s.rect(200, 900, 220, 60, MIST)
    # a short funnel, clear of the words' panel that hangs in the sky above the ferry
    s.rect(300, 856, 40, 44, CORAL)
    s.rect(300, 856, 40, 14, INK)
    for k in range(6):
        s.rect(160 + k * 62, 990, 40, 34, GOLD, rx=6)
        s.glow(180 + k * 62, 1007, 50, GOLD, 0.4)
    s.path("M110,1200 L620,1200 L600,1230 L130,1230 Z", INK, opacity=0.5)
    # its shadow on the water, as wide as the hull and ending inside the picture, whose edges show on a
    # screen wider than it
    s.ellipse(360, 1240, 320, 30, FOAM, opacity=0.25)
    # Tsugumi on the open deck at the stern, small, behind the rail that runs the deck's length
    figure(s, "tsugumi", "idle_0", 606, 1070, 0.42, flip=True)
    s.line(44, 1040, 676, 1040, INK, 4)
    for k in range(17):
        s.line(48 + k * 39, 1040, 48 + k * 39, 1070, INK, 3)
    return s


def still_grandma():
    s = Svg(W, H)
    s.rect(0, 0, W, H, s.linear([(0, "#4a2f3a"), (0.6, "#7a4a3a"), (1, "#3a2430")]))
    s.glow(360, 620, 520, AMBER, 0.55)
    s.rect(60, 200, 240, 300, "#2a1f3a", rx=120)  # a round window with the sea
    s.path("M60,380 Q180,340 300,390 V500 H60 Z", SEA_DEEP)
    s.crescent(220, 280, 30, CREAM)
    s.rect(0, 1180, W, 380, "#5a3a2a")
    # grandmother in a rocking chair, a small child asleep on her lap; drawn in warm silhouettes
    s.path("M250,1180 Q360,1230 520,1170", "none", stroke=WOOD_DARK, stroke_width=14, stroke_linecap="round")
    s.rect(270, 760, 30, 420, WOOD_DARK, rx=10)
    s.rect(290, 920, 220, 30, WOOD_DARK, rx=10)
    s.path("M330,940 Q320,700 400,640 Q480,700 470,940 Z", "#c98a6a")
    s.circle(400, 590, 62, "#e0b08a")
    s.path("M338,580 Q340,510 400,510 Q460,510 462,580 Q450,540 400,540 Q350,540 338,580 Z", "#e8e0e8")
    s.circle(400, 506, 30, "#e8e0e8")
    s.path("M372,600 q8,8 16,0 M412,600 q8,8 16,0", "none", stroke="#5a3a2a", stroke_width=5,
            stroke_linecap="round")
    s.path("M388,630 q12,10 24,0", "none", stroke="#5a3a2a", stroke_width=5, stroke_linecap="round")
    s.path("M320,900 Q400,820 500,880 Q470,960 340,950 Z", AMBER)  # the child in a yellow blanket
    s.circle(470, 860, 34, SKIN)
    s.path("M440,850 Q450,816 480,820 Q504,826 504,856 Q480,836 440,850 Z", "#2b2440")
    s.path("M462,866 q6,4 12,0 M482,862 q6,4 12,0", "none", stroke=INK, stroke_width=3,
            stroke_linecap="round")
    for k, (x, y) in enumerate(((560, 520), (600, 440), (540, 380))):  # notes drifting up
        s.circle(x, y, 12, CREAM, opacity=0.8 - k * 0.2)
        s.line(x + 11, y, x + 11, y - 50, CREAM, 4, opacity=0.8 - k * 0.2)
    s.rect(0, 0, W, H, s.radial([(0, WHITE, 0), (0.7, INK, 0), (1, INK, 0.6)]))
    return s


def still_fog():
    s = Svg(W, H)
    s.rect(0, 0, W, H, s.linear([(0, SLATE), (0.5, MIST), (1, DUSK_BLUE)]))
    s.glow(480, 620, 300, WHITE, 0.6)
    s.rect(470, 560, 20, 180, INDIGO, opacity=0.4)
    s.circle(480, 560, 18, WHITE)
    for k in range(7):
        y = 500 + k * 150
        s.rect(-100 + (k % 2) * 120, y, 900, 120, WHITE, rx=60, opacity=0.28, filter="url(#haze)")
    for k in range(4):
        s.circle(480, 560, 80 + k * 90, "none", stroke=WHITE, stroke_width=6, opacity=0.35 - k * 0.07)
    figure(s, "tsugumi", "idle_1", 220, 1420, 0.9)
    s.rect(0, 1300, W, 260, MIST, opacity=0.45, filter="url(#haze)")
    return s


def still_wake():
    s = Svg(W, H)
    s.rect(0, 0, W, H, s.linear([(0, "#a89677"), (0.6, "#cbb892"), (1, "#8a7a60")]))
    s.path(places.arch_path(160, 120, 400, 760), SEA_DEEP)
    s.path(places.arch_path(176, 136, 368, 744), s.linear([(0, PEACH), (1, LILAC)]))
    s.line(360, 136, 360, 880, WOOD_DARK, 10)
    for k in range(1, 4):
        s.line(176, 136 + 186 * k + 60, 544, 136 + 186 * k + 60, WOOD_DARK, 8)
    s.glow(360, 600, 400, GOLD, 0.4)
    s.rect(0, 1000, W, 560, "#4a3f6a")
    # the bench, close up, with Tsugumi sitting up
    s.rect(40, 1080, 640, 60, WOOD)
    s.rect(40, 1160, 640, 70, WOOD)
    s.rect(60, 1230, 30, 330, INK)
    s.rect(630, 1230, 30, 330, INK)
    figure(s, "tsugumi", "talk_1", 380, 1330, 1.5)
    s.rect(40, 1230, 640, 40, WOOD_DARK)
    s.group("".join(characters.cat("idle_1").body), transform="translate(470 1110) scale(1.1)")
    return s


def ending(complete):
    s = Svg(W, H)
    s.rect(0, 0, W, 860, s.linear([(0, "#6f8fd0"), (0.5, PEACH), (1, CREAM)]) if complete else s.linear([(0,
            SLATE), (0.6, LILAC), (1, PEACH)]))
    s.glow(360, 860, 420, GOLD, 0.8 if complete else 0.5)
    s.circle(360, 860, 80, "#ffe3a6")
    trails = 6 if complete else 3
    colours = [PEACH, MIST, GOLD, CORAL, WHITE, LILAC]
    for k in range(trails):  # the sent songs, as trails of light in the sky
        x0 = 80 + k * 110
        s.path(f"M{x0},860 Q{x0 + 40},{500 - k * 20} {x0 + 140},{160 + k * 30}", "none", stroke=colours[k],
                stroke_width=8, stroke_linecap="round", opacity=0.8)
        s.poly(star_points(x0 + 140, 160 + k * 30, 18, 6), colours[k])
    # Quorrin ahead: hills, the terminal, the lighthouse
    s.path("M0,860 Q180,760 360,820 T720,800 V860 Z", SLATE)
    s.rect(150, 800, 150, 60, CREAM)
    s.path("M140,800 L225,760 L310,800 Z", RUST)
    s.rect(600, 700, 24, 130, WHITE)
    s.rect(600, 740, 24, 26, CORAL)
    s.rect(596, 690, 32, 14, INK)
    s.rect(0, 860, W, 700, s.linear([(0, SEA), (1, SEA_DEEP)]))
    for k in range(10):
        s.rect(360 - 150 + k * 10, 880 + k * 22, 300 - k * 20, 5, GOLD, rx=3, opacity=0.7)
    if not complete:
        for k in range(5):
            s.rect(-100 + k * 160, 780 + (k % 2) * 50, 320, 70, WHITE, rx=35, opacity=0.35,
                    filter="url(#haze)")
    # the ferry's bow rail in the foreground, Tsugumi leaning on it
    s.path("M0,1300 L720,1240 L720,1560 L0,1560 Z", CREAM)
    s.path("M0,1300 L720,1240", "none", stroke=RUST, stroke_width=20)
    for k in range(8):
        s.line(40 + k * 90, 1296 - k * 7.5, 40 + k * 90, 1200 - k * 7.5, INK, 6)
    s.path("M0,1200 L720,1140", "none", stroke=INK, stroke_width=10)
    figure(s, "tsugumi", "idle_0" if complete else "idle_1", 250, 1440, 1.1)
    if complete:
        s.group("".join(characters.cat("idle_0").body), transform="translate(440 1300)")
    return s


def title_back():
    s = Svg(W, H)
    night_sea(s, 1020, moon=False)
    s.glow(360, 380, 360, LILAC, 0.25)
    # the island from the water: the terminal's lit windows, the alley's lanterns, the lighthouse beam
    s.path("M-20,1020 Q120,860 300,900 Q420,780 560,860 Q660,820 740,900 V1020 Z", INDIGO)
    s.rect(120, 900, 250, 120, "#3a3560")
    s.path("M110,900 L245,840 L380,900 Z", "#2a2448")
    for k in range(4):
        s.path(places.arch_path(140 + k * 58, 930, 36, 60), GOLD)
        s.glow(158 + k * 58, 960, 50, GOLD, 0.4)
    for k in range(6):
        s.circle(400 + k * 24, 930 - k * 6, 7, CORAL)
        s.glow(400 + k * 24, 930 - k * 6, 30, CORAL, 0.5)
    s.rect(600, 760, 30, 130, WHITE)
    s.rect(600, 800, 30, 30, CORAL)
    s.rect(594, 746, 42, 16, INK)
    s.poly([(615, 754), (-60, 520), (-60, 700)], "#fff6c8", opacity=0.22)
    s.glow(615, 754, 80, "#fff6c8", 0.9)
    for k in range(12):
        s.rect(140 + k * 8, 1040 + k * 26, 90 - k * 5, 4, GOLD, rx=2, opacity=0.5)
    s.rect(0, 1300, W, 260, s.linear([(0, INK, 0), (1, INK, 0.8)]))
    return s


def result_back():
    s = Svg(W, H)
    s.rect(0, 0, W, H, s.linear([(0, INK), (0.5, INDIGO), (1, PLUM)]))
    rng = Rng(90)
    for _ in range(90):
        s.circle(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0.6, 2.2), WHITE, opacity=rng.uniform(0.2,
                0.8))
    for k in range(5):
        y = 1300 + k * 40
        s.path(f"M-20,{y} Q180,{y - 30} 360,{y} T740,{y}", "none", stroke=LILAC, stroke_width=6, opacity=0.3)
    return s


def credits_back(complete):
    s = Svg(W, H)
    s.rect(0, 0, W, H, s.linear([(0, "#10132a"), (1, INDIGO if complete else INK)]))
    rng = Rng(31 if complete else 32)
    for _ in range(160):
        s.circle(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0.6, 2.4), WHITE, opacity=rng.uniform(0.2,
                0.9))
    if complete:
        s.glow(360, 1560, 600, GOLD, 0.35)
    return s


# ---------------------------------------------------------------- ending room props


def torch(lit):
    s = Svg(96, 256)
    s.rect(40, 90, 16, 160, WOOD_DARK)
    s.path("M26,80 L70,80 L60,110 L36,110 Z", INK)
    if lit:
        s.glow(48, 60, 48, AMBER, 0.8)
        s.path("M48,6 Q74,46 62,72 Q48,86 34,72 Q22,46 48,6 Z", CORAL)
        s.path("M48,30 Q62,54 56,70 Q48,78 40,70 Q34,54 48,30 Z", GOLD)
    else:
        for k in range(3):
            s.circle(44 + k * 6, 60 - k * 20, 8 + k * 3, MIST, opacity=0.35 - k * 0.08)
        s.ellipse(48, 80, 18, 5, "#3a3560")
    return s


def glass(broken):
    s = Svg(160, 200)
    s.rect(44, 170, 72, 22, INK, rx=4)
    if broken:
        s.path("M44,170 L50,120 L70,140 L80,96 L96,130 L112,110 L116,170 Z", MIST, opacity=0.45,
                stroke=WHITE, stroke_width=2)
        for x, y, r in ((20, 180, 8), (136, 184, 6), (30, 150, 5), (130, 150, 7)):
            s.poly([(x, y - r), (x + r, y + r), (x - r, y + r * 0.6)], MIST, opacity=0.6)
    else:
        s.path("M44,170 L44,70 Q80,10 116,70 L116,170 Z", MIST, opacity=0.4, stroke=WHITE, stroke_width=3)
        s.glow(80, 110, 60, WHITE, 0.5)
        s.path("M58,80 Q64,56 80,48", "none", stroke=WHITE, stroke_width=5, stroke_linecap="round",
                opacity=0.8)
    return s


def shard(index):
    s = Svg(96, 96)
    rng = Rng(300 + index)
    points = []
    for k in range(5):
        a = math.radians(k * 72 + rng.uniform(-20, 20))
        r = rng.uniform(22, 44)
        points.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    s.glow(48, 48, 48, WHITE, 0.5)
    s.poly(points, s.linear([(0, "#3a3f66"), (1, "#1b1f3b")]), stroke=MIST, stroke_width=2)
    s.poly(points[:3] + [(48, 48)], [CORAL, AMBER, LEAF, FOAM, LILAC, GOLD, MIST][index], opacity=0.7)
    return s


def burst():
    s = Svg(256, 256)
    s.glow(128, 128, 128, WHITE, 0.9)
    for k in range(12):
        a = math.radians(k * 30)
        s.line(128 + 30 * math.cos(a), 128 + 30 * math.sin(a), 128 + 120 * math.cos(a),
                128 + 120 * math.sin(a), GOLD if k % 2 else WHITE, 6, stroke_linecap="round", opacity=0.8)
    s.circle(128, 128, 26, WHITE)
    return s


def stand_glow():
    """The pool of light on a disk stand at the Sea Gate whose song was sent."""
    s = Svg(160, 160)
    s.glow(80, 80, 80, FOAM, 0.6)
    s.glow(80, 80, 40, WHITE, 0.35)
    return s


def sparkle():
    s = Svg(48, 48)
    s.glow(24, 24, 24, WHITE, 0.8)
    s.poly(star_points(24, 24, 20, 4, 4), WHITE)
    return s


def gate_figure(key):
    """The keepers who see Tsugumi off, as pale light silhouettes (one per disk at most)."""
    s = Svg(200, 360)
    inner = s.sub()
    characters.draw_person(inner, characters.PEOPLE[key], characters.POSES["idle_0"])
    k = characters.PEOPLE[key]["scale"]
    s.defs.append(
        '<filter id="spirit" x="-20%" y="-20%" width="140%" height="140%">'
        '<feColorMatrix type="matrix" values="0.25 0.25 0.25 0 0.55  0.25 0.25 0.25 0 0.68'
        '  0.25 0.25 0.25 0 0.72'
        '  0 0 0 0.75 0"/></filter>'
    )
    s.glow(100, 200, 120, FOAM, 0.35)
    s.group("".join(inner.body), transform=f"translate(100 {characters.FEET}) scale({k}) translate(-100 "
            f"{-characters.FEET})", filter="url(#spirit)")
    return s


def postcard_front(language):
    """The picture side of Grandma's postcard, as the picture view shows it: the harbour at night from the
    sea, the lighthouse lit, the ferry going out, in a white card's border, with Tsugumi's name written in
    its margin in the game's language ("ja" or "en"), as Grandma would have written it to her."""
    w, h = 560, 800
    s = Svg(w, h)
    s.rect(10, 14, w - 16, h - 18, INK, rx=12, opacity=0.35)
    s.rect(4, 4, w - 16, h - 18, WHITE, rx=12, stroke=SAND, stroke_width=3)
    left, top, right, bottom = 34, 34, w - 46, h - 110
    inner = s.sub()
    horizon = 430
    inner.rect(left, top, right - left, horizon - top, inner.linear([(0, "#10132a"), (0.65, INK), (1, INDIGO)]))
    rng = Rng(7)
    for _ in range(60):
        inner.circle(rng.uniform(left, right), rng.uniform(top + 6, horizon - 60), rng.uniform(0.8, 2.2),
                     WHITE, opacity=rng.uniform(0.3, 1))
    inner.glow(150, 150, 110, MIST, 0.35)
    inner.crescent(150, 150, 40, CREAM)
    # The island: its hill, the town's lit windows, and the lighthouse on the point with its beam.
    inner.path(f"M{left},{horizon} L{left},330 Q120,290 210,320 Q300,250 380,300 L{right},280 "
               f"L{right},{horizon} Z", SLATE)
    inner.path(f"M{left},{horizon} L{left},370 Q160,340 260,372 Q340,350 {right},360 L{right},{horizon} Z",
               INDIGO)
    for x, y in ((90, 372), (126, 380), (170, 366), (214, 384), (262, 376), (300, 388)):
        inner.rect(x, y, 10, 12, GOLD, opacity=0.9)
    inner.poly([(404, 300), (434, 300), (428, 180), (410, 180)], WHITE)
    inner.rect(408, 228, 22, 18, CORAL)
    inner.rect(404, 168, 30, 14, INK)
    inner.glow(419, 172, 60, GOLD, 0.8)
    inner.poly([(419, 172), (right, 110), (right, 200)], GOLD, opacity=0.25)
    inner.poly([(419, 172), (left, 120), (left, 170)], GOLD, opacity=0.12)
    # The sea, the lamp's path on it, and the last ferry going out.
    inner.rect(left, horizon, right - left, bottom - horizon, inner.linear([(0, "#27406a"), (1, INK)]))
    for k in range(14):
        y = horizon + 12 + k * 16
        inner.rect(419 - 14 - k * 5, y, 28 + k * 10, 4, GOLD, rx=2, opacity=0.5 - k * 0.03)
    for _ in range(40):
        y = rng.uniform(horizon + 8, bottom - 6)
        inner.rect(rng.uniform(left, right - 40), y, 16 + (y - horizon) * 0.12, 3, FOAM, rx=2, opacity=0.3)
    inner.path("M130,520 L300,520 L280,556 L150,556 Z", CREAM)
    inner.rect(170, 492, 90, 28, WHITE)
    inner.rect(220, 468, 18, 24, CORAL)
    for x in (182, 204, 226, 248):
        inner.rect(x, 500, 12, 10, GOLD)
    inner.path("M140,560 Q215,572 290,560", "none", stroke=FOAM, stroke_width=3, opacity=0.6)
    s.group("".join(inner.body))
    s.rect(left, top, right - left, bottom - top, "none", stroke=INK, stroke_width=2, opacity=0.5)
    # Her name in Grandma's blue ink along the margin, as Sawa says the card has it.
    if language == "ja":
        s.text(left + 8, bottom + 56, "ツグミへ", 38, INDIGO, weight=400, anchor="start")
    else:
        s.text(left + 8, bottom + 58, "Tsugumi", 38, INDIGO, weight=400, anchor="start", font_style="italic")
    # A corner of blue ink where the card was held, and a tiny drawn bird, Grandma's mark.
    s.path(f"M{right - 120},{bottom + 44} q14,-14 28,0 q14,-14 28,0", "none", stroke=INDIGO, stroke_width=4,
           stroke_linecap="round")
    return s


def pictures():
    out = [
        # Words are written on it: the base language's drawing, and English's beside it.
        ("packs/stills_dream/postcard_front.png", postcard_front("ja")),
        ("packs/stills_dream/postcard_front_en.png", postcard_front("en")),
        ("stills/still_ferry.png", still_ferry()),
        ("stills/still_grandma.png", still_grandma()),
        ("stills/still_fog.png", still_fog()),
        ("stills/still_wake.png", still_wake()),
        ("stills/still_ending_normal.png", ending(False)),
        ("stills/still_ending_complete.png", ending(True)),
        ("stills/title_back.png", title_back()),
        ("stills/result_back.png", result_back()),
        ("stills/credits_normal_back.png", credits_back(False)),
        ("stills/credits_complete_back.png", credits_back(True)),
        ("end/torch_lit.png", torch(True)),
        ("end/torch_out.png", torch(False)),
        ("end/glass_whole.png", glass(False)),
        ("end/glass_broken.png", glass(True)),
        ("end/burst.png", burst()),
        ("end/sparkle.png", sparkle()),
        ("end/stand_glow.png", stand_glow()),
    ]
    for index, letter in enumerate("abcdefg"):
        out.append((f"end/disk_piece_{letter}.png", shard(index)))
    for index, key in enumerate(("gen", "pim", "sawa", "shion", "noro"), start=1):
        out.append((f"end/figure_{index}.png", gate_figure(key)))
    return out
