"""The house style's UI frames. Frames meant to be nine-sliced keep their
rounded corners inside the slice borders that ui/style/HouseStyle.h lists
for them (a corner never reaches the stretched middle)."""

from svgkit import *  # noqa: F401,F403

PANEL_BORDER = "#7A5230"
BUTTON = AMBER
BUTTON_EDGE = "#B8650A"
DISABLED = "#9AA0A6"


def panel():
    return svg(96, 96, rect(3, 3, 90, 90, 22, fill=PARCHMENT, stroke=PANEL_BORDER, width=6) +
               rect(11, 11, 74, 74, 15, fill="none", stroke=lighter(PARCHMENT, 0.5), width=2))


def button(state):
    if state == "Pressed":
        return svg(96, 72, rect(3, 9, 90, 60, 20, fill=darker(BUTTON, 0.85), stroke=BUTTON_EDGE, width=4))
    face = BUTTON if state == "Normal" else DISABLED
    edge = BUTTON_EDGE if state == "Normal" else "#6B7077"
    return svg(96, 72, rect(3, 9, 90, 60, 20, fill=edge) +
               rect(3, 3, 90, 58, 20, fill=face, stroke=edge, width=4) +
               rect(14, 10, 68, 10, 5, fill=WHITE, extra='opacity="0.3"'))


def bar_back():
    return svg(48, 24, rect(1.5, 1.5, 45, 21, 10.5, fill=darker(NAVY, 0.8), stroke="#0E1422", width=3))


def bar_fill():
    return svg(48, 24, rect(3, 3, 42, 18, 9, fill=REEDS) + rect(7, 5, 34, 5, 2.5, fill=WHITE, extra='opacity="0.35"'))


def tooltip():
    return svg(96, 96, rect(3, 3, 90, 90, 18, fill=NAVY, stroke=PARCHMENT, width=4))


def tooltip_arrow():
    return svg(32, 20, polygon([(2, 0), (30, 0), (16, 18)], fill=NAVY, stroke=PARCHMENT, width=3) +
               rect(3, 0, 26, 3, fill=NAVY))


def speech():
    return svg(96, 96, rect(3, 3, 90, 90, 28, fill=WHITE, stroke="#2B2430", width=5))


def speech_tail():
    return svg(40, 32, path("M 4 0 L 36 0 L 8 30 Z", fill=WHITE, stroke="#2B2430", width=5) +
               rect(6, 0, 28, 4, fill=WHITE))


def close_button():
    return svg(64, 64, circle(32, 32, 28, fill="#C8372D", stroke="#6E1F17", width=4) +
               line(21, 21, 43, 43, WHITE, 7) + line(43, 21, 21, 43, WHITE, 7))


def tab(selected):
    face = PARCHMENT if selected else darker(PARCHMENT, 0.78)
    return svg(96, 56, path("M 3 56 L 3 21 Q 3 3 21 3 L 75 3 Q 93 3 93 21 L 93 56", fill=face, stroke=PANEL_BORDER,
                            width=5))


def badge():
    return svg(40, 40, circle(20, 20, 17, fill="#D9342B", stroke=WHITE, width=4))


def fingertip():
    """The tutorial's swipe hint: a fingertip pressing, a cream disc in a gold ring."""
    return svg(64, 64, circle(32, 32, 29, fill=GOLD, extra='opacity="0.45"') +
               circle(32, 32, 21, fill=CREAM, stroke=GOLD, width=5))


def default_portrait():
    """The player's portrait until the game service gives one: a head and shoulders on teal."""
    return svg(64, 64, rect(0, 0, 64, 64, 12, fill=TEAL) + circle(32, 24, 11, fill=PARCHMENT) +
               path("M 12 64 Q 12 40 32 40 Q 52 40 52 64 Z", fill=PARCHMENT))


def frames():
    return {
        "Resources/Textures/default_user_picture": default_portrait(),
        "Sprites/UI/Panel": panel(),
        "Sprites/UI/ButtonNormal": button("Normal"),
        "Sprites/UI/ButtonPressed": button("Pressed"),
        "Sprites/UI/ButtonDisabled": button("Disabled"),
        "Sprites/UI/BarBack": bar_back(),
        "Sprites/UI/BarFill": bar_fill(),
        "Sprites/UI/Tooltip": tooltip(),
        "Sprites/UI/TooltipArrow": tooltip_arrow(),
        "Sprites/UI/SpeechBubble": speech(),
        "Sprites/UI/SpeechBubbleTail": speech_tail(),
        "Sprites/UI/CloseButton": close_button(),
        "Sprites/UI/Tab": tab(False),
        "Sprites/UI/TabSelected": tab(True),
        "Sprites/UI/Badge": badge(),
        "Sprites/UI/Fingertip": fingertip(),
    }
