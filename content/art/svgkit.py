"""Small helpers for writing the game's flat SVG art: palette, colour maths,
outlined shapes, glyph letters and the level pip of the house style."""

# The palette of the built-in content.
REEDS = "#5E9E4A"
CLAY = "#C0643B"
WAX = "#F2C14E"
AMBER = "#FF9F1C"
NAVY = "#1F2A44"
TEAL = "#2A7F8F"
COPPER = "#B87333"
PARCHMENT = "#E8DCB5"
LIME = "#C6F432"
NIGHT = "#22314F"
FOG = "#9AA9B8"
GOLD = "#E2B13C"
WOOD = "#8B5A2B"
CREAM = "#FFF6E0"
FLAME = "#FFD34D"
FLAME_CORE = "#FF7B1C"
WHITE = "#FFFFFF"

DISPLAY_FONT = "Comfortaa"


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexof(r, g, b):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(c)))) for c in (r, g, b))


def darker(colour, factor=0.6):
    r, g, b = rgb(colour)
    return hexof(r * factor, g * factor, b * factor)


def lighter(colour, amount=0.4):
    r, g, b = rgb(colour)
    return hexof(r + (255 - r) * amount, g + (255 - g) * amount, b + (255 - b) * amount)


def grey_of(colour, tint=FOG, strength=0.75):
    """The colour as a grey-blue silhouette tone (keeps its lightness)."""
    r, g, b = rgb(colour)
    lum = (0.3 * r + 0.59 * g + 0.11 * b) / 255
    tr, tg, tb = rgb(tint)
    base = 0.35 + 0.45 * lum
    return hexof(*(c * base * strength + 60 * (1 - strength) for c in (tr, tg, tb)))


def svg(width, height, body, defs=""):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            % (width, height, width, height))
    if defs:
        head += "<defs>%s</defs>\n" % defs
    return head + body + "\n</svg>\n"


def attrs(fill=None, stroke=None, width=None, extra=""):
    out = []
    if fill is not None:
        out.append('fill="%s"' % fill)
    if stroke is not None:
        out.append('stroke="%s"' % stroke)
        out.append('stroke-width="%s"' % (width if width is not None else 4))
        out.append('stroke-linejoin="round" stroke-linecap="round"')
    if extra:
        out.append(extra)
    return " ".join(out)


def rect(x, y, w, h, rx=0, **kw):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, rx, attrs(**kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, attrs(**kw))


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def line(x1, y1, x2, y2, stroke, width=4):
    return ('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
            % (x1, y1, x2, y2, stroke, width))


def polygon(points, **kw):
    pts = " ".join("%g,%g" % p for p in points)
    return '<polygon points="%s" %s/>' % (pts, attrs(**kw))


def group(body, transform="", opacity=None):
    extra = ' transform="%s"' % transform if transform else ""
    if opacity is not None:
        extra += ' opacity="%g"' % opacity
    return "<g%s>%s</g>" % (extra, body)


def text(x, y, content, size, fill=WHITE, stroke=None, stroke_width=4, anchor="middle", weight="bold",
         family=DISPLAY_FONT):
    outline = ""
    if stroke:
        outline = ' stroke="%s" stroke-width="%g" stroke-linejoin="round" paint-order="stroke"' % (
            stroke, stroke_width)
    return ('<text x="%g" y="%g" font-family="%s" font-weight="%s" font-size="%g" text-anchor="%s" '
            'fill="%s"%s>%s</text>' % (x, y, family, weight, size, anchor, fill, outline, content))


def glyph(letters, colour, x=22, y=34, size=24):
    """The family's white letters, outlined in the family's dark tone."""
    return text(x, y, letters, size if len(letters) == 1 else size - 4, WHITE, darker(colour, 0.5), 5)


def pip(level, colour, cx=104, cy=104, r=15):
    """The level pip of the bottom-right corner."""
    ink = darker(colour, 0.5)
    return circle(cx, cy, r, fill=WHITE, stroke=ink, width=3) + text(cx, cy + 6.5, str(level), 18, ink)


def label(content, colour, x=64, y=118, size=19):
    """A value label (+2, +8 XP ...) along the bottom."""
    return text(x, y, content, size, WHITE, darker(colour, 0.45), 5)


def radial(id_, inner, outer, inner_opacity=1.0, outer_opacity=0.0):
    return ('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%g"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%g"/></radialGradient>'
            % (id_, inner, inner_opacity, outer, outer_opacity))


def flame(x, y, s=1.0):
    """A small candle flame standing on (x, y)."""
    d = ("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" %
         (x, y, x - 7 * s, y - 4 * s, x - 5 * s, y - 14 * s, x, y - 22 * s,
          x + 5 * s, y - 14 * s, x + 7 * s, y - 4 * s, x, y))
    core = ("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" %
            (x, y - 1 * s, x - 3.5 * s, y - 3 * s, x - 2.5 * s, y - 9 * s, x, y - 13 * s,
             x + 2.5 * s, y - 9 * s, x + 3.5 * s, y - 3 * s, x, y - 1 * s))
    return path(d, fill=FLAME, stroke=FLAME_CORE, width=2 * s) + path(core, fill=FLAME_CORE)


def drop_path(cx, cy, s):
    """An oil drop centred near (cx, cy), s its half width."""
    return ("M %g %g C %g %g %g %g %g %g A %g %g 0 1 1 %g %g C %g %g %g %g %g %g Z" %
            (cx, cy - 1.6 * s, cx + 0.2 * s, cy - 1.2 * s, cx + s, cy - 0.2 * s, cx + s, cy + 0.35 * s,
             s, s, cx - s, cy + 0.35 * s, cx - s, cy - 0.2 * s, cx - 0.2 * s, cy - 1.2 * s, cx, cy - 1.6 * s))


def star_points(cx, cy, outer, inner, n=5, rotation=-90):
    import math
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def hexagon_points(cx, cy, r):
    import math
    return [(cx + r * math.cos(math.radians(30 + 60 * i)), cy + r * math.sin(math.radians(30 + 60 * i)))
            for i in range(6)]
