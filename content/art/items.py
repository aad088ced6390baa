"""Board pictures: merge items, consumables, producers, currencies and board
overlays, each on a 128 x 128 canvas in the house style (a flat family shape
with a 4 px darker outline, the family glyph, a pictogram for the level and
the level pip)."""

from svgkit import *  # noqa: F401,F403

SIZE = 128
WICKER = "#D9B36C"
WICKER_DARK = "#A8823F"
CATTAIL = "#7A4A24"
METAL = "#4A5060"
GLASS = "#FFF3C4"


# ---------------------------------------------------------------- family shapes
def rounded_square(colour):
    return rect(8, 8, 112, 112, 24, fill=colour, stroke=darker(colour), width=4)


def disc(colour):
    return circle(64, 64, 56, fill=colour, stroke=darker(colour), width=4)


def hexagon(colour):
    return polygon(hexagon_points(64, 64, 60), fill=colour, stroke=darker(colour), width=4)


def diamond_on_navy(colour):
    return (rect(6, 6, 116, 116, 20, fill=NAVY, stroke=darker(NAVY, 0.5), width=4) +
            polygon([(64, 10), (118, 64), (64, 118), (10, 64)], fill=colour, stroke=darker(colour), width=4))


def pale_disc(colour):
    return circle(64, 64, 56, fill=lighter(colour, 0.72), stroke=darker(colour), width=4)


def pale_square(colour):
    return rect(8, 8, 112, 112, 24, fill=lighter(colour, 0.6), stroke=darker(colour), width=4)


def night_disc(_colour=None):
    return circle(64, 64, 56, fill=NIGHT, stroke=darker(LIME, 0.55), width=4)


# ---------------------------------------------------------------- reeds
def reed_stalk(x, top, bottom, ink, lean=0):
    return (path("M %g %g Q %g %g %g %g" % (x, bottom, x + lean * 0.3, (top + bottom) / 2, x + lean, top + 10),
                 fill="none", stroke=ink, width=7) +
            path("M %g %g Q %g %g %g %g" % (x, bottom, x + lean * 0.3, (top + bottom) / 2, x + lean, top + 10),
                 fill="none", stroke=lighter(REEDS, 0.55), width=3) +
            ellipse(x + lean, top + 6, 6, 14, fill=CATTAIL, stroke=ink, width=3))


def pict_reeds(level):
    ink = darker(REEDS, 0.45)
    if level == 1:
        return (path("M 64 98 Q 82 80 92 54", fill="none", stroke=ink, width=7) +
                path("M 64 98 Q 82 80 92 54", fill="none", stroke=lighter(REEDS, 0.5), width=3) +
                reed_stalk(62, 30, 100, ink))
    if level == 2:
        body = "".join(reed_stalk(64 + dx, 32 + abs(dx) // 2, 100, ink, dx * 0.6) for dx in (-14, -5, 5, 14))
        return body + rect(44, 70, 40, 10, 4, fill=WICKER, stroke=ink, width=3)
    if level == 3:
        d = "M 36 92 C 36 60 92 76 92 44 C 92 30 70 28 64 40"
        return (path(d, fill="none", stroke=ink, width=18) + path(d, fill="none", stroke=WICKER, width=11) +
                path(d, fill="none", stroke=WICKER_DARK, width=11, extra='stroke-dasharray="3 6"'))
    if level == 4:
        cells = ""
        for i in range(5):
            for j in range(5):
                cells += rect(34 + i * 12, 38 + j * 12, 12, 12, fill=WICKER if (i + j) % 2 else WICKER_DARK)
        return cells + rect(34, 38, 60, 60, 3, fill="none", stroke=ink, width=4)
    if level == 5:
        return (path("M 40 64 C 40 26 88 26 88 64", fill="none", stroke=ink, width=7) +
                polygon([(32, 62), (96, 62), (86, 102), (42, 102)], fill=WICKER, stroke=ink, width=4) +
                "".join(line(36 + k, 72 + k * 1.4 * 0, 92 - k, 72, WICKER_DARK, 3) for k in (0,)) +
                line(36, 76, 92, 76, WICKER_DARK, 3) + line(38, 88, 90, 88, WICKER_DARK, 3))
    if level == 6:
        return (path("M 38 50 Q 64 18 90 50", fill="none", stroke=ink, width=5) +
                rect(34, 54, 60, 46, 6, fill=WICKER, stroke=ink, width=4) +
                rect(30, 46, 68, 14, 5, fill=WICKER_DARK, stroke=ink, width=4) +
                line(38, 72, 90, 72, WICKER_DARK, 3) + line(38, 86, 90, 86, WICKER_DARK, 3) +
                polygon([(92, 50), (104, 40), (104, 60)], fill="#9FC4D8", stroke=ink, width=3) +
                rect(58, 56, 12, 10, 2, fill=METAL))
    if level == 7:
        return (path("M 32 96 Q 64 110 98 92", fill="none", stroke=ink, width=7) +
                rect(40, 28, 16, 50, 4, fill=WICKER, stroke=ink, width=4) +
                rect(40, 66, 46, 12, 4, fill=WICKER, stroke=ink, width=4) +
                line(46, 78, 44, 98, ink, 6) + line(82, 78, 84, 96, ink, 6) +
                line(44, 40, 52, 40, WICKER_DARK, 3) + line(44, 52, 52, 52, WICKER_DARK, 3))
    return (line(84, 34, 100, 84, ink, 6) + ellipse(100, 86, 6, 12, fill=WICKER_DARK, stroke=ink, width=3) +
            path("M 26 64 Q 64 116 102 64 Z", fill=WICKER, stroke=ink, width=4) +
            ellipse(64, 64, 38, 9, fill=WICKER_DARK, stroke=ink, width=4) +
            line(44, 80, 84, 80, WICKER_DARK, 3))


# ---------------------------------------------------------------- clay
POT = "#E9A57A"
POT_DARK = "#9E4A26"


def pict_clay(level):
    ink = darker(CLAY, 0.4)
    if level == 1:
        return (path("M 40 80 C 30 60 52 44 64 52 C 76 40 98 54 90 72 C 96 90 70 98 60 92 C 48 98 40 92 40 80 Z",
                     fill="#7B4A2E", stroke=ink, width=4) + ellipse(58, 64, 7, 4, fill="#A8734F"))
    if level == 2:
        return (circle(64, 68, 26, fill=POT, stroke=ink, width=4) +
                ellipse(55, 58, 8, 5, fill=WHITE, extra='opacity="0.6"'))
    if level == 3:
        return (path("M 90 62 C 106 62 106 84 88 84", fill="none", stroke=ink, width=6) +
                polygon([(44, 54), (90, 54), (84, 94), (50, 94)], fill=POT, stroke=ink, width=4) +
                ellipse(67, 54, 23, 5, fill=POT_DARK, stroke=ink, width=3))
    if level == 4:
        return (path("M 26 60 A 38 32 0 0 0 102 60 Z", fill=POT, stroke=ink, width=4) +
                ellipse(64, 60, 38, 8, fill=POT_DARK, stroke=ink, width=4) +
                line(36, 74, 92, 74, POT_DARK, 3))
    if level == 5:
        return (path("M 82 50 C 104 50 104 84 84 86", fill="none", stroke=ink, width=6) +
                path("M 52 34 L 76 34 L 74 46 C 92 56 92 98 76 102 L 52 102 C 36 98 36 56 54 46 Z",
                     fill=POT, stroke=ink, width=4) +
                polygon([(52, 34), (40, 28), (54, 40)], fill=POT, stroke=ink, width=3))
    if level == 6:
        vase = "M 52 28 L 76 28 L 72 42 C 96 56 94 96 76 104 L 52 104 C 34 96 32 56 56 42 Z"
        return (path(vase, fill=POT, stroke=ink, width=4) + rect(41, 62, 46, 18, fill=NAVY) +
                path("M 50 76 L 58 66 L 66 72 L 74 64 M 74 64 L 78 60", fill="none", stroke=WHITE, width=3) +
                path(vase, fill="none", stroke=ink, width=4))
    return (path("M 44 44 C 28 44 28 64 42 66 M 84 44 C 100 44 100 64 86 66", fill="none", stroke=ink, width=6) +
            path("M 50 26 L 78 26 L 76 36 C 96 46 96 92 80 106 L 48 106 C 32 92 32 46 52 36 Z",
                 fill=POT, stroke=ink, width=4) +
            rect(56, 16, 16, 10, 4, fill=POT_DARK, stroke=ink, width=3) +
            line(40, 72, 88, 72, POT_DARK, 4) + line(42, 86, 86, 86, POT_DARK, 3))


# ---------------------------------------------------------------- wax
WAXLIGHT = "#FFF1C9"


def candle(x, top, width, bottom, ink):
    return (rect(x - width / 2, top, width, bottom - top, 3, fill=WAXLIGHT, stroke=ink, width=3) +
            line(x, top, x, top - 4, ink, 2) + flame(x, top - 3, 0.9 if width < 14 else 1.1))


def pict_wax(level):
    ink = darker(WAX, 0.45)
    if level == 1:
        return (polygon([(48, 70), (62, 50), (84, 58), (80, 82), (58, 86)], fill=WAXLIGHT, stroke=ink, width=4) +
                line(60, 64, 72, 70, "#E8D08A", 3))
    if level == 2:
        return (polygon([(34, 56), (64, 44), (94, 56), (64, 68)], fill=WAXLIGHT, stroke=ink, width=4) +
                polygon([(34, 56), (64, 68), (64, 98), (34, 86)], fill="#F6DE92", stroke=ink, width=4) +
                polygon([(64, 68), (94, 56), (94, 86), (64, 98)], fill="#E5C46A", stroke=ink, width=4))
    if level == 3:
        return candle(64, 44, 10, 102, ink) + ellipse(64, 102, 16, 4, fill=ink)
    if level == 4:
        return (candle(64, 54, 28, 100, ink) + path("M 54 54 L 54 64 A 3 3 0 0 0 58 64 L 58 54", fill=WAXLIGHT) +
                rect(40, 98, 48, 6, 3, fill=METAL))
    if level == 5:
        return (ellipse(64, 100, 36, 7, fill=METAL, stroke=ink, width=3) +
                candle(52, 50, 18, 98, ink) + candle(78, 62, 18, 98, ink))
    if level == 6:
        return (path("M 36 66 Q 36 86 64 86 Q 92 86 92 66", fill="none", stroke=METAL, width=6) +
                line(64, 66, 64, 100, METAL, 6) + rect(48, 98, 32, 7, 3, fill=METAL) +
                candle(36, 46, 12, 66, ink) + candle(64, 40, 12, 66, ink) + candle(92, 46, 12, 66, ink))
    return (line(64, 14, 64, 40, METAL, 4) + ellipse(64, 76, 40, 12, fill="none", stroke=METAL, width=7) +
            "".join(candle(64 + dx, 58 + dy, 9, 76 + dy, ink) for dx, dy in
                    ((-38, 0), (-20, 8), (0, 11), (20, 8), (38, 0))) +
            path("M 28 76 Q 64 52 100 76", fill="none", stroke=METAL, width=3))


# ---------------------------------------------------------------- lanterns
def glow(cx, cy, r):
    return circle(cx, cy, r, fill=FLAME, extra='opacity="0.35"')


def pict_lanterns(level):
    ink = darker(AMBER, 0.35)
    if level == 1:
        return (glow(64, 72, 24) + rect(46, 48, 36, 46, 8, fill=GLASS, stroke=ink, width=4) +
                rect(44, 42, 40, 10, 3, fill=METAL, stroke=ink, width=3) + flame(64, 86, 1.0))
    if level == 2:
        return (line(64, 26, 64, 38, ink, 3) + rect(54, 34, 20, 7, 2, fill=METAL) +
                ellipse(64, 66, 26, 27, fill="#E4572E", stroke=ink, width=4) +
                path("M 52 42 Q 42 66 52 90 M 76 42 Q 86 66 76 90 M 64 39 L 64 93", fill="none",
                     stroke=darker("#E4572E", 0.6), width=3) +
                rect(54, 90, 20, 7, 2, fill=METAL))
    if level == 3:
        return (circle(64, 30, 6, fill="none", stroke=METAL, width=3) +
                polygon([(46, 46), (64, 34), (82, 46)], fill=METAL, stroke=ink, width=3) +
                rect(48, 46, 32, 42, 2, fill=GLASS, stroke=METAL, width=5) + line(64, 46, 64, 88, METAL, 3) +
                flame(64, 80, 0.8) + rect(44, 88, 40, 8, 2, fill=METAL, stroke=ink, width=3))
    if level == 4:
        return (path("M 44 52 Q 44 26 64 26 Q 84 26 84 52", fill="none", stroke=METAL, width=4) +
                rect(50, 38, 28, 8, 3, fill="#B0362B", stroke=ink, width=3) +
                ellipse(64, 66, 16, 20, fill=GLASS, stroke=ink, width=4) + flame(64, 78, 0.9) +
                line(48, 48, 48, 86, METAL, 4) + line(80, 48, 80, 86, METAL, 4) +
                rect(44, 84, 40, 12, 4, fill="#B0362B", stroke=ink, width=3))
    if level == 5:
        return (glow(64, 44, 22) + rect(60, 56, 8, 48, 2, fill=METAL, stroke=ink, width=2) +
                rect(52, 100, 24, 6, 2, fill=METAL) +
                polygon([(50, 34), (64, 24), (78, 34)], fill=METAL, stroke=ink, width=3) +
                rect(52, 34, 24, 22, 3, fill=GLASS, stroke=METAL, width=4) + flame(64, 52, 0.7))
    rays = "".join(line(64 + dx * 0.35, 34 + dy * 0.35, 64 + dx, 34 + dy, FLAME, 4)
                   for dx, dy in ((-30, -8), (30, -8), (-26, 10), (26, 10), (0, -26)))
    return (rays + polygon([(52, 46), (76, 46), (84, 104), (44, 104)], fill=WHITE, stroke=ink, width=4) +
            polygon([(50, 62), (78, 62), (80, 76), (48, 76)], fill="#C8372D") +
            polygon([(46, 88), (82, 88), (84, 104), (44, 104)], fill="#C8372D", stroke=ink, width=3) +
            rect(52, 30, 24, 16, 3, fill=FLAME, stroke=ink, width=3) +
            polygon([(50, 30), (64, 20), (78, 30)], fill=METAL, stroke=ink, width=3))


# ---------------------------------------------------------------- consumables
def pict_oil(level):
    s = (18, 24, 30, 37)[level - 1]
    ink = darker(TEAL, 0.5)
    cy = 62 + (4 - level) * 3
    return (path(drop_path(64, cy, s), fill=TEAL, stroke=ink, width=4) +
            ellipse(64 - s * 0.4, cy + s * 0.1, s * 0.18, s * 0.32, fill=WHITE, extra='opacity="0.55"'))


def bag(cx, cy, s, clasp, ink):
    body = ("M %g %g C %g %g %g %g %g %g L %g %g C %g %g %g %g %g %g Z" %
            (cx - 0.45 * s, cy - 0.6 * s, cx - 1.3 * s, cy - 0.1 * s, cx - 1.1 * s, cy + s, cx, cy + s,
             cx, cy + s, cx + 1.1 * s, cy + s, cx + 1.3 * s, cy - 0.1 * s, cx + 0.45 * s, cy - 0.6 * s))
    out = (path(body, fill="#C98A4B", stroke=ink, width=4) +
           path("M %g %g L %g %g L %g %g L %g %g Z" % (cx - 0.45 * s, cy - 0.6 * s, cx - 0.7 * s, cy - 1.05 * s,
                                                      cx + 0.7 * s, cy - 1.05 * s, cx + 0.45 * s, cy - 0.6 * s),
                fill="#C98A4B", stroke=ink, width=4) +
           line(cx - 0.5 * s, cy - 0.6 * s, cx + 0.5 * s, cy - 0.6 * s, "#7A4A24", 5))
    if clasp:
        out += rect(cx - 0.45 * s, cy - 0.12 * s, 0.9 * s, 0.3 * s, 3, fill=GOLD, stroke=ink, width=3)
    out += circle(cx, cy + 0.45 * s, 0.28 * s, fill=GOLD, stroke=ink, width=2)
    return out


def pict_coins(level):
    ink = darker(COPPER, 0.45)
    if level == 1:
        return (circle(64, 58, 34, fill=COPPER, stroke=ink, width=4) +
                circle(64, 58, 25, fill="none", stroke=lighter(COPPER, 0.35), width=3) +
                text(64, 70, "c", 36, lighter(COPPER, 0.7), ink, 3))
    if level == 2:
        return bag(64, 60, 30, False, ink)
    return bag(64, 58, 38, True, ink)


PAPER = "#FBF3DC"


def pict_notes(level):
    ink = "#6B5A3A"
    if level == 1:
        return group(polygon([(38, 48), (90, 42), (94, 80), (42, 88)], fill=PAPER, stroke=ink, width=4) +
                     path("M 48 60 q 6 -6 12 0 t 12 0 t 12 0 M 50 72 q 6 -6 12 0 t 12 0", fill="none",
                          stroke="#3F5A8A", width=3))
    if level == 2:
        lines_ = "".join(line(46, y, 82, y, "#8FA3C4", 3) for y in (52, 62, 72, 82))
        return (path("M 40 30 L 78 30 L 90 42 L 90 98 L 40 98 Z", fill=PAPER, stroke=ink, width=4) +
                path("M 78 30 L 78 42 L 90 42", fill="none", stroke=ink, width=3) + lines_ +
                line(50, 44, 50, 90, "#D9756B", 2))
    return (rect(36, 30, 56, 70, 6, fill="#7B3F2A", stroke=ink, width=4) +
            rect(86, 34, 8, 62, 2, fill=PAPER, stroke=ink, width=2) +
            rect(36, 58, 60, 10, 2, fill="#4A2A1C") + circle(64, 46, 8, fill=FLAME, stroke=ink, width=2))


def firefly(cx, cy, r=5):
    return circle(cx, cy, r * 2.2, fill=LIME, extra='opacity="0.3"') + circle(cx, cy, r, fill=LIME)


def pict_fireflies(level):
    ink = darker(LIME, 0.45)
    if level == 1:
        return firefly(64, 62, 9)
    if level == 2:
        return firefly(48, 70, 6) + firefly(76, 54, 7) + firefly(74, 82, 5)
    if level == 3:
        return (rect(44, 44, 40, 50, 9, fill="#3A5078", stroke=ink, width=4) +
                rect(42, 36, 44, 10, 3, fill=WOOD, stroke=ink, width=3) +
                firefly(56, 64, 4) + firefly(72, 58, 4) + firefly(64, 80, 4))
    if level == 4:
        return (circle(64, 30, 5, fill="none", stroke=METAL, width=3) +
                polygon([(46, 44), (64, 34), (82, 44)], fill=METAL, stroke=ink, width=3) +
                rect(48, 44, 32, 44, 3, fill="#3A5078", stroke=METAL, width=5) +
                firefly(58, 58, 3.5) + firefly(70, 66, 3.5) + firefly(60, 76, 3.5) + firefly(72, 80, 3) +
                rect(44, 88, 40, 8, 2, fill=METAL, stroke=ink, width=3))
    return (circle(64, 58, 30, fill="#3A5078", stroke=ink, width=4) +
            ellipse(52, 46, 8, 5, fill=WHITE, extra='opacity="0.35"') +
            "".join(firefly(64 + dx, 58 + dy, 3.5) for dx, dy in ((-12, 4), (10, -10), (8, 12), (-4, -14), (16, 2))) +
            polygon([(50, 88), (78, 88), (84, 100), (44, 100)], fill=WOOD, stroke=ink, width=3))


def crate():
    ink = darker(WOOD, 0.5)
    return (rect(18, 22, 92, 88, 6, fill="#B07A45", stroke=ink, width=4) +
            line(18, 44, 110, 44, ink, 3) + line(18, 88, 110, 88, ink, 3) +
            line(24, 28, 104, 104, "#8B5A2B", 7) +
            text(64, 82, "?", 50, WHITE, ink, 6))


# ---------------------------------------------------------------- items and their families
FAMILIES = {
    # family: (assets in level order, base shape, colour, glyph, pictogram, labels)
    "reeds": (["ReedStalk", "ReedBundle", "ReedTwine", "WovenMat", "ReedBasket", "FishingCreel",
               "RockingChair", "ReedCoracle"], rounded_square, REEDS, "R", pict_reeds, None),
    "clay": (["MudDab", "ClayBall", "LittleCup", "ClayBowl", "WaterJug", "PaintedVase", "GrandUrn"],
             disc, CLAY, "C", pict_clay, None),
    "wax": (["WaxFlake", "WaxBlock", "Taper", "Candle", "TwinCandles", "Candelabra", "Chandelier"],
            hexagon, WAX, "W", pict_wax, None),
    "lanterns": (["GlowJar", "PaperLantern", "TinLantern", "StormLantern", "HarbourLamp", "Beacon"],
                 diamond_on_navy, AMBER, "L", pict_lanterns, None),
    "oil": (["OilDrop", "OilVial", "OilFlask", "OilJug"], pale_disc, TEAL, "O", pict_oil,
            ["+2", "+5", "+12", "+30"]),
    "coins": (["CopperPenny", "CoinPouch", "CoinPurse"], pale_square, COPPER, None, pict_coins,
              ["+3", "+8", "+20"]),
    "notes": (["ScribbledNote", "LogbookPage", "WardensJournal"], pale_square, "#B89A5E", None, pict_notes,
              ["+3 XP", "+8 XP", "+20 XP"]),
    "fireflies": (["SingleFirefly", "FireflyCluster", "FireflyJar", "FireflyLantern", "FireflyGlobe"],
                  night_disc, LIME, None, pict_fireflies, ["1", "3", "7", "16", "35"]),
}


def item_svg(family, level):
    assets, shape, colour, letters, pictogram, labels = FAMILIES[family]
    body = shape(colour) if shape else ""
    if family == "lanterns":
        body += group(pictogram(level), "translate(64 66) scale(0.86) translate(-64 -66)")
    else:
        body += pictogram(level)
    if letters:
        body += glyph(letters, colour if family != "lanterns" else NAVY)
    if labels:
        body += label(labels[level - 1], colour, 52 if family != "notes" else 56, 116 if shape is night_disc else 111)
    pip_colour = NAVY if family in ("lanterns", "fireflies") else colour
    body += pip(level, pip_colour)
    return svg(SIZE, SIZE, body)


def items():
    out = {}
    for family, (assets, *_rest) in FAMILIES.items():
        for index, asset in enumerate(assets):
            out["Sprites/Items/" + asset] = item_svg(family, index + 1)
    out["Sprites/Items/SupplyCrate"] = svg(SIZE, SIZE, crate())
    out["Sprites/Items/MorningParcel"] = svg(SIZE, SIZE, parcel())
    return out


def parcel():
    ink = darker("#9C6B3E", 0.5)
    sun = circle(64, 64, 11, fill=FLAME, stroke=ink, width=3) + "".join(
        line(64 + dx * 0.6, 64 + dy * 0.6, 64 + dx, 64 + dy, FLAME_CORE, 4)
        for dx, dy in ((0, -24), (0, 24), (-24, 0), (24, 0), (17, 17), (-17, 17), (17, -17), (-17, -17)))
    return (rect(16, 20, 96, 92, 8, fill="#9C6B3E", stroke=ink, width=4) +
            rect(58, 20, 12, 92, fill=WICKER) + rect(16, 60, 96, 12, fill=WICKER) +
            path("M 64 20 C 44 2 36 22 60 22 M 64 20 C 84 2 92 22 68 22", fill="none", stroke=WICKER_DARK, width=5) +
            circle(64, 66, 26, fill="#9C6B3E") + sun)


# ---------------------------------------------------------------- producers
ROMAN = ["I", "II", "III"]


def producer_frame(colour, letters, numeral, body):
    ink = darker(colour, 0.45)
    out = rect(5, 5, 118, 118, 26, fill=colour, stroke=GOLD, width=9) + body
    out += text(24, 34, letters, 24 if len(letters) == 1 else 20, WHITE, ink, 5)
    if numeral:
        out += rect(84, 96, 34, 24, 8, fill=GOLD, stroke=darker(GOLD, 0.55), width=3)
        out += text(101, 114, numeral, 17, darker(GOLD, 0.35))
    return svg(SIZE, SIZE, out)


def reed_bed(level):
    ink = darker(REEDS, 0.4)
    stalks = {1: (-12, 0, 12), 2: (-20, -8, 4, 16), 3: (-26, -16, -6, 4, 14, 24)}[level]
    body = "".join(reed_stalk(64 + dx, 30 + abs(dx) // 3, 96, ink, dx * 0.4) for dx in stalks)
    return ellipse(64, 98, 44, 12, fill="#3F6B30", stroke=ink, width=4) + body


def clay_bank(level):
    ink = darker(CLAY, 0.4)
    layers = ""
    for k in range(level + 1):
        y = 96 - k * 13
        w = 48 - k * 9
        layers += ellipse(64, y, w, 14, fill=("#7B4A2E", "#9A5D38", "#B8744A", "#D08C5E")[k], stroke=ink, width=3)
    puddle = ellipse(40, 104, 14, 5, fill="#6FA3B8", stroke=ink, width=2)
    tool = ""
    if level == 3:
        tool = line(90, 40, 84, 84, WOOD, 5) + path("M 80 84 L 90 84 L 88 98 L 80 96 Z", fill=METAL)
    return layers + puddle + tool


def beehive(level):
    ink = darker(WAX, 0.4)
    bands = ""
    rows = 4 if level == 1 else 5
    for k in range(rows):
        y = 96 - k * 12
        w = 40 - k * (26 / rows) * 1.2
        bands += rect(64 - w, y - 12, 2 * w, 14, 7, fill=("#D9A63A", "#E8B94A")[k % 2], stroke=ink, width=3)
    bands += ellipse(64, 96 - rows * 12 + 4, 12, 6, fill="#D9A63A", stroke=ink, width=3)
    bands += path("M 56 98 L 56 90 A 8 8 0 0 1 72 90 L 72 98 Z", fill="#3A2A14")
    bees = "".join(ellipse(x, y, 4, 3, fill=NAVY) + ellipse(x, y - 3, 3, 2, fill=WHITE, extra='opacity="0.8"')
                   for x, y in ((96, 44), (30, 60), (100, 76))[:1 + level])
    return ellipse(64, 104, 44, 6, fill=darker(WAX, 0.7)) + bands + bees


def workbench():
    ink = darker(WOOD, 0.45)
    return (rect(24, 64, 80, 12, 3, fill="#C08A4E", stroke=ink, width=4) +
            line(32, 76, 32, 104, ink, 7) + line(96, 76, 96, 104, ink, 7) + line(32, 94, 96, 94, ink, 4) +
            line(44, 58, 74, 40, "#D9B36C", 6) + rect(68, 30, 22, 12, 3, fill=METAL, stroke=ink, width=3,
                                                     extra='transform="rotate(-30 79 36)"') +
            rect(82, 46, 14, 18, 3, fill=GLASS, stroke=ink, width=3) + flame(89, 60, 0.45))


def glowmoss():
    ink = darker(LIME, 0.4)
    return (path("M 22 100 C 24 68 48 54 64 58 C 82 52 106 70 106 100 Z", fill="#3E6B3A", stroke=ink, width=4) +
            path("M 38 84 C 44 74 56 72 60 80 M 70 76 C 78 68 90 74 92 84", fill="none", stroke="#5E9E4A", width=4) +
            "".join(firefly(x, y, 3.5) for x, y in ((40, 50), (86, 46), (64, 38), (52, 72), (80, 70))))


def producers():
    out = {}
    for level in (1, 2, 3):
        out["Sprites/Producers/ReedBed%d" % level] = producer_frame(REEDS, "R", ROMAN[level - 1], reed_bed(level))
        out["Sprites/Producers/ClayBank%d" % level] = producer_frame(CLAY, "C", ROMAN[level - 1], clay_bank(level))
    for level in (1, 2):
        out["Sprites/Producers/Beehive%d" % level] = producer_frame(WAX, "B", ROMAN[level - 1], beehive(level))
    out["Sprites/Producers/LampWorkbench"] = producer_frame(WOOD, "WB", None, workbench())
    out["Sprites/Producers/GlowmossPatch"] = producer_frame(NIGHT, "G", None, glowmoss())
    return out


# ---------------------------------------------------------------- currencies
def currencies():
    out = {}
    ink = darker(COPPER, 0.45)
    out["Sprites/Currency/Coins"] = svg(SIZE, SIZE, circle(64, 64, 52, fill=COPPER, stroke=ink, width=6) +
                                        circle(64, 64, 40, fill="none", stroke=lighter(COPPER, 0.35), width=4) +
                                        text(64, 82, "c", 60, lighter(COPPER, 0.75), ink, 5))
    out["Sprites/Currency/Stars"] = svg(SIZE, SIZE, polygon(star_points(64, 68, 58, 25), fill="#FFC93C",
                                                            stroke="#B8860B", width=6) +
                                        polygon(star_points(58, 58, 14, 6), fill=WHITE, extra='opacity="0.5"'))
    out["Sprites/Currency/LampOil"] = svg(SIZE, SIZE, path(drop_path(64, 66, 40), fill=TEAL,
                                                           stroke=darker(TEAL, 0.5), width=6) +
                                          ellipse(48, 72, 7, 13, fill=WHITE, extra='opacity="0.5"'))

    def pearl(extra=""):
        defs = radial("sheen", "#FFFFFF", "#9EC9F0", 1, 1)
        body = (circle(64, 64, 50, fill="url(#sheen)", stroke="#6C8FB8", width=6) +
                ellipse(48, 46, 14, 9, fill=WHITE, extra='opacity="0.9"') +
                path("M 30 78 Q 64 110 98 78", fill="none", stroke="#7FB0E0", width=5, extra='opacity="0.6"') + extra)
        return svg(SIZE, SIZE, body, defs)

    out["Sprites/Currency/Moonpearls"] = pearl()
    out["Sprites/Currency/MoonpearlsBought"] = pearl(circle(98, 98, 22, fill="#3FA34D", stroke="#1F5A27", width=4) +
                                                     text(98, 108, "+", 32, WHITE))
    out["Sprites/Currency/Fireflies"] = svg(SIZE, SIZE, circle(64, 64, 54, fill=NIGHT) +
                                            circle(64, 64, 44, fill="none", stroke=LIME, width=5,
                                                   extra='opacity="0.45"') +
                                            circle(64, 64, 34, fill=LIME, extra='opacity="0.25"') +
                                            circle(64, 64, 20, fill=LIME, stroke=darker(LIME, 0.5), width=4))
    shield = "M 64 8 L 112 24 L 108 70 C 104 96 84 112 64 120 C 44 112 24 96 20 70 L 16 24 Z"
    out["Sprites/Currency/WardenLevel"] = svg(SIZE, SIZE, path(shield, fill="#3D6FD1", stroke="#1D3A7A", width=6) +
                                              text(64, 80, "XP", 38, WHITE, "#1D3A7A", 5))
    return out


# ---------------------------------------------------------------- board overlays and markers
def board():
    out = {}
    strands = ""
    for k, (x1, y1, x2, y2) in enumerate(((10, 30, 118, 96), (14, 100, 112, 20), (30, 8, 100, 122),
                                          (6, 64, 122, 58), (90, 6, 40, 124), (20, 14, 118, 116))):
        colour = ("#6B7F2E", "#7A5A2E", "#5E8A3A")[k % 3]
        strands += path("M %g %g Q %g %g %g %g" % (x1, y1, 64 + (k - 3) * 6, 64 - (k - 2) * 8, x2, y2),
                        fill="none", stroke=darker(colour, 0.55), width=10)
        strands += path("M %g %g Q %g %g %g %g" % (x1, y1, 64 + (k - 3) * 6, 64 - (k - 2) * 8, x2, y2),
                        fill="none", stroke=colour, width=6)
    out["Sprites/Board/Tangle"] = svg(SIZE, SIZE, rect(4, 4, 120, 120, 18, fill="#2F3A22", extra='opacity="0.45"') +
                                      strands)
    cloud = ("M 18 92 C 2 90 4 62 24 62 C 22 38 50 30 60 44 C 68 22 104 26 102 52 C 124 52 126 88 106 92 Z")
    out["Sprites/Board/MarshFog"] = svg(SIZE, SIZE, rect(0, 0, 128, 128, 20, fill=FOG, extra='opacity="0.55"') +
                                        path(cloud, fill=lighter(FOG, 0.35), extra='opacity="0.9"') +
                                        path("M 20 104 Q 64 94 108 106", fill="none", stroke=lighter(FOG, 0.5),
                                             width=8, extra='opacity="0.8"') +
                                        path("M 30 30 Q 64 20 96 32", fill="none", stroke=lighter(FOG, 0.5),
                                             width=6, extra='opacity="0.6"'))
    ink = darker(WOOD, 0.45)
    out["Sprites/Board/StorageChest"] = svg(SIZE, SIZE, path("M 16 52 Q 16 22 64 22 Q 112 22 112 52 Z",
                                                             fill="#A8733F", stroke=ink, width=4) +
                                            rect(16, 52, 96, 56, 6, fill="#8B5A2B", stroke=ink, width=4) +
                                            rect(16, 48, 96, 8, fill=GOLD) + line(40, 24, 40, 108, GOLD, 5) +
                                            line(88, 24, 88, 108, GOLD, 5) +
                                            rect(54, 50, 20, 20, 4, fill=GOLD, stroke=ink, width=3) +
                                            text(64, 98, "S", 26, WHITE, ink, 5))
    out["Sprites/Board/SlotHighlight"] = svg(SIZE, SIZE, rect(6, 6, 116, 116, 22, fill="none", stroke="#FFE24A",
                                                              width=10) +
                                             rect(14, 14, 100, 100, 16, fill="none", stroke="#FFF3A0", width=3,
                                                  extra='opacity="0.7"'))
    out["Sprites/Board/OrderTick"] = svg(SIZE, SIZE, circle(64, 64, 54, fill="#3FA34D", stroke="#1F5A27", width=6) +
                                         path("M 36 66 L 56 86 L 94 44", fill="none", stroke=WHITE, width=14))
    out["Sprites/Board/TimerFill"] = svg(SIZE, SIZE, circle(64, 64, 50, fill="none", stroke=TEAL, width=20) +
                                         circle(64, 64, 61, fill="none", stroke=darker(TEAL, 0.6), width=3) +
                                         circle(64, 64, 39, fill="none", stroke=darker(TEAL, 0.6), width=3))
    return out
