"""Customers' round portraits (128 x 128) and the dialogue speakers' half-body
poses (256 x 320): flat figures with initials, the mood shown by mouth,
eyebrows or a raised arm."""

from svgkit import *  # noqa: F401,F403

SKIN = "#F1C7A0"
INK = "#2B2430"


def eyes(cx, cy, gap, mood, r=4.5):
    if mood in ("proud",):
        return path("M %g %g q 5 -5 10 0 M %g %g q 5 -5 10 0" % (cx - gap - 5, cy, cx + gap - 5, cy),
                    fill="none", stroke=INK, width=3)
    return circle(cx - gap, cy, r, fill=INK) + circle(cx + gap, cy, r, fill=INK) + \
        circle(cx - gap + 1.5, cy - 1.5, 1.4, fill=WHITE) + circle(cx + gap + 1.5, cy - 1.5, 1.4, fill=WHITE)


def brows(cx, cy, gap, mood):
    if mood == "worried":
        return (line(cx - gap - 6, cy - 2, cx - gap + 5, cy - 6, INK, 3) +
                line(cx + gap - 5, cy - 6, cx + gap + 6, cy - 2, INK, 3))
    if mood in ("happy", "excited", "proud"):
        return (path("M %g %g q 6 -5 12 0" % (cx - gap - 6, cy - 3), fill="none", stroke=INK, width=3) +
                path("M %g %g q 6 -5 12 0" % (cx + gap - 6, cy - 3), fill="none", stroke=INK, width=3))
    return line(cx - gap - 5, cy - 4, cx - gap + 5, cy - 4, INK, 3) + line(cx + gap - 5, cy - 4, cx + gap + 5,
                                                                            cy - 4, INK, 3)


def mouth(cx, cy, mood, w=10):
    if mood in ("happy", "proud", "pointing"):
        return path("M %g %g Q %g %g %g %g" % (cx - w, cy - 2, cx, cy + w * 0.9, cx + w, cy - 2), fill="none",
                    stroke=INK, width=3.5)
    if mood == "worried":
        return path("M %g %g Q %g %g %g %g" % (cx - w * 0.8, cy + 4, cx, cy - 4, cx + w * 0.8, cy + 4),
                    fill="none", stroke=INK, width=3.5)
    if mood == "excited":
        return ellipse(cx, cy + 2, w * 0.6, w * 0.7, fill="#8C2F39", stroke=INK, width=3)
    return line(cx - w * 0.6, cy, cx + w * 0.6, cy, INK, 3.5)


def face_features(cx, cy, mood, gap=12, mouth_drop=18):
    return brows(cx, cy - 8, gap, mood) + eyes(cx, cy, gap, mood) + mouth(cx, cy + mouth_drop, mood)


# Each head is drawn around (64, 58) in a 128 box.
def head_pim(mood):
    fur = "#8B5E3C"
    return (circle(38, 32, 9, fill=fur, stroke=darker(fur), width=3) +
            circle(90, 32, 9, fill=fur, stroke=darker(fur), width=3) +
            ellipse(64, 58, 32, 30, fill=fur, stroke=darker(fur), width=4) +
            ellipse(64, 72, 18, 12, fill="#E2C29A") + ellipse(64, 64, 6, 4, fill=INK) +
            line(46, 70, 30, 66, darker(fur), 2) + line(82, 70, 98, 66, darker(fur), 2) +
            brows(64, 46, 12, mood) + eyes(64, 50, 12, mood) + mouth(64, 76, mood, 7))


def human(mood, hair, hair_shape="", extra="", skin=SKIN):
    return (hair_shape + ellipse(64, 60, 28, 31, fill=skin, stroke=darker(skin, 0.7), width=3) +
            path("M 36 52 Q 38 26 64 26 Q 90 26 92 52 Q 80 38 64 40 Q 48 38 36 52 Z", fill=hair,
                 stroke=darker(hair, 0.7), width=3) +
            face_features(64, 60, mood) + extra)


def head_nell(mood):
    hair = "#3A2A20"
    return human(mood, hair, circle(64, 24, 12, fill=hair, stroke=darker(hair, 0.7), width=3),
                 rect(38, 36, 52, 6, 3, fill="#B39DDB"))


def head_granny(mood):
    hair = "#E8E4DC"
    glasses = (circle(52, 60, 9, fill="none", stroke=INK, width=2.5) + circle(76, 60, 9, fill="none", stroke=INK,
                                                                           width=2.5) +
               line(61, 60, 67, 60, INK, 2.5))
    return human(mood, hair, circle(64, 24, 14, fill=hair, stroke="#B8B2A6", width=3), glasses)


def head_wren(mood):
    hat = "#F6E7B0"
    return (human(mood, "#A0522D") + ellipse(64, 34, 46, 8, fill=hat, stroke=darker(hat, 0.6), width=3) +
            path("M 42 34 Q 44 10 64 10 Q 84 10 86 34 Z", fill=hat, stroke=darker(hat, 0.6), width=3) +
            path("M 22 36 L 26 80 M 106 36 L 102 80", fill="none", stroke="#9AA0A6", width=2))


def head_tobias(mood):
    return (human(mood, "#5B4636") + rect(40, 34, 48, 10, 4, fill="#6B6F78") +
            circle(52, 38, 8, fill="#9FD3E6", stroke=INK, width=3) + circle(76, 38, 8, fill="#9FD3E6", stroke=INK,
                                                                          width=3) +
            path("M 42 74 Q 64 98 86 74", fill="none", stroke="#5B4636", width=4, extra='stroke-dasharray="2 4"'))


def head_bram(mood):
    skin = "#7FB046"
    return (ellipse(64, 64, 38, 28, fill=skin, stroke=darker(skin, 0.55), width=4) +
            circle(46, 40, 11, fill=skin, stroke=darker(skin, 0.55), width=3) +
            circle(82, 40, 11, fill=skin, stroke=darker(skin, 0.55), width=3) +
            eyes(64, 40, 18, mood, 5) + mouth(64, 72, mood, 20) +
            rect(48, 6, 32, 22, 3, fill=INK) + rect(40, 26, 48, 5, 2, fill=INK) +
            circle(52, 70, 2, fill=darker(skin, 0.5)) + circle(76, 70, 2, fill=darker(skin, 0.5)))


def head_ilse(mood):
    feather = "#DDE3EA"
    return (path("M 40 40 Q 50 22 72 28", fill="none", stroke=INK, width=4) +
            ellipse(62, 60, 26, 28, fill=feather, stroke="#8A96A6", width=3) +
            polygon([(82, 56), (122, 64), (82, 70)], fill="#E8B33A", stroke="#9C7414", width=3) +
            eyes(66, 52, 9, mood, 4) + brows(66, 44, 9, mood) +
            rect(40, 30, 44, 10, 3, fill=NAVY) + ellipse(62, 30, 18, 6, fill=NAVY) + circle(62, 30, 3, fill=GOLD))


def head_moss(mood):
    hair = "#6B3E26"
    pig = circle(32, 58, 9, fill=hair) + circle(96, 58, 9, fill=hair)
    freckles = "".join(circle(x, 72, 1.6, fill="#C07A5A") for x in (48, 52, 76, 80))
    return human(mood, hair, pig, freckles)


def head_odile(mood):
    hair = "#C9CED6"
    return human(mood, hair, ellipse(64, 26, 20, 10, fill=hair, stroke="#9AA2AE", width=3),
                 circle(64, 26, 5, fill=AMBER))


def head_lumen(mood):
    body = LIME
    return (ellipse(38, 44, 16, 24, fill=WHITE, stroke="#9FB8C8", width=2, extra='opacity="0.75"') +
            ellipse(90, 44, 16, 24, fill=WHITE, stroke="#9FB8C8", width=2, extra='opacity="0.75"') +
            circle(64, 62, 34, fill=body, extra='opacity="0.35"') +
            circle(64, 62, 24, fill=body, stroke=darker(body, 0.55), width=3) +
            path("M 56 40 Q 50 22 42 18 M 72 40 Q 78 22 86 18", fill="none", stroke=INK, width=3) +
            circle(42, 18, 3, fill=LIME) + circle(86, 18, 3, fill=LIME) +
            face_features(64, 60, mood, 8, 10))


# asset -> (colour, initials, head)
CUSTOMERS = {
    "CustomerPim": ("#8B5E3C", "P", head_pim),
    "CustomerNell": ("#7E57C2", "N", head_nell),
    "CustomerGrannyMudge": (CLAY, "GM", head_granny),
    "CustomerWren": (WAX, "W", head_wren),
    "CustomerTobias": ("#7D8590", "T", head_tobias),
    "CustomerMayorBram": ("#5E8F2E", "MB", head_bram),
    "CustomerCaptainIlse": ("#4A7FB5", "CI", head_ilse),
    "CustomerLittleMoss": ("#F2C94C", "LM", head_moss),
}


def portrait(colour, initials, head):
    ink = darker(colour, 0.5)
    body = (circle(64, 64, 60, fill=lighter(colour, 0.45), stroke=ink, width=4) +
            path("M 20 112 Q 64 78 108 112 A 60 60 0 0 1 20 112 Z", fill=colour) +
            group(head("neutral"), "translate(64 52) scale(0.82) translate(-64 -58)") +
            rect(34, 92, 60, 26, 12, fill=colour, stroke=ink, width=3) +
            text(64, 112, initials, 19, WHITE, ink, 4))
    return svg(128, 128, body)


def customers():
    return {"Sprites/Customers/" + asset: portrait(*look) for asset, look in CUSTOMERS.items()}


# name -> (outfit colour, head, states)
SPEAKERS = {
    "Odile": ("#3B4A6B", head_odile, ["neutral", "happy", "worried", "pointing"]),
    "Pim": ("#8B5E3C", head_pim, ["neutral", "happy"]),
    "Wren": ("#D9A63A", head_wren, ["neutral", "happy"]),
    "Tobias": ("#6B6F78", head_tobias, ["neutral", "happy"]),
    "MayorBram": ("#7A3B5C", head_bram, ["neutral", "proud"]),
    "Lumen": (LIME, head_lumen, ["neutral", "excited"]),
}


def pose(name, state):
    outfit, head, _ = SPEAKERS[name]
    ink = darker(outfit, 0.5)
    mood = state
    if name == "Lumen":
        glow_ = radial("halo", LIME, LIME, 0.45, 0)
        body = (circle(128, 190, 120, fill="url(#halo)") +
                ellipse(128, 250, 40, 56, fill=darker(LIME, 0.8), stroke=darker(LIME, 0.5), width=5) +
                "".join(line(128 + dx, 236 + k * 14, 128 + dx * 1.9, 244 + k * 14, darker(LIME, 0.5), 4)
                        for k in range(3) for dx in (-34, 34)) +
                group(head(mood), "translate(128 130) scale(1.8) translate(-64 -58)"))
        if state == "excited":
            body += "".join(polygon(star_points(x, y, 12, 4, 4), fill=WHITE) for x, y in ((40, 60), (216, 80), (200, 20)))
        return svg(256, 320, body, glow_)
    arm_left = path("M 76 220 Q 50 260 62 318", fill="none", stroke=ink, width=26)
    arm_left += path("M 76 220 Q 50 260 62 318", fill="none", stroke=outfit, width=18)
    if state == "pointing":
        arm_right = (path("M 180 220 Q 214 180 232 120", fill="none", stroke=ink, width=26) +
                     path("M 180 220 Q 214 180 232 120", fill="none", stroke=outfit, width=18) +
                     circle(234, 112, 13, fill=SKIN, stroke=darker(SKIN, 0.7), width=3) +
                     line(236, 104, 244, 80, SKIN, 7))
    else:
        arm_right = (path("M 180 220 Q 206 260 194 318", fill="none", stroke=ink, width=26) +
                     path("M 180 220 Q 206 260 194 318", fill="none", stroke=outfit, width=18))
    torso = path("M 60 320 L 70 222 Q 128 184 186 222 L 196 320 Z", fill=outfit, stroke=ink, width=5)
    detail = ""
    if name == "Odile":
        detail = circle(128, 250, 10, fill=AMBER, stroke=ink, width=3)
    if name == "MayorBram":
        detail = (polygon([(110, 212), (128, 236), (146, 212)], fill=WHITE) + circle(128, 270, 5, fill=GOLD) +
                  circle(128, 292, 5, fill=GOLD))
        if state == "proud":
            detail += path("M 108 236 Q 128 260 148 236", fill="none", stroke=GOLD, width=5) + circle(128, 262, 9, fill=GOLD)
    body = (arm_left + torso + detail + arm_right +
            group(head(mood), "translate(128 118) scale(1.9) translate(-64 -58)"))
    return svg(256, 320, body)


def speakers():
    out = {}
    for name, (_, _, states) in SPEAKERS.items():
        for state in states:
            out["Sprites/Characters/%s/%s" % (name, state)] = pose(name, state)
    return out
