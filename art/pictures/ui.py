"""The interface kit: round buttons (128 px, so at least 9 mm on a phone), wide buttons, panels cut for
nine-slicing, the speech box, conversation options, hotspot and status icons, the disk bag's pieces,
memo papers, the title logo and the two splash logos.

Panels keep their corners inside a 48 px margin, which is where the nine-slice borders go.
"""

import math

from svg import *  # noqa: F401,F403

STROKE = dict(stroke=INK, stroke_width=6, stroke_linejoin="round")


def round_button(glyph, face=CREAM, pressed=False):
    s = Svg(128, 128)
    drop = 2 if pressed else 8
    s.circle(64, 64 + drop, 56, INK, opacity=0.45)
    s.circle(64, 60 + (6 if pressed else 0), 56, face, **STROKE)
    s.circle(64, 60 + (6 if pressed else 0), 44, "none", stroke=WHITE, stroke_width=3, opacity=0.5)
    inner = s.sub()
    GLYPHS[glyph](inner)
    s.group("".join(inner.body), transform=f"translate(64 {60 + (6 if pressed else 0)})")
    return s


def g_bag(s):
    s.path(rounded_poly([(-30, -14), (30, -14), (36, 32), (-36, 32)], 8), WOOD, **STROKE)
    s.path("M-16,-14 Q-16,-36 0,-36 Q16,-36 16,-14", "none", stroke=INK, stroke_width=6)
    s.circle(0, 10, 14, INK)
    s.circle(0, 10, 5, CORAL)


def g_memo(s):
    s.path(rounded_poly([(-26, -34), (20, -34), (28, -26), (28, 34), (-26, 34)], 4), PAPER, **STROKE)
    for k in range(4):
        s.line(-16, -18 + k * 14, 18, -18 + k * 14, SEA, 4, stroke_linecap="round")


def g_status(s):
    s.circle(0, 0, 30, SEA, **STROKE)
    hand(s, 0, 0, 0, 20, 6)
    hand(s, 0, 0, 120, 14, 6)
    s.circle(0, 0, 4, INK)


def hand(s, x, y, degrees, length, width):
    a = math.radians(degrees - 90)
    s.line(x, y, x + length * math.cos(a), y + length * math.sin(a), INK, width, stroke_linecap="round")


def g_close(s):
    s.line(-20, -20, 20, 20, INK, 10, stroke_linecap="round")
    s.line(20, -20, -20, 20, INK, 10, stroke_linecap="round")


def g_back(s):
    s.path("M10,-24 L-16,0 L10,24", "none", stroke=INK, stroke_width=10, stroke_linecap="round",
            stroke_linejoin="round")


def g_left(s):
    s.poly([(12, -26), (-20, 0), (12, 26)], INK)


def g_right(s):
    s.poly([(-12, -26), (20, 0), (-12, 26)], INK)


def g_share(s):
    for x, y in ((-18, 0), (16, -20), (16, 20)):
        s.circle(x, y, 9, SEA, **dict(STROKE, stroke_width=4))
    s.line(-10, -4, 8, -16, INK, 5)
    s.line(-10, 4, 8, 16, INK, 5)


def g_link(s):
    s.path("M-6,-10 L6,-22 Q18,-32 28,-22 Q36,-12 26,-2 L14,10", "none", stroke=INK, stroke_width=7,
            stroke_linecap="round")
    s.path("M6,10 L-6,22 Q-18,32 -28,22 Q-36,12 -26,2 L-14,-10", "none", stroke=INK, stroke_width=7,
            stroke_linecap="round")
    s.line(-10, 10, 10, -10, CORAL, 7, stroke_linecap="round")


def g_credits(s):
    s.poly(star_points(0, 2, 30, 13), GOLD, **dict(STROKE, stroke_width=4))


def g_language(s):
    s.circle(0, 0, 30, MIST, **dict(STROKE, stroke_width=4))
    s.ellipse(0, 0, 12, 30, "none", stroke=INK, stroke_width=4)
    s.line(-30, 0, 30, 0, INK, 4)


def g_butterfly(s):
    for side in (-1, 1):
        s.path(f"M0,0 Q{side * 34},-36 {side * 30},-6 Q{side * 26},8 0,0 Z", CORAL, **dict(STROKE,
                stroke_width=4))
        s.path(f"M0,2 Q{side * 28},30 {side * 12},26 Q{side * 2},20 0,2 Z", AMBER, **dict(STROKE,
                stroke_width=4))
    s.line(0, -16, 0, 22, INK, 6, stroke_linecap="round")


def g_start(s):
    s.poly([(-14, -26), (26, 0), (-14, 26)], CORAL, **dict(STROKE, stroke_width=5))


def g_radio(s):
    s.path(rounded_poly([(-32, -16), (32, -16), (32, 26), (-32, 26)], 8), "#c4713f", **dict(STROKE,
            stroke_width=4))
    s.rect(-24, -8, 26, 26, "#7a3f28", rx=4)
    s.circle(18, 4, 8, CREAM, **dict(STROKE, stroke_width=3))
    s.line(-10, -16, -24, -34, INK, 4, stroke_linecap="round")


def g_debug(s):
    for k in range(8):
        a = math.radians(k * 45)
        s.line(0, 0, 28 * math.cos(a), 28 * math.sin(a), INK, 10, stroke_linecap="round")
    s.circle(0, 0, 20, SLATE, **dict(STROKE, stroke_width=4))
    s.circle(0, 0, 7, CREAM)


GLYPHS = {
    "bag": g_bag, "memo": g_memo, "status": g_status, "close": g_close, "back": g_back, "left": g_left,
    "right": g_right, "share": g_share, "link": g_link, "credits": g_credits, "language": g_language,
    "butterfly": g_butterfly, "start": g_start, "radio": g_radio, "debug": g_debug,
}


def wide_button(face, pressed=False):
    """A capsule for labelled buttons, 360 x 120; nine-slice borders 56 px left and right."""
    s = Svg(360, 120)
    drop = 2 if pressed else 8
    s.rect(8, 10 + drop, 344, 96, INK, rx=48, opacity=0.45)
    s.rect(8, 8 + (6 if pressed else 0), 344, 96, face, rx=48, **STROKE)
    s.rect(24, 18 + (6 if pressed else 0), 312, 20, WHITE, rx=10, opacity=0.25)
    return s


def panel(fill, border, size=256):
    s = Svg(size, size)
    s.rect(8, 12, size - 16, size - 16, INK, rx=36, opacity=0.35)
    s.rect(6, 6, size - 12, size - 16, fill, rx=36, stroke=border, stroke_width=6)
    s.rect(18, 18, size - 36, size - 40, "none", rx=26, stroke=WHITE, stroke_width=2, opacity=0.35)
    return s


def speech_box():
    """The subtitle box, 700 x 300, with room for the name tab at the top left. Its tail is a picture of
    its own, which the game slides along the bottom edge towards whoever speaks."""
    s = Svg(700, 300)
    s.rect(10, 46, 680, 240, INK, rx=30, opacity=0.35)
    s.rect(6, 36, 684, 240, CREAM, rx=30, stroke=INK, stroke_width=6)
    s.rect(20, 50, 656, 212, "none", rx=22, stroke=SAND, stroke_width=3)
    return s


def speech_tail(towards_left=False):
    """The speech box's tail, 64 x 48, pointing down and right, or mirrored down and left; its top 12 px
    lie over the box's bottom edge, which its cream patch covers, so that box and tail read as one
    outline."""
    s = Svg(64, 48)
    x = (lambda v: 64 - v) if towards_left else (lambda v: v)
    s.poly([(x(8), 12), (x(48), 12), (x(58), 36)], CREAM, **STROKE)
    s.rect(min(x(10), x(50)), 0, 40, 16, CREAM)
    return s


def speech_tail_reaching():
    """The tail that reaches from the box's side into the picture, 160 x 44, pointing left: a wedge from a
    root 32 px tall at its right end to a tip at its left. The game stretches it to the length it needs and
    turns it towards the speaker's face. Its right 10 px lie over the box's side, which its cream patch
    covers, so that box and tail read as one outline."""
    s = Svg(160, 44)
    s.poly([(156, 6), (156, 38), (4, 22)], CREAM, **STROKE)
    s.rect(150, 8, 10, 28, CREAM)
    return s


def name_tab():
    s = Svg(280, 72)
    s.rect(4, 4, 272, 64, INDIGO, rx=32, **STROKE)
    s.circle(36, 36, 10, GOLD)
    return s


def option_button(locked=False, pressed=False):
    """A conversation option, 640 x 112. An option's icon, where its conversation gives one, is a disc of
    its own over the left end, so a pill without one shows no empty circle; the locked one carries its
    lock there."""
    s = Svg(640, 112)
    face = MIST if locked else (PAPER if pressed else CREAM)
    s.rect(8, 14, 624, 92, INK, rx=46, opacity=0.35)
    s.rect(6, 8 + (4 if pressed else 0), 628, 92, face, rx=46, **STROKE)
    if locked:
        s.circle(56, 54, 34, SLATE, **dict(STROKE, stroke_width=4))
        s.rect(42, 50, 28, 22, INK, rx=4)
        s.path("M46,52 V42 Q56,30 66,42 V52", "none", stroke=INK, stroke_width=5)
    return s


def channel_icon(number):
    s = Svg(72, 72)
    colours = [FOAM, LEAF, CORAL, MIST, GOLD]
    s.circle(36, 36, 30, colours[number - 1], **dict(STROKE, stroke_width=4))
    s.text(36, 49, str(number), 36, INK, weight=900)
    return s


def small_icon(kind):
    s = Svg(72, 72)
    if kind == "close":
        s.circle(36, 36, 30, CREAM, **dict(STROKE, stroke_width=4))
        s.line(24, 24, 48, 48, INK, 6, stroke_linecap="round")
        s.line(48, 24, 24, 48, INK, 6, stroke_linecap="round")
    elif kind == "send":
        s.circle(36, 36, 30, CORAL, **dict(STROKE, stroke_width=4))
        s.poly([(22, 24), (52, 36), (22, 48), (28, 36)], CREAM)
    return s


def time_icon(slot):
    s = Svg(96, 96)
    sky_colour = [LILAC, "#8fb5e3", CORAL, INDIGO][slot]
    s.circle(48, 48, 42, sky_colour, **dict(STROKE, stroke_width=5))
    if slot == 3:
        s.crescent(46, 46, 20, CREAM)
    else:
        y = [62, 40, 62][slot]
        s.circle(48, y, 18, [PEACH, GOLD, AMBER][slot])
        if slot != 1:
            s.path("M8.4,62 H87.6 A42,42 0 0,1 8.4,62 Z", SEA)
            s.circle(48, 48, 42, "none", stroke=INK, stroke_width=5)
    return s


def hotspot_icon(kind):
    """Shown over a hotspot; 96 x 96 with a drop so it reads on any background."""
    s = Svg(96, 96)
    s.circle(48, 52, 40, INK, opacity=0.4)
    s.circle(48, 46, 40, WHITE, **dict(STROKE, stroke_width=5))
    if kind == "talk":
        s.path(rounded_poly([(22, 26), (74, 26), (74, 60), (46, 60), (32, 72), (34, 60), (22, 60)], 8),
                CORAL, **dict(STROKE, stroke_width=4))
        for k in range(3):
            s.circle(36 + k * 12, 43, 4, CREAM)
    elif kind == "use":
        s.path("M40,70 L40,40 Q40,32 46,32 Q52,32 52,40 L52,48 L66,50 Q72,52 70,60 L66,72 Z", SKIN,
                **dict(STROKE, stroke_width=4))
        s.circle(46, 22, 6, GOLD)
    elif kind == "look":
        s.ellipse(48, 46, 28, 18, CREAM, **dict(STROKE, stroke_width=4))
        s.circle(48, 46, 11, SEA)
        s.circle(48, 46, 5, INK)
    elif kind == "door":
        s.path("M34,70 V34 Q48,20 62,34 V70 Z", SEA_DEEP, **dict(STROKE, stroke_width=4))
        s.poly([(40, 52), (58, 52), (58, 44), (70, 56), (58, 68), (58, 60), (40, 60)], GOLD)
    return s


def door_marker():
    """The glowing arrow of a doorway (DoorAreaGraphic), 160 x 160, pointing up; rotate as needed."""
    s = Svg(160, 160)
    s.glow(80, 80, 80, GOLD, 0.6)
    s.path("M80,24 L128,82 L100,82 L100,128 L60,128 L60,82 L32,82 Z", GOLD, **dict(STROKE, stroke_width=5))
    return s


def look_up_hint():
    """Two stacked chevrons on a dusky pill, 96 x 96, pointing up: more of the place stands above the view
    and a drag brings it down. Unlike a doorway's arrow it has no glow, and it is no way anywhere."""
    s = Svg(96, 96)
    s.rect(14, 10, 68, 76, INK, rx=34, opacity=0.45)
    for k, top in enumerate((22, 46)):
        s.path(f"M26,{top + 20} L48,{top} L70,{top + 20}", "none", stroke=CREAM, stroke_width=9,
               stroke_linecap="round", stroke_linejoin="round", opacity=1.0 if k == 0 else 0.7)
    return s


def vk_icon():
    s = Svg(128, 128)
    s.circle(64, 68, 56, INK, opacity=0.4)
    s.circle(64, 62, 56, s.linear([(0, GOLD), (1, AMBER)]), **STROKE)
    s.path("M24,70 A40,40 0 0,1 104,70", "none", stroke=INK, stroke_width=6)
    for k in range(5):
        a = math.radians(180 + k * 45)
        s.line(64 + 40 * math.cos(a), 70 + 40 * math.sin(a), 64 + 30 * math.cos(a), 70 + 30 * math.sin(a),
                INK, 4)
    s.line(64, 70, 90, 44, RUST, 6, stroke_linecap="round")
    s.text(64, 104, "VK", 26, INK, weight=900)
    return s


def sick_icon():
    """The chill over a chilled player's head, 128 x 128: a bare thermometer reading low, trembling, with no
    disc behind it, so that it reads as how she feels and not as one of the round markers that take a tap."""
    s = Svg(128, 128)
    s.rect(52, 8, 24, 82, WHITE, rx=12, **dict(STROKE, stroke_width=5))
    s.circle(64, 102, 18, FOAM, **dict(STROKE, stroke_width=5))
    s.rect(59, 64, 10, 36, FOAM)
    for y in (22, 50):
        for side in (-1, 1):
            x = 64 + side * 26
            s.path(f"M{x},{y} q{side * 7},7 0,14 t0,14", "none", stroke=SEA, stroke_width=5, stroke_linecap="round")
    return s


def prohibition():
    s = Svg(128, 128)
    s.circle(64, 68, 54, INK, opacity=0.4)
    s.circle(64, 62, 54, WHITE, stroke=CORAL, stroke_width=12)
    s.line(28, 26, 100, 98, CORAL, 12)
    s.path("M50,86 V50 Q64,36 78,50 V86 Z", SEA_DEEP, opacity=0.7)
    return s


def attention():
    s = Svg(96, 96)
    s.glow(48, 48, 48, GOLD, 0.6)
    s.circle(48, 48, 30, CORAL, **dict(STROKE, stroke_width=5))
    s.rect(43, 28, 10, 26, CREAM, rx=5)
    s.circle(48, 64, 6, CREAM)
    return s


def centre_mark():
    """The frame around the row at a list's centre, 96 x 96, cut for nine-slicing at 32 px: open in the
    middle, so that the row's text shows through."""
    s = Svg(96, 96)
    s.rect(5, 5, 86, 86, "none", rx=24, stroke=INK, stroke_width=10)
    s.rect(5, 5, 86, 86, "none", rx=24, stroke=GOLD, stroke_width=5)
    return s


def credits_veil():
    """The night's own ink, 256 x 256, nearly solid in the middle and gone at the edges: stretched under
    the credits' words, it keeps the stars behind them faint without showing an edge."""
    s = Svg(256, 256)
    fill = s.radial([(0, INK, 0.8), (0.6, INK, 0.7), (1, INK, 0)])
    s.rect(0, 0, 256, 256, fill)
    return s


def ribbon():
    """The disk-obtained banner, 680 x 160, with room for a title of up to two lines."""
    s = Svg(680, 160)
    for side in (-1, 1):
        x = 340 + side * 300
        s.poly([(x, 40), (x + side * 40, 40), (x + side * 20, 90), (x + side * 40, 140), (x, 140)], RUST,
                **STROKE)
    s.rect(40, 20, 600, 110, CORAL, rx=12, **STROKE)
    s.rect(56, 34, 568, 82, "none", rx=8, stroke=GOLD, stroke_width=3, stroke_dasharray="10 8")
    for x in (80, 600):
        s.poly(star_points(x, 75, 14, 6), GOLD)
    return s


def memo_node(locked):
    """A row in the memo list, 640 x 120, in its found look and the darker one of a memo not found yet,
    which carries no mark: there is nothing in it to read."""
    s = Svg(640, 120)
    s.rect(8, 14, 624, 100, INK, rx=20, opacity=0.3)
    # Dark, so that the list's light titles read on it.
    s.rect(6, 8, 628, 100, INDIGO if not locked else INK, rx=20, **STROKE)
    return s


def memo_icon_note():
    s = Svg(96, 96)
    s.path(rounded_poly([(18, 12), (68, 12), (80, 24), (80, 86), (18, 86)], 4), PAPER, **dict(STROKE,
            stroke_width=5))
    for k in range(4):
        s.line(28, 34 + k * 13, 70, 34 + k * 13, SEA, 4, stroke_linecap="round")
    s.circle(30, 14, 7, CORAL)
    return s


def memo_icon_picture():
    """Letters and drawings: a postcard with its picture of a hill under the sun, and a stamp."""
    s = Svg(96, 96)
    s.path(rounded_poly([(8, 20), (88, 20), (88, 78), (8, 78)], 4), PAPER, **dict(STROKE, stroke_width=5))
    s.rect(16, 28, 46, 42, SEA, rx=3)
    s.circle(48, 40, 7, GOLD)
    s.path("M16,70 L16,58 Q32,46 46,56 Q54,50 62,56 L62,70 Z", LEAF)
    s.rect(68, 28, 14, 16, CORAL, rx=2)
    for k in range(2):
        s.line(68, 54 + k * 9, 82, 54 + k * 9, SEA, 3, stroke_linecap="round")
    return s


def bag_row(selected):
    """A disk row in the bag's scroll view, 220 x 280: a sleeve frame and a name plate."""
    s = Svg(220, 280)
    s.rect(10, 16, 200, 254, INK, rx=24, opacity=0.35)
    s.rect(6, 8, 208, 254, GOLD if selected else CREAM, rx=24, **STROKE)
    s.rect(22, 24, 176, 176, INDIGO, rx=8)
    s.circle(110, 112, 70, "none", stroke=SLATE, stroke_width=4)
    s.circle(110, 112, 18, SLATE)
    s.rect(22, 212, 176, 36, PAPER, rx=10)
    return s


def bag_back():
    s = Svg(720, 1560)
    s.rect(0, 0, 720, 1560, s.linear([(0, INK), (1, INDIGO)]))
    for k in range(12):
        s.circle(360, 760, 120 + k * 60, "none", stroke=WHITE, stroke_width=2, opacity=0.05)
    s.rect(40, 120, 640, 1320, "none", rx=40, stroke=SAND, stroke_width=4, opacity=0.4)
    return s


def count_bubble():
    """Behind the VK count-up numbers, 256 x 128."""
    s = Svg(256, 128)
    s.rect(8, 16, 240, 100, INK, rx=50, opacity=0.4)
    s.rect(6, 8, 244, 100, INDIGO, rx=50, stroke=GOLD, stroke_width=6)
    return s


def item_ticket():
    s = Svg(128, 128)
    s.path("M14,36 H114 V54 Q104,64 114,74 V92 H14 V74 Q24,64 14,54 Z", PEACH, **dict(STROKE, stroke_width=5))
    s.line(44, 40, 44, 88, RUST, 3, stroke_dasharray="6 5")
    s.ellipse(80, 66, 22, 12, CREAM, **dict(STROKE, stroke_width=3))
    s.path("M70,58 q4,-10 0,-18 M84,58 q4,-10 0,-18", "none", stroke=WHITE, stroke_width=3)
    return s


def label_pill():
    """Behind a hotspot's name, 240 x 72; nine-slice borders 36 left and right."""
    s = Svg(240, 72)
    s.rect(4, 8, 232, 60, INK, rx=30, opacity=0.35)
    s.rect(4, 4, 232, 60, INK, rx=30, opacity=0.82, stroke=CREAM, stroke_width=3)
    return s


def narration_box():
    """Narration without a speaker, 700 x 220: darker than the speech box so it reads as a voice-over."""
    s = Svg(700, 220)
    s.rect(10, 14, 680, 200, INK, rx=30, opacity=0.35)
    s.rect(6, 6, 684, 200, INDIGO, rx=30, opacity=0.92, stroke=INK, stroke_width=6)
    s.rect(20, 20, 656, 172, "none", rx=22, stroke=GOLD, stroke_width=2, opacity=0.6)
    for x in (40, 660):
        s.poly(star_points(x, 106, 10, 4, 4), GOLD, opacity=0.8)
    return s


def border_pattern():
    """A tile for the bands beside or above the picture on screens of another shape, 128 x 128."""
    s = Svg(128, 128)
    s.rect(0, 0, 128, 128, INK)
    for x, y in ((0, 0), (64, 64), (128, 0), (0, 128), (128, 128)):
        s.circle(x, y, 30, "none", stroke=INDIGO, stroke_width=6)
        s.circle(x, y, 14, "none", stroke=INDIGO, stroke_width=4)
    s.poly(star_points(64, 0, 5, 2, 4), SLATE)
    s.poly(star_points(0, 64, 5, 2, 4), SLATE)
    s.poly(star_points(128, 64, 5, 2, 4), SLATE)
    s.poly(star_points(64, 128, 5, 2, 4), SLATE)
    return s


def share_frame(width, height, frame_height, name_y, name_size, name_stroke):
    """A shared picture's card, `width` x `height`: a cream frame whose inside, from (40,40) to
    `frame_height` + 40 down, takes the screenshot, and the game's name under it at `name_y`."""
    s = Svg(width, height)
    s.rect(0, 0, width, height, s.linear([(0, INDIGO), (1, INK)]))
    s.rect(32, 32, width - 64, frame_height + 16, CREAM, rx=16)
    s.rect(40, 40, width - 80, frame_height, INK, rx=10)
    s.text(width / 2, name_y, "QUORRIN", name_size, CREAM, weight=900, letter_spacing=4, stroke=INK,
           stroke_width=name_stroke, paint_order="stroke")
    return s


def share_card():
    """The frame of a shared picture, 720 x 960: the screenshot goes in (40,40) 640 x 720. The subtitle under
    the name, about (360,925), is the game's, written in the player's language."""
    s = share_frame(720, 960, 720, 860, 72, 6)
    s.path("M180,890 Q270,870 360,890 T540,890", "none", stroke=FOAM, stroke_width=6, stroke_linecap="round")
    return s


def share_card_wide():
    """The frame of a picture shared from a landscape window, 1280 x 720: the screenshot goes in (40,40)
    1200 x 568, about the shape of what a landscape screen shares; the name stands under it, and the
    subtitle under the name, about (640,691), is the game's, written in the player's language."""
    return share_frame(1280, 720, 568, 660, 48, 5)


def cleared_stamp(complete):
    """The result's stamp, 256 x 256: the six songs as stars round the lullaby's moon and little boat. It
    carries no words, so that it reads the same in either language; the ribbon under it says what it
    means. With every song sent it is coral with every star lit; below that it stands slate with every star
    dark, and each song sent lights its own star over it (`stamp_star`)."""
    s = Svg(256, 256)
    s.circle(128, 134, 110, INK, opacity=0.35)
    s.circle(128, 128, 110, CORAL if complete else SLATE, **STROKE)
    s.circle(128, 128, 92, "none", stroke=CREAM, stroke_width=4, stroke_dasharray="12 8")
    for x, y in STAMP_STARS:
        s.poly(star_points(x, y, 16, 7), GOLD if complete else MIST, opacity=1 if complete else 0.5)
    s.crescent(104, 108, 18, CREAM)
    s.path("M92,146 L164,146 L152,162 L104,162 Z", CREAM, stroke=INK, stroke_width=4, stroke_linejoin="round")
    s.path("M132,144 L132,104 L156,142 Z", CREAM, stroke=INK, stroke_width=4, stroke_linejoin="round")
    s.path("M84,172 Q106,164 128,172 T172,172", "none", stroke=CREAM, stroke_width=4, stroke_linecap="round")
    return s


# The stamp's six stars, clockwise from the top, as the six songs stand in the bag.
STAMP_STARS = [(128 + 62 * math.cos(math.radians(-90 + k * 60)), 128 + 62 * math.sin(math.radians(-90 + k * 60)))
               for k in range(6)]


def stamp_star():
    """One lit star of the stamp, 40 x 40, its middle the picture's: laid over a dark star of the slate
    stamp as its song is counted."""
    s = Svg(40, 40)
    s.poly(star_points(20, 20, 16, 7), GOLD)
    return s


def fade():
    """The camera's cover while a scene starts: black, as every scene's fades and backgrounds are, so that
    a change between two black screens shows no flash."""
    s = Svg(64, 64)
    s.rect(0, 0, 64, 64, "#000000")
    return s


def logo():
    """The title logo, 640 x 300: the name over two waves, with a disk rising above it like a moon. The
    foot is left for the subtitle, which the title writes in the player's language."""
    s = Svg(640, 300)
    # Inside the picture, so that the glow fades out before its edge and over any background.
    s.glow(320, 58, 58, GOLD, 0.6)
    s.circle(320, 58, 38, INK, stroke=CREAM, stroke_width=6)
    s.circle(320, 58, 26, "none", stroke=SLATE, stroke_width=2)
    s.circle(320, 58, 13, CORAL)
    s.circle(320, 58, 4, INK)
    for side in (-1, 1):
        for k in range(2):
            r = 56 + k * 16
            a0, a1 = math.radians(-30), math.radians(30)
            x0, y0 = 320 + side * r * math.cos(a0), 58 + r * math.sin(a0)
            x1, y1 = 320 + side * r * math.cos(a1), 58 + r * math.sin(a1)
            sweep = 1 if side == 1 else 0
            s.path(f"M{x0:.1f},{y0:.1f} A{r},{r} 0 0,{sweep} {x1:.1f},{y1:.1f}", "none", stroke=CREAM,
                    stroke_width=5, stroke_linecap="round", opacity=0.8 - k * 0.3)
    s.text(326, 196, "QUORRIN", 108, INK, weight=900, opacity=0.5, letter_spacing=2)
    s.text(320, 188, "QUORRIN", 108, CREAM, weight=900, letter_spacing=2, stroke=INK, stroke_width=8,
            paint_order="stroke")
    s.path("M70,218 Q150,194 230,218 T390,218 T570,218", "none", stroke=FOAM, stroke_width=9,
            stroke_linecap="round")
    s.path("M110,240 Q180,222 250,240 T390,240 T530,240", "none", stroke=SEA, stroke_width=7,
            stroke_linecap="round")
    return s


def splash_team():
    s = Svg(512, 512)
    s.circle(256, 220, 150, CREAM, **STROKE)
    s.path("M150,250 L362,250 L320,310 L192,310 Z", CORAL, **STROKE)  # a paper boat
    s.path("M256,250 L256,120 L340,240 Z", WHITE, **STROKE)
    s.path("M120,330 Q190,300 256,330 T392,330", "none", stroke=SEA, stroke_width=10, stroke_linecap="round")
    s.text(256, 450, "QUORRIN TEAM", 46, CREAM, weight=900, stroke=INK, stroke_width=6, paint_order="stroke")
    return s


def splash_tovel():
    s = Svg(512, 512)
    s.circle(256, 220, 150, INDIGO, **STROKE)
    for k in range(8):  # a lantern's rays
        a = math.radians(k * 45)
        s.line(256 + 70 * math.cos(a), 220 + 70 * math.sin(a), 256 + 120 * math.cos(a),
                220 + 120 * math.sin(a), GOLD, 10, stroke_linecap="round")
    s.rect(216, 170, 80, 100, GOLD, rx=16, **STROKE)
    s.rect(206, 150, 100, 24, INK, rx=8)
    s.rect(206, 266, 100, 20, INK, rx=8)
    s.text(256, 450, "TOVEL", 56, CREAM, weight=900, stroke=INK, stroke_width=6, paint_order="stroke",
            letter_spacing=6)
    return s


def splash_panel(kind, language):
    """The explanation panels behind the splash's looping figure, which stands in their lower third: one for
    each language (0 Japanese, 1 English), each with its own words alone."""
    s = Svg(720, 1560)
    s.rect(0, 0, 720, 1560, s.linear([(0, INK), (1, INDIGO)]))
    if kind == "touch":  # a fingertip's tap and its ripples
        s.circle(360, 470, 150, "none", stroke=FOAM, stroke_width=6, opacity=0.3)
        s.circle(360, 470, 100, "none", stroke=FOAM, stroke_width=8, opacity=0.6)
        s.circle(360, 470, 48, FOAM)
        words = ("画面をタッチして進もう", "Touch the screen to go on")
    else:  # headphones over a note
        s.path("M240,540 L240,480 A120,120 0 0 1 480,480 L480,540", "none", stroke=CREAM, stroke_width=22,
               stroke_linecap="round")
        s.rect(206, 500, 64, 120, CORAL, rx=26, **STROKE)
        s.rect(450, 500, 64, 120, CORAL, rx=26, **STROKE)
        s.ellipse(350, 560, 22, 16, GOLD, transform="rotate(-20 350 560)")
        s.line(370, 556, 370, 470, GOLD, 8, stroke_linecap="round")
        s.path("M370,470 Q400,480 404,506", "none", stroke=GOLD, stroke_width=8, stroke_linecap="round")
        words = ("ヘッドホンで聴いてね", "Best with headphones")
    s.text(360, 760, words[language], 44, CREAM, weight=800)
    return s


# ---------------------------------------------------------------- memo papers (600 x 820)


def paper(kind, language="ja"):
    """A memo's paper. The notice's stamp, the postcard and Pim's drawing carry words, written in the game's
    language ("ja" or "en")."""
    s = Svg(600, 820)
    s.rect(14, 20, 572, 790, INK, rx=10, opacity=0.3)
    base = {"postcard": CREAM, "drawing": WHITE}.get(kind, PAPER)
    s.rect(8, 8, 572, 790, base, rx=10, stroke=WOOD_DARK, stroke_width=4)
    if kind in ("notice", "log", "diary", "tide"):
        for k in range(18):
            s.line(48, 200 + k * 34, 552, 200 + k * 34, SAND, 2)
    if kind == "notice":
        s.rect(8, 8, 572, 120, INDIGO, rx=10)
        s.circle(80, 68, 36, CREAM)
        hand(s, 80, 68, 0, 24, 5)
        hand(s, 80, 68, 90, 18, 5)
        # The station's stamp, in the game's letters.
        s.circle(520, 60, 24, RUST, opacity=0.85)
        if language == "ja":
            s.text(520, 68, "駅", 24, CREAM, weight=900)
        else:
            s.text(520, 66, "STN", 15, CREAM, weight=900)
        # What the notice tells, one drawing a line of it, in the stationmaster's ink: the great clock and
        # its four hours, the radio's five channels, a disk carried to the transmitter, and the meter.
        s.circle(150, 300, 64, CREAM, stroke=INK, stroke_width=6)
        hand(s, 150, 300, 150, 36, 7)
        hand(s, 150, 300, 0, 50, 5)
        for k, colour in enumerate((PEACH, AMBER, CORAL, INDIGO)):
            s.circle(260 + k * 78, 300, 24, colour)
        s.rect(90, 410, 200, 120, WOOD, rx=14, stroke=INK, stroke_width=5)
        s.circle(150, 470, 34, CREAM, stroke=INK, stroke_width=4)
        s.line(150, 470, 170, 446, RUST, 5)
        for k in range(3):
            s.line(206, 440 + k * 30, 270, 440 + k * 30, WOOD_DARK, 6)
        for k in range(5):
            s.circle(330 + k * 48, 470, 19, SEA, stroke=INK, stroke_width=3)
            s.text(330 + k * 48, 480, str(k + 1), 24, CREAM, weight=900)
        s.circle(150, 650, 56, INK)
        s.circle(150, 650, 22, CORAL)
        s.circle(150, 650, 6, PAPER)
        s.path("M236,650 H330 M306,628 L334,650 L306,672", "none", stroke=RUST, stroke_width=8,
               stroke_linecap="round", stroke_linejoin="round")
        s.rect(370, 600, 170, 110, SLATE, rx=10, stroke=INK, stroke_width=5)
        s.line(455, 600, 455, 548, INK, 5)
        s.circle(455, 544, 9, CORAL)
        s.path("M392,690 A63,63 0 0 1 518,690", "none", stroke=CREAM, stroke_width=8)
        s.line(455, 690, 480, 647, CORAL, 6, stroke_linecap="round")
    elif kind == "tide":
        s.path("M40,150 Q150,60 300,150 T560,150", "none", stroke=SEA, stroke_width=8)
        s.path("M40,170 Q150,80 300,170 T560,170", "none", stroke=FOAM, stroke_width=5)
        for k, x in enumerate((80, 220, 360, 500)):
            s.circle(x, 60, 22, [LILAC, GOLD, CORAL, INDIGO][k])
    elif kind == "diary":
        s.path("M520,160 Q500,80 540,40", "none", stroke=MOSS, stroke_width=6)
        for k in range(5):
            s.ellipse(540, 40, 16, 26, "#fff0a0", transform=f"rotate({k * 72} 540 62)")
        s.circle(540, 62, 10, GOLD)
        s.ellipse(90, 90, 60, 40, LEAF, opacity=0.5, transform="rotate(-20 90 90)")
        for x, y in ((200, 70), (260, 110), (330, 60)):
            s.glow(x, y, 18, "#d8ff7a", 0.9)
    elif kind == "postcard":
        s.rect(30, 30, 540, 330, SEA_DEEP, rx=6)
        s.rect(30, 230, 540, 130, SEA, rx=0)
        s.path("M30,230 Q200,170 330,220 T570,200 V230 H30 Z", INDIGO)
        s.rect(430, 150, 20, 80, WHITE)
        s.rect(430, 175, 20, 16, CORAL)
        s.crescent(130, 100, 34, CREAM)
        s.rect(470, 390, 90, 110, PEACH, stroke=CORAL, stroke_width=4, stroke_dasharray="8 6")
        s.line(300, 400, 300, 770, SAND, 3)
        # Her name in Grandma's blue ink on the address side.
        if language == "ja":
            s.text(330, 580, "ツグミへ", 44, INDIGO, weight=400, anchor="start")
        else:
            s.text(330, 580, "Tsugumi", 46, INDIGO, weight=400, anchor="start", font_style="italic")
        s.line(330, 596, 550, 596, SAND, 2)
        s.line(330, 660, 550, 660, SAND, 2)
    elif kind == "log":
        s.rect(8, 8, 40, 790, WOOD, rx=10)
        for k in range(8):
            s.circle(28, 60 + k * 96, 8, CREAM)
        s.poly([(520, 40), (540, 120), (500, 120)], CORAL)
        s.rect(505, 120, 30, 40, WHITE)
    elif kind == "drawing":
        s.path("M60,420 Q300,380 540,420 L500,520 L100,520 Z", CORAL, opacity=0.8)  # a crayon ship
        s.rect(220, 300, 160, 120, WHITE, stroke=INK, stroke_width=5)
        s.rect(280, 230, 40, 70, CORAL)
        s.path("M40,560 Q300,530 560,560", "none", stroke=SEA, stroke_width=14, stroke_linecap="round")
        # the island's five lined up on the pier's planks, right of the middle
        s.rect(200, 690, 360, 16, WOOD, rx=4)
        for x in (230, 330, 430, 530):
            s.line(x, 706, x, 740, WOOD_DARK, 8, stroke_linecap="round")
        for k, colour in enumerate((INDIGO, WOOD, PLUM, MOSS, RUST)):
            x = 240 + k * 72
            s.circle(x, 620, 18, SKIN, stroke=INK, stroke_width=4)
            s.rect(x - 14, 640, 28, 50, colour, rx=6)
        # and, off by herself in the bottom-left corner, a girl with a dark bob, an orange coat and a red
        # scarf
        girl = s.sub()
        girl.path("M54,664 Q54,626 80,626 Q106,626 106,664 Z", "#2b2440")
        girl.circle(80, 656, 18, SKIN, stroke=INK, stroke_width=4)
        girl.path("M60,640 Q80,628 100,640 L100,648 Q80,640 60,648 Z", "#2b2440")
        girl.rect(66, 676, 28, 50, AMBER, rx=6)
        girl.rect(62, 672, 36, 10, CORAL, rx=4)
        # a little larger than the others, as a child draws whom she has just met
        s.group("".join(girl.body), transform="translate(80 726) scale(1.35) translate(-80 -726)")
        # her name under her in wobbly crayon letters, spelt as a boy of ten spells it: in capitals with an N
        # where the M should be, or in katakana with シ for ツ
        if language == "ja":
            s.text(84, 774, "シグミ", 32, RUST, weight=900, transform="rotate(-4 84 774)")
        else:
            s.text(84, 772, "TSUGUNI", 30, RUST, weight=900, transform="rotate(-4 84 772)")
        s.circle(480, 120, 50, GOLD)
        for k in range(8):
            a = math.radians(k * 45)
            s.line(480 + 60 * math.cos(a), 120 + 60 * math.sin(a), 480 + 84 * math.cos(a),
                    120 + 84 * math.sin(a), GOLD, 8, stroke_linecap="round")
    return s


def pictures():
    out = []
    for name in GLYPHS:
        out.append((f"ui/button_{name}.png", round_button(name)))
        out.append((f"ui/button_{name}_pressed.png", round_button(name, pressed=True)))
    out += [
        ("ui/button_wide.png", wide_button(CREAM)),
        ("ui/button_wide_pressed.png", wide_button(PAPER, pressed=True)),
        ("ui/button_wide_accent.png", wide_button(CORAL)),
        ("ui/panel.png", panel(CREAM, INK)),
        ("ui/panel_dark.png", panel(INDIGO, INK)),
        ("ui/speech_box.png", speech_box()),
        ("ui/speech_tail.png", speech_tail()),
        ("ui/speech_tail_left.png", speech_tail(towards_left=True)),
    ]
    out += [("ui/speech_tail_reaching.png", speech_tail_reaching())]
    out += [
        ("ui/name_tab.png", name_tab()),
        ("ui/option.png", option_button()),
        ("ui/option_pressed.png", option_button(pressed=True)),
        ("ui/option_locked.png", option_button(locked=True)),
        ("ui/icon_close.png", small_icon("close")),
        ("ui/icon_send.png", small_icon("send")),
        ("ui/door_marker.png", door_marker()),
        ("ui/look_up_hint.png", look_up_hint()),
        ("ui/vk_icon.png", vk_icon()),
        ("ui/sick_icon.png", sick_icon()),
        ("ui/prohibition.png", prohibition()),
        ("ui/attention.png", attention()),
        ("ui/centre_mark.png", centre_mark()),
        ("ui/ribbon.png", ribbon()),
        ("ui/credits_veil.png", credits_veil()),
        ("ui/memo_node.png", memo_node(False)),
        ("ui/memo_node_locked.png", memo_node(True)),
        ("ui/memo_icon_note.png", memo_icon_note()),
        ("ui/memo_icon_picture.png", memo_icon_picture()),
        ("ui/bag_row.png", bag_row(False)),
        ("ui/bag_row_selected.png", bag_row(True)),
        ("ui/bag_back.png", bag_back()),
        ("ui/count_bubble.png", count_bubble()),
        ("ui/item_ticket.png", item_ticket()),
        ("ui/fade.png", fade()),
        ("ui/label_pill.png", label_pill()),
        ("ui/cleared_stamp.png", cleared_stamp(False)),
        ("ui/cleared_stamp_complete.png", cleared_stamp(True)),
        ("ui/stamp_star.png", stamp_star()),
        ("ui/narration_box.png", narration_box()),
        ("ui/border_pattern.png", border_pattern()),
        ("ui/share_card.png", share_card()),
        ("ui/share_card_wide.png", share_card_wide()),
        ("ui/logo.png", logo()),
        ("ui/splash_team.png", splash_team()),
        ("ui/splash_tovel.png", splash_tovel()),
        ("ui/splash_panel.png", splash_panel("touch", 0)),
        ("ui/splash_panel_en.png", splash_panel("touch", 1)),
        ("ui/splash_panel_sound.png", splash_panel("sound", 0)),
        ("ui/splash_panel_sound_en.png", splash_panel("sound", 1)),
    ]
    for number in range(1, 6):
        out.append((f"ui/icon_channel_{number}.png", channel_icon(number)))
    for slot, name in enumerate(("dawn", "day", "dusk", "night")):
        out.append((f"ui/time_{name}.png", time_icon(slot)))
    for kind in ("talk", "use", "look", "door"):
        out.append((f"ui/hotspot_{kind}.png", hotspot_icon(kind)))
    for kind in ("notice", "tide", "diary", "postcard", "log", "drawing"):
        out.append((f"memos/memo_{kind}.png", paper(kind)))
    # The papers with words on them are drawn for English too.
    for kind in ("notice", "postcard", "drawing"):
        out.append((f"memos/memo_{kind}_en.png", paper(kind, "en")))
    # Pim's drawing as he hands it over, shown whole over play, the same paper as its memo.
    out.append(("packs/stills_dream/pim_drawing.png", paper("drawing")))
    out.append(("packs/stills_dream/pim_drawing_en.png", paper("drawing", "en")))
    return out
