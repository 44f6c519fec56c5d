"""The places: shared skies and time-of-day tints, and per place a back, mid and front parallax layer
plus a light layer and the props that change with the story.

All backgrounds are 720 x 1560 (22.5 x 48.75 units at 32 pixels a unit). Outdoor horizons sit at y 760;
walkable floors lie between y 980 and y 1480, where the characters stand.
"""

import math

from svg import *  # noqa: F401,F403  (palette and helpers)

W, H = 720, 1560
HORIZON = 760


def sky(slot):
    s = Svg(W, H)
    rng = Rng(11 + slot)
    if slot == 0:  # dawn
        s.rect(0, 0, W, H, s.linear([(0, INDIGO), (0.22, PLUM), (0.38, LILAC), (0.47, PEACH), (0.52, CREAM)]))
        for _ in range(30):
            s.circle(rng.uniform(0, W), rng.uniform(0, 330), rng.uniform(1, 2.4), WHITE,
                    opacity=rng.uniform(0.2, 0.6))
        s.glow(470, HORIZON, 380, GOLD, 0.7)
        s.circle(470, HORIZON - 10, 54, "#ffe7b0")
        cloud(s, 120, 520, 1.2, PEACH, 0.8)
        cloud(s, 560, 430, 0.9, LILAC, 0.8)
    elif slot == 1:  # day
        s.rect(0, 0, W, H, s.linear([(0, "#5f8fd0"), (0.3, "#8fb5e3"), (0.5, MIST), (0.55, CREAM)]))
        s.glow(150, 170, 300, WHITE, 0.5)
        s.circle(150, 170, 50, WHITE)
        cloud(s, 380, 300, 1.2, WHITE, 0.95)
        cloud(s, 520, 480, 1.0, WHITE, 0.9)
        cloud(s, 300, 620, 0.7, WHITE, 0.8)
    elif slot == 2:  # dusk
        s.rect(0, 0, W, H, s.linear([(0, INDIGO), (0.18, PLUM), (0.36, CORAL), (0.47, AMBER), (0.53, GOLD)]))
        s.glow(250, HORIZON, 420, GOLD, 0.8)
        s.circle(250, HORIZON + 8, 70, "#ffcf73")
        cloud(s, 520, 380, 1.3, "#c25a5f", 0.9)
        cloud(s, 130, 250, 0.9, "#8f4a6e", 0.9)
        for _ in range(8):
            s.circle(rng.uniform(0, W), rng.uniform(0, 180), rng.uniform(1, 2), WHITE, opacity=0.5)
    else:  # night
        s.rect(0, 0, W, H, s.linear([(0, "#10132a"), (0.3, INK), (0.47, INDIGO), (0.53, SLATE)]))
        for _ in range(140):
            r = rng.uniform(0.8, 2.6)
            s.circle(rng.uniform(0, W), rng.uniform(0, HORIZON - 40), r, WHITE, opacity=rng.uniform(0.3,
                    0.95))
        s.glow(150, 210, 220, MIST, 0.35)
        s.crescent(150, 210, 60, CREAM)
        s.path("M 0,560 C 200,500 420,620 720,520 L 720,600 C 430,690 200,570 0,640 Z", LILAC, opacity=0.12)
    return s


def cloud(s, x, y, scale, colour, opacity):
    parts = [(0, 0, 60), (55, -25, 50), (110, 0, 55), (-50, 10, 40), (160, 15, 38)]
    for dx, dy, r in parts:
        s.circle(x + dx * scale, y + dy * scale, r * scale, colour, opacity=opacity)
    s.rect(x - 90 * scale, y, 290 * scale, 40 * scale, colour, rx=20 * scale, opacity=opacity)


def tint(slot):
    """A wash over each place that sets the hour's light; the glow layer goes over it."""
    s = Svg(W, H)
    colour, alpha = [(LILAC, 0.16), (GOLD, 0.04), (CORAL, 0.2), ("#0b0e24", 0.5)][slot]
    s.rect(0, 0, W, H, s.linear([(0, colour, alpha * 0.8), (1, colour, alpha)]))
    return s


# ---------------------------------------------------------------- Terminal (indoor hub)


def terminal_back():
    s = Svg(W, H)
    windows = [(40, 160, 180, 470), (270, 330, 180, 300), (500, 160, 180, 470)]
    holes = "".join(arch_path(x, y, w, h) for x, y, w, h in windows)
    wall = s.linear([(0, "#a89677"), (0.5, "#cbb892"), (1, "#b29f7c")])
    s.path(f"M0,0 H{W} V940 H0 Z {holes}", wall, fill_rule="evenodd")
    for x, y, w, h in windows:  # deep window reveals and mullions
        s.path(arch_path(x - 12, y - 12, w + 24, h + 24) + arch_path(x, y, w, h), WOOD_DARK,
                fill_rule="evenodd")
        s.line(x + w / 2, y, x + w / 2, y + h, WOOD_DARK, 8)
        for k in range(1, 4):
            s.line(x, y + h * k / 4 + 20, x + w, y + h * k / 4 + 20, WOOD_DARK, 6)
        s.rect(x - 18, y + h + 6, w + 36, 18, WOOD, rx=4)
    s.rect(0, 0, W, 60, WOOD_DARK)  # cornice and beams
    s.rect(0, 60, W, 14, WOOD)
    # the departures board
    s.rect(120, 668, 480, 70, INK, rx=8)
    s.rect(130, 678, 460, 50, INDIGO, rx=4)
    ferry_sign(s, 360, 703, GOLD)
    # wainscot
    s.rect(0, 760, W, 180, s.linear([(0, WOOD), (1, WOOD_DARK)]))
    s.rect(0, 756, W, 10, "#b07a52")
    # four gate doors in the wainscot
    for index, cx in enumerate([95, 265, 455, 625]):
        s.path(arch_path(cx - 62, 770, 124, 170), INK)
        s.path(arch_path(cx - 52, 782, 104, 158), s.linear([(0, SEA_DEEP), (1, INK)]))
        s.rect(cx - 28, 744, 56, 40, CREAM, rx=8, stroke=WOOD_DARK, stroke_width=4)
        s.text(cx, 777, str(index + 1), 30, RUST, weight=900)
    # a perspective floor of tiles
    floor = s.linear([(0, "#6d5f8a"), (1, "#3b3560")])
    s.rect(0, 940, W, H - 940, floor)
    vx, vy = 360, 520
    for k in range(-8, 9):
        x_bottom = 360 + k * 110
        s.line(vx + (x_bottom - vx) * 0.4 * 1.0, 940, x_bottom, H, "#2c2850", 3, opacity=0.6)
    y = 940.0
    step = 26.0
    while y < H:
        s.line(0, y, W, y, "#2c2850", 3, opacity=0.5)
        y += step
        step *= 1.18
    s.rect(0, 934, W, 12, "#2a2448")
    return s


def ferry_sign(s, cx, cy, colour):
    """The departures board's sign, read in any language: a ferry on the waves between two arrows that
    point down to the gates."""
    s.path(f"M{cx - 46},{cy + 2} H{cx + 46} L{cx + 34},{cy + 16} H{cx - 38} Z", colour)  # hull
    s.rect(cx - 30, cy - 12, 44, 12, colour, rx=2)  # cabin, its windows the board's own blue
    for k in range(3):
        s.rect(cx - 25 + k * 13, cy - 9, 7, 6, INDIGO, rx=1)
    s.rect(cx + 18, cy - 20, 10, 20, colour, rx=2)  # funnel
    s.path(f"M{cx - 60},{cy + 20} q10,-6 20,0 t20,0 t20,0 t20,0 t20,0 t20,0", "none", stroke=colour,
           stroke_width=3, stroke_linecap="round")
    for x in (cx - 190, cx + 190):
        s.rect(x - 5, cy - 18, 10, 20, colour, rx=2)
        s.poly([(x - 15, cy), (x + 15, cy), (x, cy + 18)], colour)


def lost_property_sign(s, x, y, w, h):
    """The locker's tag, read in any language: an umbrella left behind, and a question mark."""
    s.rect(x, y, w, h, CREAM, rx=4)
    cx, cy = x + w * 0.34, y + h * 0.56
    s.path(f"M{cx - 13},{cy} A13,11 0 0,1 {cx + 13},{cy} Z", INK)  # canopy
    s.path(f"M{cx},{cy} V{cy + 8} a3,3 0 0,1 -6,0", "none", stroke=INK, stroke_width=2.5,
           stroke_linecap="round")
    s.text(x + w * 0.72, y + h * 0.82, "?", 22, INK, weight=900)


def soup_crest(s, cx, cy, colour):
    """A crest for the stall's curtain, read in any language: a bowl of soup with its steam."""
    s.path(f"M{cx - 22},{cy} H{cx + 22} A22,18 0 0,1 {cx - 22},{cy} Z", colour)  # bowl
    s.rect(cx - 9, cy + 17, 18, 4, colour, rx=2)  # foot
    for k in (-10, 0, 10):
        s.path(f"M{cx + k},{cy - 6} q-5,-7 0,-14 t0,-14", "none", stroke=colour, stroke_width=3,
               stroke_linecap="round")


def arch_path(x, y, w, h):
    r = w / 2
    return f"M{x},{y + h} V{y + r} A{r},{r} 0 0,1 {x + w},{y + r} V{y + h} Z "


def terminal_mid():
    s = Svg(W, H)
    # the transmitter: a brass cabinet with a VK meter and a disk tray
    shadow(s, 150, 1250, 150)
    s.rect(40, 930, 220, 320, s.linear([(0, "#a06a3a"), (1, "#6e4428")]), rx=14)
    s.rect(56, 946, 188, 150, INK, rx=10)
    s.path("M80,1070 A70,70 0 0,1 220,1070 Z", CREAM)  # meter face
    for k in range(7):
        a = math.radians(180 + k * 30)
        s.line(150 + 62 * math.cos(a), 1070 + 62 * math.sin(a), 150 + 50 * math.cos(a),
                1070 + 50 * math.sin(a), INK, 3)
    s.text(150, 1058, "VK", 22, RUST, weight=900)
    s.rect(70, 1120, 160, 30, INK, rx=15)  # the disk tray
    s.rect(84, 1130, 132, 10, SLATE, rx=5)
    for k, colour in enumerate([CORAL, AMBER, FOAM]):
        s.circle(90 + k * 40, 1190, 14, colour, stroke=INK, stroke_width=4)
    s.rect(60, 1220, 180, 14, WOOD_DARK, rx=6)
    # its aerial rises from the cabinet's top in the wall between the first two gates, clear of both arches
    s.path("M180,930 L180,872 M180,872 L166,848 M180,872 L194,848", "none", stroke=WOOD_DARK, stroke_width=6)
    s.circle(180, 862, 7, AMBER)
    # the radio on its little table
    shadow(s, 640, 1195, 80)
    s.rect(590, 1080, 100, 115, WOOD_DARK, rx=6)
    s.rect(575, 1070, 130, 16, WOOD, rx=6)
    s.path(rounded_poly([(580, 1070), (580, 985), (596, 965), (684, 965), (700, 985), (700, 1070)], 14),
            "#c4713f")
    s.rect(594, 985, 64, 70, "#7a3f28", rx=10)
    for k in range(5):
        s.line(600, 995 + k * 13, 652, 995 + k * 13, "#c4713f", 4)
    s.circle(678, 1000, 14, CREAM, stroke=INK, stroke_width=4)
    s.circle(678, 1040, 10, CREAM, stroke=INK, stroke_width=4)
    # the lost-and-found locker on the right
    shadow(s, 505, 1160, 70)
    s.rect(452, 950, 108, 210, SLATE, rx=8)
    for k in range(2):
        s.rect(460, 960 + k * 95, 92, 85, DUSK_BLUE, rx=6, stroke=INK, stroke_width=4)
        for v in range(4):
            s.line(472, 980 + k * 95 + v * 10, 512, 980 + k * 95 + v * 10, INK, 3)
        s.circle(538, 1003 + k * 95, 6, GOLD)
    lost_property_sign(s, 466, 1120, 80, 28)
    return s


def notice_board(s, x, y):
    """The notice board easel, its face's top left corner at (x, y)."""
    s.poly([(x + 20, y + 140), (x + 10, y + 210), (x + 20, y + 210), (x + 32, y + 140)], WOOD_DARK)
    s.poly([(x + 140, y + 140), (x + 152, y + 210), (x + 142, y + 210), (x + 130, y + 140)], WOOD_DARK)
    s.rect(x, y, 160, 145, WOOD, rx=8)
    s.rect(x + 12, y + 12, 136, 121, "#d8c49a", rx=4)
    s.rect(x + 22, y + 22, 60, 48, CREAM, transform=f"rotate(-4 {x + 52} {y + 46})")
    s.rect(x + 90, y + 26, 48, 60, WHITE, transform=f"rotate(5 {x + 114} {y + 56})")
    s.rect(x + 26, y + 80, 70, 40, PEACH)
    for px, py, c in [(52, 24, CORAL), (114, 30, SEA), (60, 82, AMBER)]:
        s.circle(x + px, y + py, 5, c)


def shadow(s, cx, cy, rx):
    s.ellipse(cx, cy, rx, rx * 0.16, INK, opacity=0.35)


def terminal_front():
    s = Svg(W, H)
    for cx in (130, 590):  # hanging lamps, the nearest layer
        s.line(cx, 0, cx, 150, INK, 5)
        s.path(f"M{cx - 60},{215} Q{cx},{120} {cx + 60},{215} Z", INK)
        # Green enamel with a brass rim: solid against the window behind it, by day and by night.
        s.path(f"M{cx - 50},{210} Q{cx},{135} {cx + 50},{210} Z", MOSS)
        s.path(f"M{cx - 30},{178} Q{cx},{158} {cx + 20},{170}", "none", stroke=LEAF, stroke_width=5,
               stroke_linecap="round", opacity=0.7)
        s.rect(cx - 58, 208, 116, 8, AMBER, rx=4)
        s.ellipse(cx, 216, 26, 10, GOLD)
    # two benches at the bottom, leaving the middle free to walk
    for x0, flip in ((-20, 1), (740, -1)):
        sx = x0
        s.path(
            f"M{sx},1380 L{sx + flip * 250},1380 L{sx + flip * 250},1420 L{sx},1420 Z", WOOD_DARK
        )
        s.path(f"M{sx},1300 L{sx + flip * 240},1300 L{sx + flip * 240},1330 L{sx},1330 Z", WOOD)
        s.path(f"M{sx},1340 L{sx + flip * 240},1340 L{sx + flip * 240},1370 L{sx},1370 Z", WOOD)
        for leg in (30, 210):
            s.rect(min(sx + flip * leg, sx + flip * (leg + 18)), 1420, 18, 140, INK)
    # the notice board stands before the right bench's back, nearest the viewer, leaving the wall by the
    # transmitter to Gen, and above the band of buttons along the screen's foot
    notice_board(s, 556, 1150)
    s.rect(0, 1520, W, 40, INK, opacity=0.5)
    return s


def terminal_dawn():
    """The hall's wash at dawn: the windows' lilac, and below them, where no lamp is lit yet and only the
    first light reaches in, a deeper, cooler shade than by day, though lighter than at night."""
    s = Svg(W, H)
    s.rect(0, 0, W, H, s.linear([(0, LILAC, 0.13), (0.42, LILAC, 0.16), (0.5, "#3a3272", 0.36),
                                 (1, "#2a2758", 0.44)]))
    return s


def terminal_glow():
    s = Svg(W, H)
    for cx in (130, 590):
        s.glow(cx, 230, 210, GOLD, 0.75)
        s.ellipse(cx, 1440, 200, 50, GOLD, opacity=0.12)
    s.glow(150, 1060, 110, AMBER, 0.5)
    s.glow(678, 1010, 60, GOLD, 0.6)
    s.glow(360, 700, 260, GOLD, 0.18)
    return s


def terminal_clock(slot):
    """The great clock's face with its hands at the hour: 0 dawn 5:00, 1 noon, 2 dusk 19:00, 3 night 22:00.

    Each hour's hour hand points its own way on the twelve-hour face, and none of them lies straight down
    under the minute hand, where the two would read as one line through twelve."""
    s = Svg(240, 240)
    s.circle(120, 120, 112, WOOD_DARK)
    s.circle(120, 120, 100, s.radial([(0, WHITE), (1, CREAM)]))
    for k in range(12):
        a = math.radians(k * 30 - 90)
        r0 = 80 if k % 3 else 72
        s.line(120 + r0 * math.cos(a), 120 + r0 * math.sin(a), 120 + 92 * math.cos(a),
                120 + 92 * math.sin(a), INK, 5 if k % 3 == 0 else 3)
    icon = [("☀", PEACH), ("☀", AMBER), ("☀", CORAL), ("☾", INDIGO)][slot]
    s.circle(120, 160, 18, icon[1], opacity=0.9)
    hour = [5, 12, 19, 22][slot]
    hand(s, 120, 120, (hour % 12) * 30, 52, 10, INK)
    hand(s, 120, 120, 0, 78, 6, INK)
    s.circle(120, 120, 9, RUST)
    return s


def hand(s, cx, cy, degrees, length, width, colour):
    a = math.radians(degrees - 90)
    s.line(cx, cy, cx + length * math.cos(a), cy + length * math.sin(a), colour, width,
            stroke_linecap="round")


def terminal_needle():
    """The transmitter's VK needle, upright, its hub at the foot: it turns about the hub on the meter's face."""
    s = Svg(24, 72)
    s.path("M12,4 L15,60 L9,60 Z", RUST)
    s.circle(12, 60, 8, INK)
    s.circle(12, 60, 3, GOLD)
    return s


def terminal_locker_empty():
    """The locker standing open once its disk is taken: the dark inside and the door, with no glow."""
    s = Svg(160, 240)
    s.rect(20, 20, 110, 85, INK, rx=6)
    s.poly([(20, 20), (-10, 10), (-10, 115), (20, 105)], DUSK_BLUE)
    return s


def terminal_locker_open():
    """The locker as it opens by itself: glowing, the lullaby's disk waiting inside. It lies over the empty
    locker, which stays when the disk is taken."""
    s = Svg(160, 240)
    s.glow(80, 120, 120, GOLD, 0.8)
    s.rect(20, 20, 110, 85, INK, rx=6)
    s.poly([(20, 20), (-10, 10), (-10, 115), (20, 105)], DUSK_BLUE)
    s.circle(75, 62, 26, s.radial([(0, WHITE), (0.6, LILAC), (1, PLUM)]))
    s.circle(75, 62, 6, INK)
    return s


# ---------------------------------------------------------------- Pier


def sea(s, top=HORIZON, far=SEA, near=SEA_DEEP):
    s.rect(0, top, W, H - top, s.linear([(0, far), (1, near)]))
    rng = Rng(top)
    for _ in range(60):
        y = rng.uniform(top + 10, H)
        width = 20 + (y - top) * 0.12
        s.rect(rng.uniform(-20, W), y, width, 3 + (y - top) * 0.004, FOAM, rx=2, opacity=0.35)


def pier_back():
    s = Svg(W, H)
    s.path(f"M0,{HORIZON} Q150,{HORIZON - 60} 280,{HORIZON - 20} T560,{HORIZON - 40} T720,{HORIZON - 10} "
            f"V{HORIZON} Z", SLATE)
    s.path(f"M380,{HORIZON} Q520,{HORIZON - 110} 720,{HORIZON - 70} V{HORIZON} Z", INDIGO)
    s.rect(640, HORIZON - 150, 16, 90, CREAM)  # the far lighthouse
    s.poly([(636, HORIZON - 150), (660, HORIZON - 150), (648, HORIZON - 168)], RUST)
    sea(s)
    return s


def pier_mid():
    s = Svg(W, H)
    # the boathouse on the shore, left
    s.rect(0, 820, 210, 190, "#6d4a3a")
    s.poly([(-20, 830), (105, 720), (230, 830)], RUST)
    s.rect(60, 880, 80, 130, INK)
    s.circle(100, 790, 24, CREAM, stroke=CORAL, stroke_width=10)
    for k in range(6):
        s.line(0, 850 + k * 30, 210, 850 + k * 30, WOOD_DARK, 3, opacity=0.5)
    # the pier deck in perspective: walkable, from the bottom out toward the horizon
    deck = [(300, 820), (420, 820), (700, H), (20, H)]
    for k in range(10):  # posts under the deck
        t = k / 9
        y = 820 + (H - 820) * t
        left = 300 - 280 * t
        right = 420 + 280 * t
        post = 6 + 22 * t
        s.rect(left - post, y, post, 40 + 160 * t, WOOD_DARK)
        s.rect(right, y, post, 40 + 160 * t, WOOD_DARK)
    s.poly(deck, s.linear([(0, "#9b7150"), (1, WOOD)]))
    y = 820.0
    step = 10.0
    while y < H:
        t = (y - 820) / (H - 820)
        s.line(300 - 280 * t, y, 420 + 280 * t, y, WOOD_DARK, 1 + 3 * t, opacity=0.7)
        y += step
        step *= 1.16
    s.poly([(300, 820), (420, 820), (700, H), (690, H), (412, 820)], "#b88a63", opacity=0.6)
    # lamp posts along the deck
    for t in (0.15, 0.45, 0.8):
        for side in (-1, 1):
            x = 360 + side * (60 + 280 * t)
            y = 820 + (H - 820) * t
            height = 70 + 320 * t
            s.rect(x - 2 - 4 * t, y - height, 4 + 8 * t, height, INK)
            s.circle(x, y - height, 6 + 14 * t, GOLD)
    # the tide post, right, and the foghorn
    s.rect(560, 1040, 16, 200, WOOD_DARK)
    s.rect(520, 1000, 96, 70, CREAM, rx=4, stroke=WOOD_DARK, stroke_width=4)
    for k in range(4):
        s.line(532, 1016 + k * 14, 604, 1016 + k * 14, SEA, 4)
    s.rect(110, 1040, 14, 180, INK)
    s.path("M117,1050 L60,1010 L60,1090 Z", "#c9a14a")
    s.ellipse(60, 1050, 10, 40, "#7a5e2a")
    return s


def pier_lowtide():
    s = Svg(W, H)
    for x, y, w, h in ((-40, 900, 330, 120), (430, 920, 340, 140), (-60, 1120, 280, 200), (520, 1160, 260,
            180)):
        s.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, s.linear([(0, SAND), (1, "#b89a6a")]))
    rng = Rng(5)
    for _ in range(22):
        s.ellipse(rng.uniform(0, W), rng.uniform(920, 1300), 5, 3, WOOD_DARK, opacity=0.6)
    for x, y in ((120, 960), (600, 1000), (80, 1220)):
        s.ellipse(x, y, 40, 10, FOAM, opacity=0.5)
    return s


def pier_disk():
    """The disk glinting in the sand under the pier (a SceneStatus prop, 120 x 120)."""
    s = Svg(120, 120)
    s.glow(60, 60, 60, WHITE, 0.8)
    s.ellipse(60, 66, 34, 16, INK, opacity=0.4)
    s.ellipse(60, 60, 34, 16, s.linear([(0, MIST), (0.5, WHITE), (1, FOAM)], 0, 0, 1, 0))
    s.ellipse(60, 60, 10, 5, CORAL)
    s.poly(star_points(86, 40, 16, 3, 4), WHITE)
    return s


def pier_bucket():
    """Pim's bucket at his feet with the morning's catch, a fish too big for it: head down inside, its tail
    high above the rim (128 x 144, the bucket's foot at y 136)."""
    s = Svg(128, 144)
    s.ellipse(64, 136, 40, 6, INK, opacity=0.3)
    # the handle standing up behind, and the bucket's inside
    s.path("M28,80 Q60,18 92,80", "none", stroke=MIST, stroke_width=3, opacity=0.9)
    s.ellipse(60, 79, 33, 9, SEA_DEEP)
    # the fish, silver with a slate back, a fin on each side and its forked tail
    s.poly([(58, 52), (36, 40), (46, 64)], DUSK_BLUE)
    s.path("M48,92 Q34,62 50,32 Q64,10 82,14 Q70,34 70,60 Q72,82 70,94 Z", MIST)
    s.path("M50,32 Q64,10 82,14 Q72,26 68,42 Q58,46 50,32 Z", SLATE)
    s.path("M54,58 Q60,74 62,90", "none", stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.8)
    s.poly([(68, 48), (88, 52), (70, 62)], DUSK_BLUE)
    s.poly([(78, 18), (110, 2), (100, 26), (116, 42), (82, 28)], DUSK_BLUE)
    # the near wall over the fish's head, with its painted band and a light rim
    s.path("M26,79 L34,132 Q60,140 86,132 L94,79 Q60,91 26,79 Z", SEA)
    s.path("M30,104 Q60,114 90,104 L88,114 Q60,124 32,114 Z", SEA_DEEP)
    s.path("M26,79 Q60,91 94,79", "none", stroke=FOAM, stroke_width=5, stroke_linecap="round")
    return s


def pier_front():
    s = Svg(W, H)
    s.rect(-10, 1180, 70, 380, WOOD_DARK)
    s.ellipse(25, 1180, 35, 12, "#7a5038")
    s.rect(660, 1240, 70, 320, WOOD_DARK)
    s.ellipse(695, 1240, 35, 12, "#7a5038")
    # The rope between the near piles hangs at the deck's foot, below where anyone stands, so that it never
    # runs across someone standing on the deck behind it.
    s.path("M25,1480 Q360,1530 695,1490", "none", stroke="#d8c49a", stroke_width=10)
    s.path("M25,1480 Q360,1530 695,1490", "none", stroke=WOOD, stroke_width=3, stroke_dasharray="10 10")
    gull(s, 30, 1160)
    return s


def gull(s, x, y):
    s.ellipse(x, y - 10, 26, 16, WHITE)
    s.circle(x + 20, y - 26, 11, WHITE)
    s.poly([(x + 30, y - 27), (x + 44, y - 24), (x + 30, y - 21)], AMBER)
    s.circle(x + 23, y - 28, 2.5, INK)
    s.path(f"M{x - 20},{y - 14} Q{x - 4},{y - 30} {x + 12},{y - 12} Z", MIST)


def pier_glow():
    s = Svg(W, H)
    for t in (0.15, 0.45, 0.8):
        for side in (-1, 1):
            x = 360 + side * (60 + 280 * t)
            y = 820 + (H - 820) * t
            s.glow(x, y - (70 + 320 * t), 50 + 120 * t, GOLD, 0.7)
    s.glow(100, 950, 120, AMBER, 0.35)
    return s


def pier_farlight():
    """The far lighthouse's lamp once it is lit, as the back layer's tower shows it at dusk and night: its
    glow and a short beam each way over the sea, all above the horizon and clear of the deck."""
    s = Svg(W, H)
    lamp = (648, 618)
    s.poly([lamp, (360, 560), (360, 650)], s.linear([(0, "#fff6c8", 0.55), (1, "#fff6c8", 0)], 1, 0, 0, 0))
    s.poly([lamp, (W, 596), (W, 634)], "#fff6c8", opacity=0.3)
    s.glow(lamp[0], lamp[1], 70, "#fff6c8", 0.9)
    s.circle(lamp[0], lamp[1], 7, WHITE)
    return s


# ---------------------------------------------------------------- Lantern Alley


def alley_back():
    s = Svg(W, H)
    vx, vy = 360, 620
    # the two rows of houses converge on a strip of sky
    left = [(0, 0), (250, 0), (300, vy - 130), (300, 1040), (0, 1230)]
    right = [(720, 0), (470, 0), (420, vy - 130), (420, 1040), (720, 1230)]
    s.poly(left, s.linear([(0, "#5b3f5e"), (1, "#3b2a4a")], 0, 0, 1, 0))
    s.poly(right, s.linear([(0, "#3b2a4a"), (1, "#5b3f5e")], 0, 0, 1, 0))
    s.poly([(300, 490), (420, 490), (420, 1040), (300, 1040)], "#4a3550")  # the far end of the lane
    for k in range(4):
        y = 120 + k * 230
        t = k / 4
        s.poly([(0, y - 40), (260 - 20 * t, y + 10), (260 - 20 * t, y + 40), (0, y + 10)], RUST)  # eaves
        s.poly([(720, y - 40), (460 + 20 * t, y + 10), (460 + 20 * t, y + 40), (720, y + 10)], RUST)
        for side in (0, 1):
            x = 60 + 70 * t if side == 0 else 580 - 70 * t
            s.rect(x, y + 70, 70 - 20 * t, 90 - 20 * t, INK, rx=4)
            s.line(x + (35 - 10 * t), y + 70, x + (35 - 10 * t), y + 160 - 20 * t, "#5b3f5e", 4)
    for y, sag in ((300, 40), (560, 30)):  # washing lines
        s.path(f"M250,{y} Q360,{y + sag} 470,{y}", "none", stroke=CREAM, stroke_width=3, opacity=0.7)
        for k, colour in enumerate((CREAM, FOAM, PEACH)):
            x = 300 + k * 45
            s.rect(x, y + sag * 0.6, 26, 34, colour, opacity=0.85)
    # the stone lane
    s.poly([(300, 1040), (420, 1040), (720, 1230), (720, H), (0, H), (0, 1230)], s.linear([(0, "#6c6680"),
            (1, "#403b58")]))
    rng = Rng(3)
    y = 1060.0
    while y < H:
        t = (y - 1040) / (H - 1040)
        x = -rng.uniform(0, 80)
        while x < W:
            width = 40 + 100 * t
            s.rect(x, y, width - 6, 10 + 40 * t, "#57516e", rx=6, opacity=0.8)
            x += width
        y += 16 + 48 * t
    return s


def alley_mid():
    s = Svg(W, H)
    # Sawa's stall: awning, counter, big pot and radio
    shadow(s, 330, 1250, 260)
    s.rect(110, 870, 16, 380, WOOD_DARK)
    s.rect(534, 870, 16, 380, WOOD_DARK)
    for k in range(8):
        colour = CORAL if k % 2 == 0 else CREAM
        s.path(f"M{90 + k * 60},820 L{150 + k * 60},820 L{150 + k * 60},880 Q{120 + k * 60},905 "
                f"{90 + k * 60},880 Z", colour)
    s.rect(80, 800, 500, 26, RUST, rx=6)
    # The noren curtain: short, so that Sawa behind it shows her kerchief and face whole between its hem and
    # the counter.
    for k in range(4):
        s.rect(140 + k * 95, 890, 86, 52, INDIGO)
    for k in range(4):
        crest = s.sub()
        soup_crest(crest, 183 + k * 95, 916, CREAM)
        s.group("".join(crest.body), transform=f"translate({183 + k * 95} 916) scale(0.8) "
                f"translate({-(183 + k * 95)} -916)")
    s.rect(100, 1080, 460, 40, WOOD, rx=6)
    s.rect(120, 1120, 420, 130, "#6d4630")
    for k in range(3):
        s.line(140 + k * 140, 1130, 140 + k * 140, 1240, WOOD_DARK, 4)
    s.ellipse(250, 1080, 80, 20, INK)  # the big pot
    s.path("M170,1080 L180,1010 L320,1010 L330,1080 Z", "#8c8fa8")
    s.ellipse(250, 1010, 75, 16, "#b8bbd0")
    s.rect(410, 1020, 110, 62, "#c4713f", rx=10)  # the stall radio
    s.rect(420, 1032, 56, 40, "#7a3f28", rx=6)
    s.circle(496, 1050, 12, CREAM, stroke=INK, stroke_width=3)
    s.line(510, 1020, 530, 980, INK, 3)
    for x in (160, 330, 500):  # stools
        s.ellipse(x, 1300, 44, 14, CORAL)
        s.rect(x - 6, 1300, 12, 90, WOOD_DARK)
    return s


def alley_steam():
    s = Svg(220, 300)
    for k, (x, y, r) in enumerate(((100, 240, 40), (120, 180, 46), (90, 110, 50), (120, 50, 40))):
        s.circle(x, y, r, WHITE, opacity=0.35 - k * 0.06)
    return s


def alley_front():
    s = Svg(W, H)
    s.path("M-20,120 Q360,300 740,140", "none", stroke=INK, stroke_width=5)
    for k in range(7):
        t = k / 6
        x = -20 + 760 * t
        y = 120 + 20 * t + 4 * 180 * t * (1 - t) * 0.95 + 30
        lantern(s, x, y, 1.0)
    s.path("M-30,1560 L-30,1300 Q60,1280 90,1400 L120,1560 Z", MOSS)  # potted plants in the corners
    s.rect(-10, 1460, 130, 100, RUST)
    s.path("M750,1560 L750,1320 Q660,1300 630,1420 L600,1560 Z", MOSS)
    s.rect(600, 1470, 130, 90, RUST)
    return s


def lantern(s, x, y, scale):
    s.line(x, y - 34 * scale, x, y - 20 * scale, INK, 3)
    s.ellipse(x, y + 10 * scale, 24 * scale, 32 * scale, CORAL)
    for k in (-1, 0, 1):
        s.path(f"M{x + k * 12 * scale},{y - 20 * scale} Q{x + k * 22 * scale},{y + 10 * scale} "
                f"{x + k * 12 * scale},{y + 40 * scale}", "none", stroke=RUST, stroke_width=2)
    s.rect(x - 14 * scale, y - 26 * scale, 28 * scale, 8 * scale, INK)
    s.rect(x - 14 * scale, y + 38 * scale, 28 * scale, 8 * scale, INK)


def alley_glow():
    s = Svg(W, H)
    for k in range(7):
        t = k / 6
        x = -20 + 760 * t
        y = 120 + 20 * t + 4 * 180 * t * (1 - t) * 0.95 + 30
        s.glow(x, y + 10, 90, CORAL, 0.8)
    for k in range(4):
        t = k / 4
        y = 120 + k * 230
        s.glow(95 + 60 * t, y + 115, 60, GOLD, 0.55)
        s.glow(615 - 60 * t, y + 115, 60, GOLD, 0.55)
    s.glow(330, 1000, 260, AMBER, 0.35)
    return s


# ---------------------------------------------------------------- Glasshouse


def greenhouse_back():
    s = Svg(W, H)
    # glass panes are pale and translucent so that the sky shows through
    s.path("M0,1000 V380 Q360,-60 720,380 V1000 Z", MIST, opacity=0.28)
    for k in range(9):
        x = k * 90
        s.path(f"M{x},1000 V{380 - 20 * math.sin(math.pi * k / 8)}", "none", stroke=INK, stroke_width=8)
    for k in range(1, 8):
        t = k / 8
        x = 720 * t
        top = 380 - 440 * 4 * t * (1 - t) * 0.95
        s.path(f"M360,60 Q{x},{top + 80} {x},{380}", "none", stroke=INDIGO, stroke_width=6)
    s.path("M0,380 Q360,-60 720,380", "none", stroke=INK, stroke_width=12)
    for y in (560, 760):
        s.line(0, y, W, y, INK, 6)
    s.rect(0, 990, W, 30, INK)
    s.rect(0, 1010, W, H - 1010, s.linear([(0, "#5f6b5a"), (1, "#3c4638")]))
    for k in range(12):  # brick path
        y = 1040 + k * k * 4.2
        s.line(0, y, W, y, "#2f3a2d", 3, opacity=0.5)
    # the cracked pane, right
    s.path("M600,600 L640,640 L620,700 M640,640 L690,630 M640,640 L660,720", "none", stroke=WHITE,
            stroke_width=3)
    return s


def greenhouse_mid():
    s = Svg(W, H)
    # the potting bench, left
    shadow(s, 150, 1210, 150)
    s.rect(30, 1060, 250, 24, WOOD, rx=4)
    s.rect(40, 1084, 14, 130, WOOD_DARK)
    s.rect(256, 1084, 14, 130, WOOD_DARK)
    s.rect(60, 1020, 90, 40, PAPER, transform="rotate(-6 105 1040)")  # the diary
    s.line(70, 1030, 140, 1025, SEA, 3)
    s.path("M190,1060 L200,1000 L250,1000 L260,1060 Z", RUST)
    s.ellipse(225, 1000, 30, 6, WOOD_DARK)
    s.path("M225,1000 Q200,930 210,900 M225,1000 Q250,940 270,920", "none", stroke=MOSS, stroke_width=6)
    # the evening primrose on its stand, centre right
    shadow(s, 470, 1190, 70)
    s.path("M430,1190 L440,1110 L500,1110 L510,1190 Z", "#b3654a")
    s.rect(428, 1100, 84, 16, "#c9795a", rx=4)
    s.path("M470,1105 Q460,1020 472,960", "none", stroke=MOSS, stroke_width=7)
    for side in (-1, 1):
        s.path(f"M470,1060 Q{470 + side * 60},{1030} {470 + side * 70},1060 Q{470 + side * 30},1070 "
                f"470,1060 Z", LEAF)
    s.path("M472,960 Q455,930 472,890 Q489,930 472,960 Z", "#c9c96a")  # the bud
    # rows of pots on staging
    for k in range(5):
        x = 40 + k * 140
        s.rect(x - 10, 860, 120, 14, WOOD_DARK)
        s.path(f"M{x + 10},860 L{x + 18},820 L{x + 82},820 L{x + 90},860 Z", RUST)
        for j in range(3):
            s.ellipse(x + 30 + j * 20, 790 - (j % 2) * 20, 24, 36, LEAF if j % 2 else MOSS,
                    transform=f"rotate({-20 + j * 20} {x + 30 + j * 20} 800)")
    return s


def greenhouse_bloom():
    s = Svg(200, 200)
    s.glow(100, 100, 100, GOLD, 0.7)
    for k in range(5):
        a = k * 72
        s.ellipse(100, 60, 34, 46, "#fff0a0", transform=f"rotate({a} 100 100)")
    s.circle(100, 100, 30, s.radial([(0, WHITE), (1, "#ffe27a")]))
    return s


def greenhouse_bloom_disk():
    """The disk in the open flower's heart, drawn over it until it is taken."""
    s = Svg(200, 200)
    s.circle(100, 100, 22, s.linear([(0, MIST), (0.5, WHITE), (1, LEAF)], 0, 0, 1, 1))
    s.circle(100, 100, 6, MOSS)
    return s


def greenhouse_front():
    s = Svg(W, H)
    for x, y, r, flip in ((-40, 1450, 160, 1), (760, 1480, 170, -1), (40, 1560, 120, 1), (680, 1560, 120,
            -1)):
        leaf(s, x, y, r, flip, MOSS)
    for k, x in enumerate((80, 220, 520, 660)):
        length = 160 + 60 * (k % 2)
        s.path(f"M{x},0 Q{x + 20},{length / 2} {x},{length}", "none", stroke=MOSS, stroke_width=5)
        for j in range(4):
            y = 30 + j * length / 4
            s.ellipse(x + (14 if j % 2 else -14), y, 16, 9, LEAF,
                    transform=f"rotate({30 if j % 2 else -30} {x} {y})")
    return s


def leaf(s, x, y, r, flip, colour):
    tip_x = x + flip * r * 1.3
    tip_y = y - r * 1.5
    s.path(f"M{x},{y} Q{x + flip * r * 1.2},{y - r * 0.2} {tip_x},{tip_y} "
            f"Q{x - flip * r * 0.1},{y - r * 1.1} {x},{y} Z", colour)
    s.path(f"M{x},{y} Q{x + flip * r * 0.6},{y - r * 0.7} {tip_x},{tip_y}", "none", stroke=LEAF,
            stroke_width=4)


def greenhouse_glow():
    s = Svg(W, H)
    rng = Rng(9)
    for _ in range(26):
        x, y = rng.uniform(30, 690), rng.uniform(500, 1300)
        s.glow(x, y, 26, "#e8ff9a", 0.8)
        s.circle(x, y, 3.5, "#f6ffd0")
    s.glow(470, 930, 140, GOLD, 0.3)
    return s


# ---------------------------------------------------------------- Lighthouse


def lighthouse_back():
    s = Svg(W, H)
    sea(s, HORIZON, SEA, SEA_DEEP)
    s.path(f"M0,{HORIZON + 80} Q200,{HORIZON + 20} 420,{HORIZON + 120} L720,{HORIZON + 60} V{H} H0 Z",
            "#3e4a6a")
    return s


def lighthouse_mid():
    s = Svg(W, H)
    # the cape: grass over dark rock
    s.path("M0,900 Q300,820 720,880 V1560 H0 Z", "#2f3a52")
    s.path("M0,950 Q320,880 720,930 V1560 H0 Z", s.linear([(0, "#5f8f5a"), (1, "#3f6a44")]))
    # the tower, right of centre
    top, base = 230, 1080
    left_top, right_top, left_base, right_base = 430, 560, 400, 590
    for k in range(5):
        y0 = top + (base - top) * k / 5
        y1 = top + (base - top) * (k + 1) / 5
        t0, t1 = k / 5, (k + 1) / 5
        colour = WHITE if k % 2 == 0 else CORAL
        s.poly([(left_top + (left_base - left_top) * t0, y0), (right_top + (right_base - right_top) * t0, y0),
                (right_top + (right_base - right_top) * t1, y1), (left_top + (left_base - left_top) * t1,
                        y1)], colour)
    s.poly([(560, 230), (590, 1080), (540, 1080), (520, 230)], INK, opacity=0.18)  # shade side
    s.rect(405, 200, 180, 34, INK, rx=4)  # gallery
    for k in range(9):
        s.rect(410 + k * 20, 170, 5, 34, INK)
    s.rect(405, 166, 180, 8, INK)
    s.rect(440, 90, 110, 80, s.linear([(0, MIST), (1, SLATE)]), rx=6)  # lamp room glass
    s.path("M430,92 Q495,20 560,92 Z", RUST)
    s.circle(495, 30, 8, INK)
    s.path(arch_path(465, 980, 60, 100), INK)  # door to the spiral stairs
    s.rect(480, 600, 30, 46, INK, rx=15)
    # the keeper's hut, left
    shadow(s, 160, 1130, 170)
    s.rect(40, 930, 250, 200, "#d8c7a3")
    s.poly([(20, 940), (165, 830), (310, 940)], INDIGO)
    s.rect(70, 1000, 90, 130, WOOD_DARK)
    s.rect(190, 980, 70, 60, INK, rx=4)
    s.rect(200, 1012, 50, 26, "#7a3f28", rx=4)  # the old wireless on the sill
    s.circle(238, 1025, 6, CREAM)
    s.line(206, 1012, 198, 994, CREAM, 2)
    s.line(225, 980, 225, 1010, "#d8c7a3", 4)
    s.rect(170, 1070, 110, 16, WOOD)  # the desk by the door
    s.rect(180, 1086, 10, 40, WOOD_DARK)
    s.rect(260, 1086, 10, 40, WOOD_DARK)
    s.rect(190, 1058, 60, 14, PAPER)
    return s


def lighthouse_front():
    s = Svg(W, H)
    for k in range(9):  # a fence of posts and rope
        x = 20 + k * 88
        s.rect(x, 1390 + (k % 2) * 6, 16, 170, WOOD_DARK)
    s.path("M20,1420 Q110,1450 198,1425 T374,1425 T550,1425 T726,1425", "none", stroke=SAND, stroke_width=6)
    rng = Rng(21)
    for _ in range(40):
        x = rng.uniform(-20, 740)
        y = rng.uniform(1470, 1580)
        h = rng.uniform(50, 120)
        s.path(f"M{x},{y} Q{x + 8},{y - h / 2} {x + rng.uniform(-20, 20)},{y - h} Q{x + 14},{y - h / 2} "
                f"{x + 16},{y} Z", "#2f5a3a")
    return s


def lighthouse_beam():
    s = Svg(W, H)
    s.poly([(495, 130), (-200, 0), (-200, 420)], s.linear([(0, "#fff6c8", 0.65), (1, "#fff6c8", 0)], 1, 0, 0,
            0))
    s.poly([(495, 130), (900, 40), (900, 260)], s.linear([(0, "#fff6c8", 0.5), (1, "#fff6c8",
            0)]) if False else "#fff6c8", opacity=0.22)
    s.glow(495, 130, 160, "#fff6c8", 0.9)
    s.circle(495, 130, 30, WHITE)
    return s


def lighthouse_glow():
    """The hut's window and door alight. It is drawn under the people before the hut and so under the hour's
    wash too, a little stronger for that."""
    s = Svg(W, H)
    s.glow(225, 1010, 70, GOLD, 0.9)
    s.glow(115, 1060, 60, AMBER, 0.45)
    return s


# ---------------------------------------------------------------- The Sea Gate (ending room)


def gate_sky():
    s = Svg(W, H)
    s.rect(0, 0, W, H, s.linear([(0, "#0b0d22"), (0.35, INK), (0.5, "#3a2f6a"), (0.56, PLUM)]))
    rng = Rng(77)
    for _ in range(220):
        s.circle(rng.uniform(0, W), rng.uniform(0, 820), rng.uniform(0.6, 2.6), WHITE,
                opacity=rng.uniform(0.2, 1))
    for k, colour in enumerate((FOAM, LILAC, GOLD)):
        s.path(f"M-50,{260 + k * 90} C200,{160 + k * 90} 480,{380 + k * 90} 780,{220 + k * 90} "
                f"L780,{300 + k * 90} C480,{460 + k * 90} 200,{240 + k * 90} -50,{340 + k * 90} "
                        f"Z", colour, opacity=0.14, filter="url(#haze)")
    return s


def gate_back():
    s = Svg(W, H)
    s.path(f"M0,{HORIZON + 10} Q180,{HORIZON - 30} 360,{HORIZON} T720,{HORIZON - 10} V{HORIZON + 20} H0 Z",
            "#2b2557")
    rng = Rng(4)
    for _ in range(14):  # lights of the far shore
        s.circle(rng.uniform(20, 700), HORIZON - rng.uniform(0, 16), 2.2, GOLD, opacity=0.9)
    sea(s, HORIZON + 10, "#2a3f72", INK)
    return s


def gate_mid():
    s = Svg(W, H)
    # the stone arch
    s.path("M190,1120 V560 Q190,360 360,360 Q530,360 530,560 V1120 H450 V580 Q450,450 360,450 Q270,450 "
            "270,580 V1120 Z", "#6a6f96")
    s.path("M190,1120 V560 Q190,360 360,360 L360,382 Q212,382 212,560 V1120 Z", "#8a8fb8")
    for k in range(9):  # voussoir joints
        a = math.radians(180 + k * 22.5)
        s.line(360 + 90 * math.cos(a), 580 + 130 * math.sin(a), 360 + 170 * math.cos(a),
                560 + 200 * math.sin(a), INK, 3, opacity=0.5)
    s.path("M340,362 L380,362 L372,410 L348,410 Z", GOLD)  # keystone
    s.path("M270,1120 V580 Q270,450 360,450 Q450,450 450,580 V1120 Z", s.linear([(0, WHITE, 0.55), (1, FOAM,
            0.15)]))
    # six disk stands in an arc before the arch, the nearest two wide apart, so that she stands between
    # them on the road of light and hides none, and each a disk's width and more from the next, so that
    # the disks above them never cover each other
    for index, (x, y) in enumerate(GATE_STANDS):
        shadow(s, x, y + 60, 40)
        s.rect(x - 22, y, 44, 60, "#565b82", rx=4)
        s.rect(x - 32, y - 10, 64, 16, "#8a8fb8", rx=4)
    return s


GATE_STANDS = [(85, 1120), (165, 1200), (245, 1280), (475, 1280), (555, 1200), (635, 1120)]


def gate_front():
    s = Svg(W, H)
    s.poly([(330, 1120), (390, 1120), (560, H), (160, H)], s.linear([(0, WHITE, 0.35), (1, GOLD, 0.6)]))
    rng = Rng(12)
    for _ in range(40):
        y = rng.uniform(1150, H)
        s.rect(rng.uniform(0, W), y, 30 + (y - 1100) * 0.15, 3, FOAM, rx=2, opacity=0.4)
    return s


def gate_glow():
    s = Svg(W, H)
    # the arch's light alone: a stand lights only for a song that was sent, by a glow of its own
    s.glow(360, 760, 300, WHITE, 0.35)
    return s


PLACES = {
    "terminal": (terminal_back, terminal_mid, terminal_front, terminal_glow),
    "pier": (pier_back, pier_mid, pier_front, pier_glow),
    "alley": (alley_back, alley_mid, alley_front, alley_glow),
    "greenhouse": (greenhouse_back, greenhouse_mid, greenhouse_front, greenhouse_glow),
    "lighthouse": (lighthouse_back, lighthouse_mid, lighthouse_front, lighthouse_glow),
    "gate": (gate_back, gate_mid, gate_front, gate_glow),
}


def pictures():
    """(relative path, Svg) for every background picture."""
    out = []
    for slot, name in enumerate(("dawn", "day", "dusk", "night")):
        out.append((f"backgrounds/sky_{name}.png", sky(slot)))
        out.append((f"backgrounds/tint_{name}.png", tint(slot)))
        out.append((f"props/terminal_clock_{slot}.png", terminal_clock(slot)))
    for place, makers in PLACES.items():
        for layer, maker in zip(("back", "mid", "front", "glow"), makers):
            out.append((f"backgrounds/{place}_{layer}.png", maker()))
    out.append(("backgrounds/terminal_dawn.png", terminal_dawn()))
    out.append(("backgrounds/gate_sky.png", gate_sky()))
    out.append(("backgrounds/pier_lowtide.png", pier_lowtide()))
    out.append(("backgrounds/pier_farlight.png", pier_farlight()))
    out.append(("backgrounds/lighthouse_beam.png", lighthouse_beam()))
    out.append(("props/terminal_locker_open.png", terminal_locker_open()))
    out.append(("props/terminal_locker_empty.png", terminal_locker_empty()))
    out.append(("props/terminal_needle.png", terminal_needle()))
    out.append(("props/pier_disk.png", pier_disk()))
    out.append(("props/pier_bucket.png", pier_bucket()))
    out.append(("props/greenhouse_bloom.png", greenhouse_bloom()))
    out.append(("props/greenhouse_bloom_disk.png", greenhouse_bloom_disk()))
    out.append(("props/alley_steam.png", alley_steam()))
    return out
