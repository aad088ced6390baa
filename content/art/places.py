"""The town: area thumbnails (locked, open, done), the two district pictures,
every site before and after its restoration, the task verb icons and the
festival's banner and badge."""

from svgkit import *  # noqa: F401,F403

PLANK = "#A8733F"
PLANK_DARK = "#6E4624"
WATER = "#4A7A8C"
ROOF = "#8C3B2E"
WALL = "#E3C99A"
CLOTH = ["#C0392B", "#2A7F8F", "#F2C14E", "#7E57C2"]


class Paint:
    """Maps the art's colours: as drawn, or as the grey-blue silhouette of a
    place still under fog."""

    def __init__(self, grey):
        self.grey = grey

    def __call__(self, colour):
        return grey_of(colour) if self.grey else colour


def ink(c, colour):
    return darker(c(colour), 0.55)


# ---------------------------------------------------------------- shared scene pieces
def post(c, x, top, bottom, w=8):
    return rect(x - w / 2, top, w, bottom - top, 2, fill=c(PLANK_DARK), stroke=ink(c, PLANK_DARK), width=2)


def planks(c, x, y, w, h, n):
    out = rect(x, y, w, h, 3, fill=c(PLANK), stroke=ink(c, PLANK), width=3)
    for k in range(1, n):
        out += line(x + w * k / n, y + 2, x + w * k / n, y + h - 2, c(PLANK_DARK), 2)
    return out


def lamp(c, x, y, lit):
    out = post(c, x, y, y + 50, 6)
    if lit:
        out += circle(x, y - 4, 14, fill=FLAME, extra='opacity="0.45"')
    out += rect(x - 7, y - 12, 14, 14, 3, fill=c(FLAME) if lit else c("#6B6F78"), stroke=ink(c, METAL_C), width=2)
    out += polygon([(x - 9, y - 12), (x, y - 19), (x + 9, y - 12)], fill=c(METAL_C))
    return out


METAL_C = "#4A5060"


def house(c, x, y, w, h, wall=WALL, roof=ROOF, door=True):
    out = rect(x, y, w, h, 2, fill=c(wall), stroke=ink(c, wall), width=3)
    out += polygon([(x - 6, y), (x + w / 2, y - h * 0.55), (x + w + 6, y)], fill=c(roof), stroke=ink(c, roof), width=3)
    if door:
        out += rect(x + w / 2 - 7, y + h - 20, 14, 20, 2, fill=c(PLANK_DARK))
    out += rect(x + 6, y + 8, 10, 10, 2, fill=c("#F6D77A"))
    return out


def boat(c, x, y, s=1.0):
    return (path("M %g %g L %g %g Q %g %g %g %g Q %g %g %g %g Z" % (
        x - 40 * s, y, x + 40 * s, y, x + 34 * s, y + 18 * s, x, y + 18 * s, x - 34 * s, y + 18 * s, x - 40 * s, y),
        fill=c("#7A4A24"), stroke=ink(c, "#7A4A24"), width=3) +
        line(x - 30 * s, y + 5 * s, x + 30 * s, y + 5 * s, c("#C98A4B"), 3))


def fog_wisps(w, h, strength):
    out = ""
    for k in range(3):
        y = h * (0.55 + 0.15 * k)
        out += path("M %g %g Q %g %g %g %g T %g %g" % (-10, y, w * 0.25, y - 12, w * 0.5, y, w + 10, y),
                    fill="none", stroke="#E9EEF2", width=10 - k, extra='opacity="%g"' % (strength * (0.9 - 0.15 * k)))
    return out


def padlock(cx, cy):
    return (path("M %g %g L %g %g A 14 14 0 0 1 %g %g L %g %g" % (cx - 14, cy, cx - 14, cy - 10, cx + 14, cy - 10,
                                                                   cx + 14, cy),
                 fill="none", stroke="#3E4650", width=7) +
            rect(cx - 22, cy - 2, 44, 34, 6, fill="#D9A63A", stroke="#6E5316", width=4) +
            circle(cx, cy + 12, 5, fill="#3E4650") + rect(cx - 2, cy + 14, 4, 10, 1, fill="#3E4650"))


# ---------------------------------------------------------------- areas (256 x 160)
def scene_ferry_landing(c, lit):
    return (planks(c, 20, 92, 130, 14, 8) + post(c, 30, 100, 140) + post(c, 80, 100, 140) + post(c, 140, 100, 140) +
            boat(c, 196, 112) + rect(194, 64, 4, 48, 1, fill=c(PLANK_DARK)) +
            polygon([(198, 66), (230, 100), (198, 100)], fill=c("#F3EBD7"), stroke=ink(c, "#F3EBD7"), width=2) +
            lamp(c, 110, 48, lit) + rect(40, 60, 18, 30, 2, fill=c(PLANK_DARK)) + circle(49, 70, 7, fill=c(GOLD)))


def scene_boathouse(c, lit):
    return (post(c, 70, 110, 146) + post(c, 186, 110, 146) + rect(60, 56, 136, 56, 2, fill=c(WALL),
                                                                    stroke=ink(c, WALL), width=3) +
            polygon([(50, 58), (128, 14), (206, 58)], fill=c(ROOF), stroke=ink(c, ROOF), width=3) +
            rect(100, 70, 26, 42, 2, fill=c(PLANK), stroke=ink(c, PLANK), width=2) +
            rect(130, 70, 26, 42, 2, fill=c(PLANK), stroke=ink(c, PLANK), width=2) +
            rect(116, 30, 24, 16, 2, fill=c("#9FD3E6")) + lamp(c, 214, 80, lit))


def scene_bridge(c, lit):
    return (path("M 10 120 Q 128 30 246 120", fill="none", stroke=ink(c, PLANK), width=18) +
            path("M 10 120 Q 128 30 246 120", fill="none", stroke=c(PLANK), width=12) +
            path("M 30 100 Q 128 20 226 100", fill="none", stroke=c("#C9A46A"), width=3) +
            "".join(post(c, x, y, y + 24, 5) for x, y in ((50, 84), (90, 64), (166, 64), (206, 84))) +
            lamp(c, 128, 30, lit) + "".join(circle(x, y, 3, fill=c(LIME)) for x, y in ((70, 70), (186, 70), (110, 50))))


def scene_stalls(c, lit):
    out = ""
    for k, x in enumerate((30, 104, 178)):
        out += rect(x, 108, 60, 12, 3, fill=c(PLANK), stroke=ink(c, PLANK), width=3)
        out += post(c, x + 8, 70, 108, 5) + post(c, x + 52, 70, 108, 5)
        out += path("M %g 72 L %g 56 L %g 56 L %g 72 Z" % (x - 4, x + 6, x + 54, x + 64), fill=c(CLOTH[k]),
                    stroke=ink(c, CLOTH[k]), width=3)
        out += rect(x + 14, 96, 12, 12, 2, fill=c(WAX)) + rect(x + 32, 92, 14, 16, 2, fill=c("#C0643B"))
    return out + lamp(c, 94, 52, lit)


def scene_weavers(c, lit):
    out = house(c, 24, 64, 52, 66) + house(c, 102, 56, 52, 74, "#D8C3A5") + house(c, 180, 64, 52, 66, "#E6D2B0")
    out += path("M 76 74 Q 89 84 102 74 M 154 74 Q 167 84 180 74", fill="none", stroke=c(PLANK_DARK), width=2)
    for k, x in enumerate((82, 92, 160, 170)):
        out += rect(x - 4, 78, 8, 18, 1, fill=c(CLOTH[k]))
    return out + lamp(c, 246, 90, lit)


def scene_quay(c, lit):
    return (rect(0, 104, 256, 16, fill=c("#8A8F99")) + house(c, 30, 60, 56, 44) + house(c, 150, 54, 64, 50, "#D8C3A5") +
            lamp(c, 110, 56, lit) + lamp(c, 236, 56, lit) + boat(c, 120, 128, 0.8))


def scene_market(c, lit):
    reeds = "".join(line(x, 132, x + 3, 88, c("#3F6B30"), 4) + ellipse(x + 3, 90, 4, 9, fill=c("#7A4A24"))
                    for x in (12, 22, 232, 242))
    return scene_stalls(c, lit) + reeds


AREAS = {
    "Area_FerryLanding": scene_ferry_landing,
    "Area_Boathouse": scene_boathouse,
    "Area_GlowwormBridge": scene_bridge,
    "Area_FloatingStalls": scene_stalls,
    "Area_WeaversRow": scene_weavers,
}
GROUPS = {"Group_LanternQuay": scene_quay, "Group_Reedmarket": scene_market}


def landscape(scene, state):
    grey = state == "Locked"
    c = Paint(grey)
    sky = "#B7C2CC" if grey else ("#F4D9A6" if state == "Done" else "#C9D7E2")
    body = (rect(0, 0, 256, 160, 16, fill=c(sky)) + rect(0, 118, 256, 42, fill=c(WATER)) +
            path("M 0 118 Q 64 110 128 118 T 256 118", fill="none", stroke=c("#6FA3B8"), width=3))
    body += scene(c, state == "Done")
    if state == "Open":
        body += fog_wisps(256, 160, 0.75)
    if state == "Locked":
        body += rect(0, 0, 256, 160, 16, fill="#6F7C89", extra='opacity="0.35"') + padlock(128, 74)
    body += rect(2, 2, 252, 156, 16, fill="none", stroke=darker(c(sky), 0.5), width=4)
    return svg(256, 160, body)


def areas():
    out = {}
    for asset, scene in AREAS.items():
        for state in ("Locked", "Open", "Done"):
            out["Sprites/Areas/%s_%s" % (asset, state)] = landscape(scene, state)
    for asset, scene in GROUPS.items():
        out["Sprites/Areas/" + asset] = landscape(scene, "Done")
    return out


# ---------------------------------------------------------------- sites (160 x 160), one object each
def site_landing_stage(c):
    return planks(c, 20, 90, 120, 18, 7) + "".join(post(c, x, 104, 146) for x in (30, 80, 130))


def site_ferry_bell(c):
    return (post(c, 50, 40, 140) + post(c, 110, 40, 140) + rect(40, 34, 80, 10, 3, fill=c(PLANK), stroke=ink(c, PLANK),
                                                              width=3) +
            path("M 62 92 Q 62 56 80 54 Q 98 56 98 92 Z", fill=c(GOLD), stroke=ink(c, GOLD), width=4) +
            circle(80, 96, 6, fill=c(METAL_C)) + line(80, 44, 80, 54, c(METAL_C), 3))


def site_lamp_post(c, lit=True):
    return (post(c, 80, 52, 146, 10) + rect(64, 140, 32, 8, 2, fill=c(METAL_C)) +
            (circle(80, 40, 26, fill=FLAME, extra='opacity="0.4"') if lit and not c.grey else "") +
            rect(66, 26, 28, 28, 4, fill=c(FLAME), stroke=ink(c, METAL_C), width=4) +
            polygon([(62, 26), (80, 12), (98, 26)], fill=c(METAL_C), stroke=ink(c, METAL_C), width=3))


def site_bench(c):
    return (rect(24, 84, 112, 14, 4, fill=c("#D9B36C"), stroke=ink(c, "#D9B36C"), width=3) +
            rect(24, 56, 112, 12, 4, fill=c("#D9B36C"), stroke=ink(c, "#D9B36C"), width=3) +
            post(c, 34, 56, 130, 8) + post(c, 126, 56, 130, 8) + line(28, 90, 132, 90, c("#A8823F"), 2))


def site_awning(c):
    stripes = "".join(polygon([(20 + k * 20, 50), (40 + k * 20, 50), (44 + k * 20, 76), (24 + k * 20, 76)],
                              fill=c(("#5E9E4A", "#D9B36C")[k % 2])) for k in range(6))
    return post(c, 26, 50, 146) + post(c, 134, 50, 146) + stripes + rect(18, 44, 124, 8, 3, fill=c(PLANK_DARK))


def site_sign(c):
    return (post(c, 44, 70, 146) + post(c, 116, 70, 146) +
            rect(20, 40, 120, 50, 8, fill=c(PLANK), stroke=ink(c, PLANK), width=4) +
            text(80, 72, "Mirewick", 18, c(CREAM), ink(c, PLANK), 3))


def site_doors(c):
    return (rect(30, 30, 100, 116, 4, fill=c(WALL), stroke=ink(c, WALL), width=3) +
            rect(40, 44, 38, 102, 3, fill=c(PLANK), stroke=ink(c, PLANK), width=3) +
            rect(82, 44, 38, 102, 3, fill=c(PLANK), stroke=ink(c, PLANK), width=3) +
            line(44, 70, 74, 120, c(PLANK_DARK), 4) + line(86, 120, 116, 70, c(PLANK_DARK), 4) +
            circle(74, 96, 4, fill=c(GOLD)) + circle(86, 96, 4, fill=c(GOLD)))


def site_workbench_corner(c):
    return (rect(20, 80, 120, 14, 3, fill=c("#C08A4E"), stroke=ink(c, "#C08A4E"), width=3) +
            post(c, 30, 94, 146) + post(c, 130, 94, 146) + rect(30, 30, 100, 40, 3, fill=c("#8B5A2B")) +
            "".join(line(x, 36, x, 62, c("#D9D9D9"), 4) for x in (46, 66, 86, 106)) +
            rect(96, 64, 20, 16, 3, fill=c(GLASS_C), stroke=ink(c, METAL_C), width=2))


GLASS_C = "#FFF3C4"


def site_oil_store(c):
    out = rect(22, 20, 116, 126, 4, fill="none", stroke=c(PLANK_DARK), width=6)
    for y in (56, 96, 136):
        out += rect(22, y, 116, 8, 2, fill=c(PLANK))
        for x in (40, 70, 100):
            out += path(drop_path(x + 6, y - 16, 9), fill=c(TEAL), stroke=ink(c, TEAL), width=2)
    return out


def site_desk(c):
    return (rect(16, 80, 128, 14, 3, fill=c("#8B5A2B"), stroke=ink(c, "#8B5A2B"), width=3) +
            rect(24, 94, 40, 50, 3, fill=c("#A8733F")) + post(c, 136, 94, 146) +
            rect(40, 62, 40, 16, 3, fill=c("#7B3F2A")) + site_lamp_small(c, 110, 78))


def site_lamp_small(c, x, y):
    return (rect(x - 8, y - 20, 16, 20, 3, fill=c(FLAME), stroke=ink(c, METAL_C), width=3) +
            polygon([(x - 10, y - 20), (x, y - 28), (x + 10, y - 20)], fill=c(METAL_C)))


def site_lantern_rack(c):
    out = post(c, 24, 30, 146) + post(c, 136, 30, 146) + rect(20, 30, 120, 8, 2, fill=c(PLANK_DARK))
    for x in (44, 80, 116):
        out += line(x, 38, x, 54, c(METAL_C), 2) + site_lamp_small(c, x, 78)
    return out


def site_skylight(c):
    return (polygon([(10, 120), (80, 40), (150, 120)], fill=c(ROOF), stroke=ink(c, ROOF), width=4) +
            polygon([(56, 92), (80, 64), (104, 92)], fill=c("#9FD3E6"), stroke=ink(c, PLANK), width=4) +
            line(80, 66, 80, 92, c(PLANK), 3))


def site_ramp(c):
    return (polygon([(10, 60), (60, 60), (150, 130), (100, 130)], fill=c(PLANK), stroke=ink(c, PLANK), width=4) +
            "".join(line(20 + k * 14, 66 + k * 10, 68 + k * 14, 66 + k * 10, c(PLANK_DARK), 2) for k in range(6)) +
            rect(0, 130, 160, 20, fill=c(WATER)))


def site_bridge_planks(c):
    return "".join(rect(14 + k * 22, 80 + (k % 2) * 2, 18, 36, 3, fill=c(PLANK), stroke=ink(c, PLANK), width=3)
                   for k in range(6))


def site_rope_rails(c):
    return ("".join(post(c, x, 50, 140) for x in (20, 80, 140)) +
            path("M 20 60 Q 50 80 80 60 Q 110 80 140 60 M 20 84 Q 50 104 80 84 Q 110 104 140 84", fill="none",
                 stroke=c("#D9B36C"), width=5))


def site_glow_lamps(c):
    out = path("M 10 40 Q 80 90 150 40", fill="none", stroke=c(PLANK_DARK), width=3)
    for x, y in ((30, 54), (55, 66), (80, 70), (105, 66), (130, 54)):
        out += (circle(x, y + 10, 12, fill=c(LIME), extra='opacity="0.4"') if not c.grey else "")
        out += circle(x, y + 10, 7, fill=c(LIME), stroke=ink(c, LIME), width=2)
    return out


def site_toll_booth(c):
    return (house(c, 40, 64, 80, 80, "#D8C3A5", ROOF, False) + rect(62, 84, 36, 26, 3, fill=c("#9FD3E6"),
                                                                   stroke=ink(c, PLANK), width=3) +
            rect(120, 96, 36, 8, 2, fill=c("#C0392B")))


def site_fishing_platform(c):
    return (planks(c, 20, 100, 110, 14, 6) + post(c, 30, 114, 150) + post(c, 120, 114, 150) +
            line(100, 100, 150, 30, c(PLANK_DARK), 4) + path("M 150 30 Q 156 80 146 120", fill="none",
                                                             stroke=c("#D9D9D9"), width=2) +
            rect(40, 84, 20, 16, 3, fill=c("#D9B36C")))


def site_bridge_arch(c):
    return (path("M 10 140 L 10 80 Q 80 10 150 80 L 150 140 L 126 140 L 126 90 Q 80 44 34 90 L 34 140 Z",
                 fill=c("#A9A39A"), stroke=ink(c, "#A9A39A"), width=4) +
            "".join(line(x, 60, x + 4, 76, c("#8A847C"), 3) for x in (40, 80, 116)))


def site_flowerboxes(c):
    out = ""
    for k, x in enumerate((16, 86)):
        out += rect(x, 96, 58, 26, 4, fill=c(PLANK), stroke=ink(c, PLANK), width=3)
        for j in range(3):
            fx = x + 12 + j * 17
            out += line(fx, 96, fx, 76, c("#3F6B30"), 3)
            out += circle(fx, 72, 7, fill=c(CLOTH[(k + j) % 4]), stroke=ink(c, CLOTH[(k + j) % 4]), width=2)
            out += circle(fx, 72, 2.5, fill=c(FLAME))
    return out


def site_lookout(c):
    return (post(c, 56, 50, 150, 8) + post(c, 104, 50, 150, 8) + line(56, 80, 104, 120, c(PLANK_DARK), 4) +
            line(104, 80, 56, 120, c(PLANK_DARK), 4) + planks(c, 40, 40, 80, 12, 4) +
            polygon([(36, 40), (80, 10), (124, 40)], fill=c(ROOF), stroke=ink(c, ROOF), width=3) +
            site_lamp_small(c, 80, 40))


def site_stall_rafts(c):
    return "".join(planks(c, 10 + k * 50, 110 - k * 6, 44, 16, 4) for k in range(3)) + rect(
        0, 128, 160, 20, fill=c(WATER))


def site_canopies(c):
    return "".join(path("M %g 90 L %g 60 L %g 60 L %g 90 Z" % (x - 6, x + 8, x + 52, x + 66), fill=c(CLOTH[k]),
                        stroke=ink(c, CLOTH[k]), width=3) + post(c, x + 4, 90, 146, 5) + post(c, x + 56, 90, 146, 5)
                   for k, x in enumerate((14, 86)))


def site_market_lanterns(c):
    out = path("M 6 30 Q 80 70 154 30", fill="none", stroke=c(PLANK_DARK), width=3)
    for k, (x, y) in enumerate(((30, 42), (62, 52), (98, 52), (130, 42))):
        colour = ("#E4572E", AMBER)[k % 2]
        out += ellipse(x, y + 18, 12, 15, fill=c(colour), stroke=ink(c, colour), width=3)
    return out


def site_scales(c):
    return (post(c, 80, 40, 140, 8) + rect(54, 136, 52, 10, 3, fill=c(METAL_C)) + line(30, 46, 130, 46, c(GOLD), 5) +
            line(30, 46, 22, 86, c(GOLD), 2) + line(30, 46, 38, 86, c(GOLD), 2) + line(130, 46, 122, 86, c(GOLD), 2) +
            line(130, 46, 138, 86, c(GOLD), 2) + ellipse(30, 88, 16, 5, fill=c(GOLD)) + ellipse(130, 88, 16, 5,
                                                                                             fill=c(GOLD)))


def site_gong(c):
    return (post(c, 24, 26, 146) + post(c, 136, 26, 146) + rect(18, 22, 124, 10, 3, fill=c(PLANK_DARK)) +
            circle(80, 82, 40, fill=c(GOLD), stroke=ink(c, GOLD), width=5) + circle(80, 82, 18, fill="none",
                                                                                  stroke=ink(c, GOLD), width=3) +
            line(60, 32, 66, 46, c(METAL_C), 2) + line(100, 32, 94, 46, c(METAL_C), 2))


def site_looms(c):
    threads = "".join(line(x, 40, x, 110, c("#D9D9D9"), 2) for x in range(44, 120, 8))
    return (post(c, 36, 26, 146, 10) + post(c, 124, 26, 146, 10) + rect(30, 30, 100, 10, 3, fill=c(PLANK)) +
            rect(30, 108, 100, 10, 3, fill=c(PLANK)) + threads + rect(40, 70, 80, 18, 2, fill=c(CLOTH[3])))


def site_cloths(c):
    out = post(c, 12, 30, 146) + post(c, 148, 30, 146) + path("M 12 40 Q 80 56 148 40", fill="none",
                                                                stroke=c(PLANK_DARK), width=3)
    for k, x in enumerate((30, 64, 98)):
        out += rect(x, 46 + (k % 2) * 4, 28, 56, 2, fill=c(CLOTH[k]), stroke=ink(c, CLOTH[k]), width=2)
    return out


def site_footbridge(c):
    return (path("M 10 110 Q 80 70 150 110", fill="none", stroke=ink(c, PLANK), width=16) +
            path("M 10 110 Q 80 70 150 110", fill="none", stroke=c(PLANK), width=10) +
            path("M 16 80 Q 80 40 144 80", fill="none", stroke=c("#D9B36C"), width=4) +
            post(c, 16, 80, 110, 5) + post(c, 144, 80, 110, 5) + rect(0, 118, 160, 30, fill=c(WATER)))


def site_wool(c):
    out = ""
    for k, x in enumerate((40, 116)):
        out += polygon([(x - 30, 90), (x + 30, 90), (x + 22, 140), (x - 22, 140)], fill=c("#D9B36C"),
                       stroke=ink(c, "#D9B36C"), width=3)
        out += circle(x - 10, 84, 13, fill=c(CLOTH[k]), stroke=ink(c, CLOTH[k]), width=2)
        out += circle(x + 12, 82, 12, fill=c(CLOTH[k + 2]), stroke=ink(c, CLOTH[k + 2]), width=2)
    return out


def site_tapestry(c):
    pattern = "".join(polygon([(48 + k * 22, 70), (59 + k * 22, 56), (70 + k * 22, 70), (59 + k * 22, 84)],
                              fill=c(CLOTH[k % 4])) for k in range(3))
    return (line(20, 24, 140, 24, c(PLANK_DARK), 6) + rect(32, 28, 96, 110, 3, fill=c("#7A3B5C"),
                                                        stroke=ink(c, "#7A3B5C"), width=3) +
            rect(40, 36, 80, 94, 2, fill="none", stroke=c(GOLD), width=3) + pattern +
            path("M 48 110 Q 80 90 112 110", fill="none", stroke=c(GOLD), width=4))


SITES = {
    "Area_FerryLanding": [("Site_LandingStage", site_landing_stage), ("Site_FerryBell", site_ferry_bell),
                          ("Site_FirstLampPost", site_lamp_post), ("Site_WaitingBench", site_bench),
                          ("Site_ReedAwning", site_awning), ("Site_WelcomeSign", site_sign)],
    "Area_Boathouse": [("Site_BoathouseDoors", site_doors), ("Site_WorkbenchCorner", site_workbench_corner),
                       ("Site_OilStore", site_oil_store), ("Site_WardensDesk", site_desk),
                       ("Site_LanternRack", site_lantern_rack), ("Site_Skylight", site_skylight),
                       ("Site_BoatRamp", site_ramp)],
    "Area_GlowwormBridge": [("Site_BridgePlanks", site_bridge_planks), ("Site_RopeRails", site_rope_rails),
                            ("Site_GlowwormLamps", site_glow_lamps), ("Site_TollBooth", site_toll_booth),
                            ("Site_FishingPlatform", site_fishing_platform), ("Site_BridgeArch", site_bridge_arch),
                            ("Site_Flowerboxes", site_flowerboxes), ("Site_LookoutPost", site_lookout)],
    "Area_FloatingStalls": [("Site_StallRafts", site_stall_rafts), ("Site_StallCanopies", site_canopies),
                            ("Site_MarketLanterns", site_market_lanterns), ("Site_WeighingScales", site_scales),
                            ("Site_MarketGong", site_gong)],
    "Area_WeaversRow": [("Site_OldLooms", site_looms), ("Site_HangingCloths", site_cloths),
                        ("Site_WeaversFootbridge", site_footbridge), ("Site_WoolBaskets", site_wool),
                        ("Site_GreatTapestry", site_tapestry)],
}


def site_picture(draw, after):
    c = Paint(not after)
    body = ellipse(80, 148, 64, 8, fill="#000000", extra='opacity="0.18"')
    defs = ""
    if after:
        defs = radial("warm", "#FFD98A", "#FFD98A", 0.75, 0)
        body = circle(80, 84, 78, fill="url(#warm)") + body
    body += draw(c)
    if not after:
        body += fog_wisps(160, 160, 0.5)
    return svg(160, 160, body, defs)


def sites():
    out = {}
    for area, entries in SITES.items():
        for site, draw in entries:
            for state, after in (("Before", False), ("After", True)):
                out["Sprites/Sites/%s/%s_%s" % (area, site, state)] = site_picture(draw, after)
    return out


# ---------------------------------------------------------------- task verbs (128 x 128)
def verb_icon(body):
    return svg(128, 128, circle(64, 64, 56, fill=PARCHMENT, stroke="#8C7A52", width=5) + body)


def tasks():
    brown = "#6E4624"
    return {
        "Sprites/Tasks/Sweep": verb_icon(line(86, 22, 58, 76, brown, 7) +
                                         polygon([(46, 70), (70, 82), (62, 108), (30, 96)], fill=WAX, stroke=brown,
                                                 width=4) +
                                         line(40, 92, 54, 100, brown, 2) + line(46, 84, 60, 92, brown, 2)),
        "Sprites/Tasks/Light": verb_icon(flame(64, 104, 3.6)),
        "Sprites/Tasks/Build": verb_icon(line(44, 100, 76, 50, brown, 9) +
                                         rect(58, 28, 44, 22, 4, fill="#6B6F78", stroke="#2F333A", width=4,
                                              extra='transform="rotate(33 80 39)"')),
        "Sprites/Tasks/Paint": verb_icon(line(40, 104, 70, 60, brown, 8) +
                                         rect(64, 44, 14, 18, 2, fill="#B0B4BA", extra='transform="rotate(34 71 53)"') +
                                         path("M 74 44 Q 84 18 100 26 Q 96 44 80 50 Z", fill="#C0392B",
                                              stroke="#6E1F17", width=3)),
        "Sprites/Tasks/Mend": verb_icon(group(
            rect(57, 48, 14, 62, 7, fill="#6B6F78", stroke="#2F333A", width=4) +
            circle(64, 38, 22, fill="#6B6F78", stroke="#2F333A", width=4) +
            rect(56, 12, 16, 26, 3, fill=PARCHMENT) +
            circle(64, 98, 4, fill="#2F333A"), "rotate(40 64 64)")),
    }


# ---------------------------------------------------------------- the festival
def festival():
    dots = "".join(circle(x, y, 9, fill=LIME, extra='opacity="0.3"') + circle(x, y, 4, fill=LIME)
                   for x, y in ((70, 36), (120, 124), (400, 30), (450, 118), (250, 20), (300, 138), (40, 110)))
    banner = (polygon([(4, 40), (60, 40), (60, 130), (4, 130), (24, 85)], fill=darker(NIGHT, 0.8)) +
              polygon([(508, 40), (452, 40), (452, 130), (508, 130), (488, 85)], fill=darker(NIGHT, 0.8)) +
              rect(40, 16, 432, 128, 24, fill=NIGHT, stroke=LIME, width=6) + dots +
              text(256, 100, "Festival", 64, LIME, darker(LIME, 0.3), 6))
    badge = (polygon(star_points(64, 64, 60, 50, 16), fill=darker(LIME, 0.75), stroke=darker(LIME, 0.45), width=3) +
             circle(64, 64, 46, fill=LIME, stroke=darker(LIME, 0.45), width=4) +
             circle(64, 64, 32, fill=lighter(LIME, 0.5), stroke=darker(LIME, 0.6), width=3))
    return {"Sprites/Event/FireflyFestivalBanner": svg(512, 160, banner),
            "Sprites/Event/MilestoneBadge": svg(128, 128, badge)}
