"""Small helpers that write flat, layered SVG: shapes, gradients, glows and the shared palette.

Every picture of the game is built from these so that the style stays one style: flat fills from a
short palette, one soft glow filter for light, and a thin darker outline only on characters and UI.
"""

import math

# The palette: a night harbour. Ink and indigo for shadow, teal for the sea, amber and coral for lamps,
# cream for paper and lit walls.
INK = "#1b1f3b"
INDIGO = "#2e3564"
SLATE = "#4a5a8c"
DUSK_BLUE = "#6f7fb3"
MIST = "#b9c3e0"
SEA = "#2f7f8f"
SEA_DEEP = "#1f5566"
FOAM = "#9fd6d0"
CREAM = "#f4ead5"
PAPER = "#efe2c4"
SAND = "#e0c48f"
WOOD = "#8a5a3c"
WOOD_DARK = "#5a3a2a"
AMBER = "#f2a541"
GOLD = "#ffd27a"
CORAL = "#e0604f"
RUST = "#9c3b36"
MOSS = "#4f7f52"
LEAF = "#8fbf6a"
PLUM = "#6b3f6e"
LILAC = "#b48fc0"
PEACH = "#f5b38a"
WHITE = "#fffaf0"
SKIN = "#f3c9a5"
SKIN_SHADE = "#d9a07e"

FONT = "M PLUS 1"


def fmt(value):
    if isinstance(value, float):
        return f"{value:.1f}".rstrip("0").rstrip(".")
    return str(value)


def attrs(**kwargs):
    parts = []
    for key, value in kwargs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{fmt(value)}"')
    return " ".join(parts)


class Svg:
    """One picture: a size, shared definitions and a list of drawn elements."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self.ids = 0
        self.defs.append(
            '<filter id="glow" x="-50%" y="-50%" width="200%" height="200%">'
            '<feGaussianBlur stdDeviation="18"/></filter>'
            '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur stdDeviation="4"/></filter>'
            '<filter id="haze" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur stdDeviation="40"/></filter>'
        )

    def new_id(self, stem):
        self.ids += 1
        return f"{stem}{self.ids}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient; stops are (offset, colour) or (offset, colour, opacity)."""
        gid = self.new_id("lg")
        body = "".join(stop(*s) for s in stops)
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{body}</linearGradient>'
        )
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.new_id("rg")
        body = "".join(stop(*s) for s in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{body}</radialGradient>')
        return f"url(#{gid})"

    def add(self, text):
        self.body.append(text)
        return self

    def rect(self, x, y, w, h, fill, rx=None, **kw):
        return self.add(f"<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, fill=fill, **kw)}/>")

    def circle(self, cx, cy, r, fill, **kw):
        return self.add(f"<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, **kw)}/>")

    def ellipse(self, cx, cy, rx, ry, fill, **kw):
        return self.add(f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)}/>")

    def poly(self, points, fill, **kw):
        pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
        return self.add(f"<polygon {attrs(points=pts, fill=fill, **kw)}/>")

    def path(self, d, fill, **kw):
        return self.add(f"<path {attrs(d=d, fill=fill, **kw)}/>")

    def line(self, x1, y1, x2, y2, stroke, width=2, **kw):
        return self.add(
            f"<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width, **kw)}/>"
        )

    def text(self, x, y, content, size, fill, weight=700, anchor="middle", family=FONT, **kw):
        shape = attrs(x=x, y=y, font_size=size, fill=fill, font_weight=weight, text_anchor=anchor, **kw)
        return self.add(
            f"<text {shape}"
            f" style=\"font-family:'{family}'\">{escape(content)}</text>"
        )

    def group(self, inner, **kw):
        return self.add(f"<g {attrs(**kw)}>{inner}</g>")

    def glow(self, cx, cy, r, colour, opacity=0.6):
        """A soft pool of light: the one way light is drawn everywhere."""
        fill = self.radial([(0, colour, opacity), (0.45, colour, opacity * 0.45), (1, colour, 0)])
        return self.circle(cx, cy, r, fill)

    def crescent(self, cx, cy, r, colour, bite=0.45):
        """A crescent moon cut by a mask, so that the sky behind shows through the bite."""
        mid = self.new_id("mask")
        self.defs.append(
            f'<mask id="{mid}"><circle cx="{cx}" cy="{cy}" r="{r}" fill="#fff"/>'
            f'<circle cx="{cx + r * bite}" cy="{cy - r * bite * 0.5}" r="{r * 0.92}" fill="#000"/></mask>'
        )
        return self.circle(cx, cy, r, colour, mask=f"url(#{mid})")

    def sub(self):
        """A scratch picture sharing this one's definitions, whose body can be wrapped in a group."""
        other = Svg(self.width, self.height)
        other.defs = self.defs
        other.ids = self.ids + 1000 * (len(self.body) + 1)
        return other

    def render(self):
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
            f'viewBox="0 0 {self.width} {self.height}"><defs>{"".join(self.defs)}</defs>'
            f'{"".join(self.body)}</svg>\n'
        )


def stop(offset, colour, opacity=1.0):
    return f'<stop offset="{offset}" stop-color="{colour}" stop-opacity="{fmt(float(opacity))}"/>'


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def star_points(cx, cy, outer, inner, count=5, turn=-90):
    points = []
    for index in range(count * 2):
        radius = outer if index % 2 == 0 else inner
        angle = math.radians(turn + index * 180 / count)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def rounded_poly(points, radius):
    """A closed path through points with rounded corners, for friendlier flat shapes."""
    count = len(points)
    d = []
    for index in range(count):
        x0, y0 = points[index - 1]
        x1, y1 = points[index]
        x2, y2 = points[(index + 1) % count]
        a = _toward(x1, y1, x0, y0, radius)
        b = _toward(x1, y1, x2, y2, radius)
        d.append(("M" if index == 0 else "L") + f"{a[0]:.1f},{a[1]:.1f}")
        d.append(f"Q{x1:.1f},{y1:.1f} {b[0]:.1f},{b[1]:.1f}")
    return "".join(d) + "Z"


def _toward(x1, y1, x2, y2, distance):
    length = math.hypot(x2 - x1, y2 - y1) or 1
    distance = min(distance, length / 2)
    return x1 + (x2 - x1) * distance / length, y1 + (y2 - y1) * distance / length


class Rng:
    """A tiny deterministic random source, so that every render gives the same picture."""

    def __init__(self, seed):
        self.state = seed * 2654435761 % 2**32 or 1

    def next(self):
        self.state ^= (self.state << 13) & 0xFFFFFFFF
        self.state ^= self.state >> 17
        self.state ^= (self.state << 5) & 0xFFFFFFFF
        return self.state / 2**32

    def uniform(self, low, high):
        return low + (high - low) * self.next()
