"""The six disks: a 512 x 512 jacket each, a 256 x 256 disk with a label in the jacket's colours, and the
empty sleeve and blank disk that the bag and result screens show for songs not yet found.
"""

import math

from svg import *  # noqa: F401,F403

J = 512

DISKS = [
    ("morning", PEACH, CREAM, AMBER),
    ("foghorn", SLATE, MIST, WHITE),
    ("glass", MOSS, LEAF, GOLD),
    ("lantern", INK, CORAL, GOLD),
    ("shanty", INDIGO, CORAL, WHITE),
    ("lullaby", PLUM, LILAC, CREAM),
]


# The labels stand on a band of their own across the jacket's foot, below everything the art draws, so that
# nothing crosses them, and they are set large enough to read on a jacket shown a third of its size.
BAND_TOP = 436


def frame(s, number, ink, band):
    s.rect(0, BAND_TOP, J, J - BAND_TOP, band)
    s.line(0, BAND_TOP, J, BAND_TOP, ink, 3, opacity=0.35)
    s.rect(18, 18, J - 36, J - 36, "none", stroke=ink, stroke_width=3, opacity=0.5, rx=6)
    s.text(40, 487, f"No.{number}", 34, ink, weight=800, anchor="start")
    s.text(472, 485, "QUORRIN", 28, ink, weight=900, anchor="end", letter_spacing=4)


def jacket_morning():
    s = Svg(J, J)
    s.rect(0, 0, J, J, s.linear([(0, LILAC), (0.45, PEACH), (0.62, CREAM)]))
    s.glow(256, 300, 240, GOLD, 0.8)
    s.circle(256, 300, 90, "#ffe3a6")
    s.rect(0, 300, J, J - 300, s.linear([(0, SEA), (1, SEA_DEEP)]))
    for k in range(8):
        s.rect(256 - 120 + k * 8, 320 + k * 18, 240 - k * 16, 5, GOLD, rx=3, opacity=0.7)
    for x, y, sc in ((150, 150, 1), (220, 110, 0.7), (330, 170, 0.85)):
        s.path(f"M{x - 30 * sc},{y} Q{x - 15 * sc},{y - 18 * sc} {x},{y} Q{x + 15 * sc},{y - 18 * sc} "
                f"{x + 30 * sc},{y}", "none", stroke=INK, stroke_width=6, stroke_linecap="round")
    s.rect(0, 380, 150, 132, WOOD_DARK)
    for k in range(4):
        s.rect(20 + k * 34, 380, 12, 132, WOOD)
    frame(s, 1, INK, PAPER)
    return s


def jacket_foghorn():
    s = Svg(J, J)
    s.rect(0, 0, J, J, s.linear([(0, SLATE), (1, DUSK_BLUE)]))
    for k in range(6):
        s.circle(340, 250, 60 + k * 55, "none", stroke=MIST, stroke_width=10, opacity=0.5 - k * 0.07)
    s.path("M340,250 L160,160 L160,340 Z", "#c9a14a")
    s.ellipse(160, 250, 26, 90, "#7a5e2a")
    s.rect(330, 250, 24, 262, INK)
    for k in range(4):
        s.rect(-40 + k * 150, 340 + (k % 2) * 30, 220, 60, MIST, rx=30, opacity=0.55)
    frame(s, 2, WHITE, INK)
    return s


def jacket_glass():
    s = Svg(J, J)
    s.rect(0, 0, J, J, s.linear([(0, CORAL), (0.5, AMBER), (1, GOLD)]))
    s.path("M60,512 V220 Q256,-40 452,220 V512 Z", MIST, opacity=0.3)
    for k in range(7):
        x = 60 + k * 65
        s.line(x, 512, x, 200 - 80 * math.sin(math.pi * k / 6), INK, 6)
    s.path("M60,220 Q256,-40 452,220", "none", stroke=INK, stroke_width=10)
    s.glow(256, 320, 150, WHITE, 0.7)
    for k in range(5):
        s.ellipse(256, 270, 34, 52, "#fff0a0", transform=f"rotate({k * 72} 256 320)")
    s.circle(256, 320, 30, GOLD)
    s.path("M256,350 Q246,430 256,512", "none", stroke=MOSS, stroke_width=10)
    leaf_pair(s, 256, 400)
    frame(s, 4, INK, PAPER)
    return s


def leaf_pair(s, x, y):
    for side in (-1, 1):
        s.path(f"M{x},{y} Q{x + side * 80},{y - 40} {x + side * 100},{y} Q{x + side * 40},{y + 14} {x},{y} "
                f"Z", LEAF)


def jacket_lantern():
    s = Svg(J, J)
    s.rect(0, 0, J, J, s.linear([(0, INK), (1, PLUM)]))
    s.path("M-10,90 Q256,200 522,90", "none", stroke=CREAM, stroke_width=4, opacity=0.6)
    for k in range(5):
        t = k / 4
        x = 40 + 432 * t
        y = 90 + 110 * 4 * t * (1 - t) * 0.9 + 40
        s.glow(x, y, 80, CORAL, 0.7)
        s.ellipse(x, y, 32, 42, CORAL)
        s.rect(x - 18, y - 48, 36, 10, INK)
        s.rect(x - 18, y + 38, 36, 10, INK)
    s.path("M136,380 Q256,470 376,380 Z", CREAM)  # a bowl with steam
    s.rect(130, 372, 252, 14, RUST, rx=7)
    for k, x in enumerate((200, 256, 312)):
        s.path(f"M{x},360 q-20,-40 0,-80 q20,-40 0,-80", "none", stroke=WHITE, stroke_width=8,
                stroke_linecap="round", opacity=0.55)
    frame(s, 3, CREAM, INK)
    return s


def jacket_shanty():
    s = Svg(J, J)
    s.rect(0, 0, J, J, s.linear([(0, INK), (1, INDIGO)]))
    rng = Rng(44)
    for _ in range(50):
        s.circle(rng.uniform(0, J), rng.uniform(0, 300), rng.uniform(1, 2.5), WHITE, opacity=0.7)
    s.poly([(330, 150), (-40, 40), (-40, 260)], "#fff6c8", opacity=0.3)
    s.poly([(330, 150), (560, 90), (560, 210)], "#fff6c8", opacity=0.2)
    s.glow(330, 150, 90, "#fff6c8", 0.9)
    for k in range(4):
        y0 = 170 + k * 60
        colour = WHITE if k % 2 == 0 else CORAL
        s.poly([(305 - k * 6, y0), (355 + k * 6, y0), (361 + k * 6, y0 + 60), (299 - k * 6, y0 + 60)], colour)
    s.rect(296, 136, 68, 36, MIST, rx=4)
    s.path("M290,138 Q330,100 370,138 Z", RUST)
    for k in range(5):
        y = 330 + k * 22
        s.path(f"M-20,{y} Q60,{y - 24} 140,{y} T300,{y} T460,{y} T620,{y}", "none",
                stroke=FOAM if k % 2 else SEA, stroke_width=10, opacity=0.8)
    frame(s, 5, WHITE, INK)
    return s


def jacket_lullaby():
    s = Svg(J, J)
    s.rect(0, 0, J, J, s.linear([(0, "#2a1f48"), (0.6, PLUM), (1, LILAC)]))
    rng = Rng(61)
    for _ in range(60):
        x, y = rng.uniform(0, J), rng.uniform(0, 330)
        s.poly(star_points(x, y, rng.uniform(3, 7), 1.5, 4), CREAM, opacity=rng.uniform(0.5, 1))
    s.glow(330, 150, 130, CREAM, 0.5)
    s.crescent(330, 150, 64, CREAM)
    for k in range(3):
        y = 372 + k * 26
        s.path(f"M-20,{y} Q100,{y - 20} 220,{y} T460,{y} T700,{y}", "none", stroke=LILAC, stroke_width=8,
                opacity=0.6 - k * 0.12)
    s.path("M170,350 L342,350 L312,392 L200,392 Z", WOOD)  # a little boat
    s.line(256, 350, 256, 250, CREAM, 6)
    s.poly([(260, 256), (320, 330), (260, 330)], CREAM)
    frame(s, 6, CREAM, "#2a1f48")
    return s


def jacket_empty():
    s = Svg(J, J)
    s.rect(0, 0, J, J, s.linear([(0, SLATE), (1, INDIGO)]))
    s.rect(18, 18, J - 36, J - 36, "none", stroke=MIST, stroke_width=4, stroke_dasharray="18 14", rx=10,
            opacity=0.7)
    s.circle(256, 240, 120, "none", stroke=MIST, stroke_width=6, opacity=0.5)
    s.circle(256, 240, 24, MIST, opacity=0.5)
    s.text(256, 420, "?", 90, MIST, weight=900, opacity=0.7)
    return s


def disk(label, accent, key_colour):
    s = Svg(256, 256)
    s.circle(128, 132, 122, INK, opacity=0.35)
    s.circle(128, 128, 122, s.linear([(0, "#23263f"), (0.5, "#3a3f66"), (1, "#1b1f3b")], 0, 0, 1, 1))
    for r in range(60, 120, 8):
        s.circle(128, 128, r, "none", stroke=WHITE, stroke_width=1, opacity=0.08)
    s.path("M128,8 A120,120 0 0,1 236,80 L128,128 Z", WHITE, opacity=0.08)
    s.circle(128, 128, 52, label)
    s.circle(128, 128, 52, "none", stroke=accent, stroke_width=6)
    s.path("M96,116 Q128,92 160,116", "none", stroke=key_colour, stroke_width=5, stroke_linecap="round")
    s.circle(128, 128, 8, "#10132a")
    return s


def disk_empty():
    """A song not found yet: the same dark disk with no label, only a dashed ring and a question mark, as the
    empty sleeve has, so that it never reads as a found disk whose label happens to be pale."""
    s = Svg(256, 256)
    s.circle(128, 132, 122, INK, opacity=0.35)
    s.circle(128, 128, 122, s.linear([(0, "#23263f"), (0.5, "#3a3f66"), (1, "#1b1f3b")], 0, 0, 1, 1))
    for r in range(60, 120, 8):
        s.circle(128, 128, r, "none", stroke=WHITE, stroke_width=1, opacity=0.08)
    s.circle(128, 128, 52, "#1b1f3b")
    s.circle(128, 128, 52, "none", stroke=MIST, stroke_width=4, stroke_dasharray="12 9", opacity=0.8)
    s.text(128, 150, "?", 64, MIST, weight=900, opacity=0.8)
    return s


def pictures():
    makers = [jacket_morning, jacket_foghorn, jacket_glass, jacket_lantern, jacket_shanty, jacket_lullaby]
    out = []
    for (key, base, accent, mark), maker in zip(DISKS, makers):
        out.append((f"disks/jacket_{key}.png", maker()))
        out.append((f"disks/disk_{key}.png", disk(base, accent, mark)))
    out.append(("disks/jacket_empty.png", jacket_empty()))
    out.append(("disks/disk_empty.png", disk_empty()))
    return out
