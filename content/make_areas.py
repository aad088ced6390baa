#!/usr/bin/env python3
"""Writes the town of the built-in bundle: the town, its area groups and areas, the sites with
their two looks and the task trees, as balance data with their links in the description linker,
and the area and look templates that draw them; also the orders of the main board whose
requirements name the town's tasks and areas.

    make_areas.py      writes into content/bundle/, then run content/update_catalog.py

The tables below are the town's design; everything else follows from them. Links in the id
ranges of the town (60000-65099) are replaced, the other links are kept.
"""
import json
import os
import re

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bundle")

XP, COINS, STARS, OIL, PEARLS = 10014, 10031, 10032, 10033, 10034
MAIN_BOARD = 89999
ITEMS = {"ReedBed1": 31001, "ClayBank1": 31011, "Beehive1": 31021, "LampWorkbench": 31031, "OilFlask": 30503}


def res(item, count):
    return {"_t": "ResourceRewardDescription", "resourceItemDescription": item, "count": count}


def star_orders(count):
    return {"_t": "StarOrderRewardDescription", "count": count, "boardItemDescription": MAIN_BOARD}


def linked_ids():
    with open(os.path.join(BUNDLE, "BalanceData/DescriptionLinker.json"), encoding="utf-8") as f:
        return {entry["Id"] for entry in json.load(f)["links"]}


LINKED = linked_ids()


def linked_names():
    with open(os.path.join(BUNDLE, "BalanceData/DescriptionLinker.json"), encoding="utf-8") as f:
        return {entry["Path"].rsplit("/", 1)[-1]: entry["Id"] for entry in json.load(f)["links"]}


NAMED = linked_names()


def gift(item, count, reward_type):
    """A board item for the main board; left out while the bundle has no such item yet."""
    if ITEMS[item] not in LINKED:
        return None
    return {"_t": "MergeableRewardDescription", "resourceItemDescription": ITEMS[item], "count": count,
            "boardDescription": MAIN_BOARD, "rewardType": reward_type}


def rewards(*entries):
    return {"rewards": [e for e in entries if e is not None]}


# (task id, task asset, text, stars, site asset, unlocks, rewards, verb)
FERRY_LANDING = [
    (62111, "Task_ClearLandingFog", "Blow the fog off the landing stage", 1, "Site_LandingStage", [62112, 62113],
     [res(XP, 5), res(COINS, 10)], "Sweep"),
    (62112, "Task_RingFerryBell", "Ring the old ferry bell", 1, "Site_FerryBell", [62114],
     [res(XP, 5), res(COINS, 10), star_orders(1)], "Mend"),
    (62113, "Task_RelightLampPost", "Relight the first lamp post", 2, "Site_FirstLampPost", [62115],
     [res(XP, 10), res(COINS, 15), star_orders(1), gift("Beehive1", 1, "task")], "Light"),
    (62114, "Task_WeaveBench", "Weave a new waiting bench", 2, "Site_WaitingBench", [62116],
     [res(XP, 10), res(COINS, 15), star_orders(1)], "Build"),
    (62115, "Task_RaiseAwning", "Raise the reed awning", 3, "Site_ReedAwning", [62116],
     [res(XP, 15), res(COINS, 20), star_orders(1), res(OIL, 10)], "Build"),
    (62116, "Task_PaintSign", "Repaint the welcome sign", 3, "Site_WelcomeSign", [],
     [res(XP, 15), res(COINS, 20), star_orders(1)], "Paint"),
]
BOATHOUSE = [
    (62121, "Task_UnstickDoors", "Unstick the boathouse doors", 2, "Site_BoathouseDoors", [62122, 62123],
     [res(XP, 10), res(COINS, 15), star_orders(1), gift("LampWorkbench", 1, "task")], "Mend"),
    (62122, "Task_SetUpWorkbench", "Set up the workbench corner", 2, "Site_WorkbenchCorner", [62124],
     [res(XP, 10), res(COINS, 15), star_orders(1)], "Build"),
    (62123, "Task_SweepOilStore", "Sweep out the oil store", 2, "Site_OilStore", [62125],
     [res(XP, 10), gift("OilFlask", 1, "task"), star_orders(1)], "Sweep"),
    (62124, "Task_DustDesk", "Dust off the Warden's desk", 3, "Site_WardensDesk", [62126],
     [res(XP, 15), res(COINS, 20), star_orders(1)], "Sweep"),
    (62125, "Task_HangLanternRack", "Hang the lantern rack", 3, "Site_LanternRack", [62126],
     [res(XP, 15), res(COINS, 20), star_orders(2)], "Light"),
    (62126, "Task_OpenSkylight", "Open the skylight", 3, "Site_Skylight", [62127],
     [res(XP, 15), res(PEARLS, 2), star_orders(1)], "Mend"),
    (62127, "Task_MendRamp", "Mend the boat ramp", 4, "Site_BoatRamp", [],
     [res(XP, 20), res(COINS, 30), star_orders(1)], "Mend"),
]
GLOWWORM_BRIDGE = [
    (62131, "Task_LayPlanks", "Lay new bridge planks", 3, "Site_BridgePlanks", [62132, 62133],
     [res(XP, 15), res(COINS, 20), star_orders(1)], "Build"),
    (62132, "Task_RestringRails", "Restring the rope rails", 3, "Site_RopeRails", [62134],
     [res(XP, 15), res(COINS, 20), star_orders(1)], "Mend"),
    (62133, "Task_HangGlowLamps", "Hang the glowworm lanterns", 3, "Site_GlowwormLamps", [62135],
     [res(XP, 15), res(PEARLS, 2), star_orders(1)], "Light"),
    (62134, "Task_ReopenTollBooth", "Reopen the toll booth", 4, "Site_TollBooth", [62136],
     [res(XP, 20), res(COINS, 25), star_orders(1)], "Mend"),
    (62135, "Task_BuildFishingPlatform", "Build a fishing platform", 4, "Site_FishingPlatform", [62136, 62137],
     [res(XP, 20), res(COINS, 25), star_orders(2)], "Build"),
    (62136, "Task_RebuildArch", "Rebuild the bridge arch", 4, "Site_BridgeArch", [62138],
     [res(XP, 20), res(COINS, 30), star_orders(1)], "Build"),
    (62137, "Task_PlantFlowerboxes", "Plant the flower boxes", 5, "Site_Flowerboxes", [62138],
     [res(XP, 25), res(OIL, 20), star_orders(1)], "Paint"),
    (62138, "Task_LightLookout", "Light the lookout post", 5, "Site_LookoutPost", [],
     [res(XP, 25), res(COINS, 40), star_orders(1)], "Light"),
]


# The dialogue each of these tasks plays after its rewards (a sequence of the bundle).
TASK_DIALOGUE = {62113: "Dlg_TaskLamp", 62116: "Dlg_TaskSign", 62121: "Dlg_TaskDoors",
                 62123: "Dlg_FestivalIntro", 62127: "Dlg_TaskRamp", 62138: "Dlg_TaskLookout"}


def market_tasks(first_id, entries, xp, coins):
    tasks = []
    for i, (asset, text, stars, site, unlocks, verb) in enumerate(entries):
        tasks.append((first_id + i, asset, text, stars, site, unlocks,
                      [res(XP, xp), res(COINS, coins), star_orders(1)], verb))
    return tasks


FLOATING_STALLS = market_tasks(62211, [
    ("Task_MoorStallRafts", "Moor the stall rafts", 4, "Site_StallRafts", [62212, 62213], "Mend"),
    ("Task_PatchCanopies", "Patch the stall canopies", 4, "Site_StallCanopies", [62214], "Mend"),
    ("Task_HangMarketLanterns", "Hang the market lanterns", 5, "Site_MarketLanterns", [62214], "Light"),
    ("Task_RebuildScales", "Rebuild the weighing scales", 5, "Site_WeighingScales", [62215], "Build"),
    ("Task_RingMarketGong", "Ring the market gong", 6, "Site_MarketGong", [], "Mend"),
], 25, 30)
WEAVERS_ROW = market_tasks(62221, [
    ("Task_ClearLooms", "Clear the old looms", 5, "Site_OldLooms", [62222, 62223], "Sweep"),
    ("Task_DyeCloths", "Dye the hanging cloths", 5, "Site_HangingCloths", [62224], "Paint"),
    ("Task_MendFootbridge", "Mend the weavers' footbridge", 6, "Site_WeaversFootbridge", [62224], "Mend"),
    ("Task_FillWoolBaskets", "Fill the wool baskets", 6, "Site_WoolBaskets", [62225], "Build"),
    ("Task_UnfurlTapestry", "Unfurl the great tapestry", 7, "Site_GreatTapestry", [], "Paint"),
], 35, 50)

# (area id, asset, name, tasks, complete rewards)
GROUPS = [
    (60001, "Group_LanternQuay", "Lantern Quay", [res(XP, 50), res(COINS, 150), res(PEARLS, 20)], [
        (60111, "Area_FerryLanding", "The Ferry Landing", FERRY_LANDING,
         [res(XP, 20), res(COINS, 30), res(PEARLS, 5), gift("ReedBed1", 1, "area")]),
        (60112, "Area_Boathouse", "The Warden's Boathouse", BOATHOUSE,
         [res(XP, 30), res(COINS, 50), res(PEARLS, 10), gift("ClayBank1", 1, "area")]),
        (60113, "Area_GlowwormBridge", "Glowworm Bridge", GLOWWORM_BRIDGE,
         [res(XP, 40), res(COINS, 80), res(PEARLS, 10), gift("Beehive1", 1, "area")]),
    ]),
    (60002, "Group_Reedmarket", "Reedmarket", [res(XP, 80), res(COINS, 300), res(PEARLS, 30)], [
        (60121, "Area_FloatingStalls", "The Floating Stalls", FLOATING_STALLS,
         [res(XP, 50), res(COINS, 100), res(PEARLS, 10), gift("ReedBed1", 1, "area")]),
        (60122, "Area_WeaversRow", "Weavers' Row", WEAVERS_ROW,
         [res(XP, 60), res(COINS, 120), res(PEARLS, 15), gift("ClayBank1", 1, "area")]),
    ]),
]
TOWN_ID, TOWN_ASSET = 65001, "Town_Mirewick"


# The orders of the main board whose requirements name the town's tasks and areas:
# (id, asset, star, mergeables (name, weight), min-max, extra requirements, rewards, unique).
# The timed event a task starts once it is complete: the oil store's starts the Firefly Festival.
TIMED_EVENTS = {62123: 80001}


def task_done(task_id):
    return {"_t": "MetaTaskCompletedRequirement", "isComplete": True, "tasks": [task_id]}


def area_unlocked(area_id):
    return {"_t": "AreaUnlockedRequirement", "isUnlocked": True, "areas": [area_id]}


def coins_between(low, high):
    return {"_t": "ResourceRangeRewardDescription", "resourceItemDescription": COINS, "min": low, "max": high}


def chance(reward, p):
    return dict(reward, chance=p) if reward else None


def town_orders():
    tier1 = [
        (50014, "Order_T1_StarWax", [("Taper", 1), ("Candle", 0.5)], 1, [task_done(62113)],
         [res(STARS, 1), res(XP, 8), coins_between(6, 9)], False),
        (50018, "Order_T1_Wax", [("WaxBlock", 1), ("Taper", 1)], 1, [task_done(62113)],
         [coins_between(6, 10), res(XP, 6)], False),
        (50019, "Order_T1_Mixed", [("WovenMat", 1), ("ClayBowl", 1), ("Taper", 1), ("LittleCup", 1)], 2,
         [task_done(62113)], [coins_between(12, 18), res(XP, 12), chance(order_gift("OilVial"), 0.5)], False),
    ]
    tier2 = [
        (50021, "Order_T2_StarSingle", [("ReedBasket", 1), ("WaterJug", 1), ("Candle", 1)], 1, [],
         [res(STARS, 2), res(XP, 15), coins_between(12, 16)], False),
        (50022, "Order_T2_StarPair", [("WovenMat", 1), ("ClayBowl", 1), ("Candle", 1), ("ReedBasket", 0.5)], 2, [],
         [res(STARS, 3), res(XP, 22), coins_between(14, 20)], False),
        (50023, "Order_T2_StarBig", [("FishingCreel", 1), ("PaintedVase", 1), ("TwinCandles", 1)], 1, [],
         [res(STARS, 3), res(XP, 28), coins_between(18, 24)], False),
        (50024, "Order_T2_StarLantern", [("PaperLantern", 1), ("TinLantern", 0.5)], 1, [task_done(62121)],
         [res(STARS, 2), res(XP, 16), coins_between(12, 16)], False),
        (50025, "Order_T2_Small", [("ReedTwine", 1), ("LittleCup", 1), ("Taper", 1), ("WaxBlock", 1)], 1, [],
         [coins_between(8, 12), res(XP, 8)], False),
        (50026, "Order_T2_Pair", [("WovenMat", 1), ("ClayBowl", 1), ("Candle", 1), ("Taper", 1)], 2, [],
         [coins_between(15, 22), res(XP, 16), chance(star_orders(1), 0.25)], False),
        (50027, "Order_T2_Big", [("ReedBasket", 1), ("WaterJug", 1), ("TwinCandles", 1)], 1, [],
         [coins_between(18, 26), res(XP, 20), chance(star_orders(1), 0.5)], False),
        (50028, "Order_T2_Trio",
         [("ReedTwine", 1), ("LittleCup", 1), ("Taper", 1), ("WovenMat", 1), ("ClayBowl", 1)], 3, [],
         [coins_between(20, 30), res(XP, 22), order_gift("CoinPouch")], False),
        (50029, "Order_T2_MayorsLamp", [("StormLantern", 1)], 1, [task_done(62121)],
         [res(COINS, 40), res(XP, 35), res(PEARLS, 3)], True),
    ]
    orders = [(o, 10) for o in tier1] + [((i, a, m, n, [area_unlocked(60112)] + r, rw, u), 20)
                                          for (i, a, m, n, r, rw, u) in tier2]
    out = []
    for (order_id, asset, mergeables, count, requirements, order_rewards, unique), priority in orders:
        out.append((order_id, asset, {
            "_t": "OrderItemDescription", "id": order_id, "displayName": asset, "description": "",
            "uiAnalyticsName": "", "componentDescriptions": [],
            "mergeables": [{"mergeable": NAMED[name], "weight": weight} for name, weight in mergeables],
            "requirements": {"type": "And", "_requirements": requirements},
            "rewards": rewards(*order_rewards), "customer": 0, "isUnique": unique, "isNonRepeatable": False,
            "priority": priority, "minMergeables": count, "maxMergeables": count}))
    return out


def order_gift(name):
    if NAMED.get(name) is None:
        return None
    return {"_t": "MergeableRewardDescription", "resourceItemDescription": NAMED[name], "count": 1,
            "boardDescription": MAIN_BOARD, "rewardType": "order"}


def add_orders_to_main_board(order_ids):
    path = os.path.join(BUNDLE, "BalanceData/Boards/MainBoard.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r'"orders": \[([^\]]*)\]', text)
    listed = [int(v) for v in re.findall(r"\d+", match.group(1))]
    wanted = sorted(set(listed) | set(order_ids))
    if wanted == listed:
        return
    body = "".join("\n    %d," % v for v in wanted).rstrip(",") + "\n  "
    text = text[:match.start(1)] + body + text[match.end(1):]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_json(relative, value):
    path = os.path.join(BUNDLE, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=2, ensure_ascii=False)
        f.write("\n")


def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "position": [0, 0], "size": [0, 0]}


def at(x, y, size):
    return {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [0.5, 0.5], "position": [0, 0], "size": [size, size]}


def pop_clip(name, path, start, length):
    keys = [{"time": 0, "value": start}, {"time": length, "value": 1}]
    return {"name": name, "length": length,
            "curves": [{"path": path, "property": "localScale." + axis, "keys": keys} for axis in ("x", "y")]}


def look_template(area_asset, site_asset, state):
    components = [{"_t": "Image, Engine"},
                  {"_t": "LookPicture, GameLogic",
                   "spriteReference": "Sprites/Sites/%s/%s_%s" % (area_asset, site_asset, state)}]
    if state == "After":
        # The restored look glows in as it arrives.
        components += [{"_t": "Animation, Engine", "playAutomatically": False,
                        "clip": pop_clip("Glow", "", 1.15, 0.6)},
                       {"_t": "MetaCustomizationRenderer, GameLogic",
                        "customizationStartedEvent": [{"target": "", "method": "Play"}]}]
    return {"name": "%s_%s" % (site_asset, state), "rect": stretch(), "components": components}


def site_places(count):
    """Where the sites stand in the area, as anchors: two columns, rows from the top."""
    rows = (count + 1) // 2
    size = 150 if rows <= 3 else 120
    places = []
    for i in range(count):
        row, column = divmod(i, 2)
        last_alone = i == count - 1 and count % 2 == 1
        x = 0.5 if last_alone else (0.28 if column == 0 else 0.72)
        y = 0.84 - (0.66 / max(rows - 1, 1)) * row if rows > 1 else 0.6
        places.append((x, round(y, 3), size))
    return places


def area_template(area_asset, sites):
    children = []
    for (site_id, site_asset), (x, y, size) in zip(sites, site_places(len(sites))):
        path = "Sites/" + site_asset
        children.append({
            "name": site_asset, "rect": at(x, y, size),
            "components": [
                {"_t": "Animation, Engine", "playAutomatically": False,
                 "clip": dict(pop_clip("Restore", "NewState", 0.6, 0.6),
                              events=[{"time": 0.6, "functionName": "OnAnimationComplete"}])},
                {"_t": "SiteRenderer, GameLogic", "siteId": site_id, "stateContainer": path + "/State",
                 "newStateContainer": path + "/NewState",
                 "customizationRefreshingEvent": [{"target": path, "method": "Play"}]}],
            "children": [{"name": "State", "rect": stretch()}, {"name": "NewState", "rect": stretch()}]})
    water = {"anchorMin": [0, 0], "anchorMax": [1, 0.22], "pivot": [0.5, 0.5], "position": [0, 0], "size": [0, 0]}
    return {"name": area_asset, "rect": stretch(),
            "components": [{"_t": "Image, Engine", "color": "#C9D7E2"}, {"_t": "AreaRenderer, GameLogic"}],
            "children": [{"name": "Water", "rect": water, "components": [{"_t": "Image, Engine", "color": "#4F86A0"}]},
                         {"name": "Sites", "rect": stretch(), "children": children}]}


def item_fields(description_class, item_id, asset, sprite):
    return {"_t": description_class, "id": item_id, "displayName": asset, "description": asset + "Tooltip",
            "uiAnalyticsName": "",
            "componentDescriptions": [{"_t": "SpriteIconComponentDescription", "id": 1, "spriteReference": sprite}]}


def main():
    links = []

    def link(item_id, path, type_name):
        links.append({"Id": item_id, "Path": path, "typeName": type_name})

    group_ids = []
    for group_id, group_asset, town_name, group_rewards, areas in GROUPS:
        group_ids.append(group_id)
        group = item_fields("AreaGroupItemDescription", group_id, group_asset, "Sprites/Areas/" + group_asset)
        group.update({"areas": [a[0] for a in areas], "completeRewards": rewards(*group_rewards),
                      "townName": town_name})
        write_json("BalanceData/Areas/%s.json" % group_asset, group)
        link(group_id, "BalanceData/Areas/" + group_asset, "AreaGroupItemDescription")
        for area_id, area_asset, area_name, tasks, area_rewards in areas:
            folder = "BalanceData/Areas/" + area_asset
            site_ids = []
            for task_id, task_asset, text, stars, site_asset, unlocks, task_rewards, verb in tasks:
                number = task_id % 1000
                site_id, before_id, after_id = 61000 + number, 63000 + number, 64000 + number
                site_ids.append((site_id, site_asset))
                for look_id, state in ((before_id, "Before"), (after_id, "After")):
                    look_asset = "%s_%s" % (site_asset, state)
                    write_json("%s/Looks/%s.json" % (folder, look_asset),
                               {"_t": "MetaCustomizationDescription", "id": look_id,
                                "templateReference": "Areas/%s/%s" % (area_asset, look_asset)})
                    link(look_id, "%s/Looks/%s" % (folder, look_asset), "MetaCustomizationDescription")
                    write_json("Areas/%s/%s.json" % (area_asset, look_asset),
                               look_template(area_asset, site_asset, state))
                write_json("%s/Sites/%s.json" % (folder, site_asset),
                           {"_t": "SiteDescription", "id": site_id, "unlockCosts": {"costs": []},
                            "unlockRewards": rewards(), "completeCosts": {"costs": []},
                            "completeRewards": rewards(), "defaultCustomization": before_id,
                            "completedCustomization": after_id})
                link(site_id, "%s/Sites/%s" % (folder, site_asset), "SiteDescription")
                task = {"_t": "MetaTaskDescription", "id": task_id, "description": text,
                        "iconReference": "Sprites/Tasks/" + verb,
                        "costs": {"costs": [{"_t": "ResourceCostDescription",
                                             "resourceItemDescription": STARS, "count": stars}]},
                        "connectedSite": site_id, "unlockTasks": unlocks, "rewards": rewards(*task_rewards)}
                if task_id in TIMED_EVENTS:
                    task["timedEvent"] = TIMED_EVENTS[task_id]
                if task_id in TASK_DIALOGUE:
                    task["completeDialogue"] = "BalanceData/Dialogue/" + TASK_DIALOGUE[task_id]
                write_json("%s/Tasks/%s.json" % (folder, task_asset), task)
                link(task_id, "%s/Tasks/%s" % (folder, task_asset), "MetaTaskDescription")
            area = item_fields("AreaItemDescription", area_id, area_asset, "Sprites/Areas/%s_Open" % area_asset)
            area.update({
                "sites": [s[0] for s in site_ids], "initialTasks": [tasks[0][0]], "areaName": area_name,
                "lockedIconReference": "Sprites/Areas/%s_Locked" % area_asset,
                "defaultIconReference": "Sprites/Areas/%s_Open" % area_asset,
                "completedIconReference": "Sprites/Areas/%s_Done" % area_asset,
                "areaTemplateReference": "Areas/%s/AreaTemplate" % area_asset,
                "unlockCosts": {"costs": []}, "unlockRewards": rewards(res(OIL, 10)),
                "completeCosts": {"costs": []}, "completeRewards": rewards(*area_rewards)})
            write_json("BalanceData/Areas/%s.json" % area_asset, area)
            link(area_id, "BalanceData/Areas/" + area_asset, "AreaItemDescription")
            write_json("Areas/%s/AreaTemplate.json" % area_asset, area_template(area_asset, site_ids))
    write_json("BalanceData/Areas/%s.json" % TOWN_ASSET,
               {"_t": "TownDescription", "id": TOWN_ID, "areaGroups": group_ids})
    link(TOWN_ID, "BalanceData/Areas/" + TOWN_ASSET, "TownDescription")
    orders = town_orders()
    for order_id, asset, order in orders:
        write_json("BalanceData/Items/Orders/%s.json" % asset, order)
        link(order_id, "BalanceData/Items/Orders/" + asset, "OrderItemDescription")
    add_orders_to_main_board([o[0] for o in orders])

    linker_path = os.path.join(BUNDLE, "BalanceData/DescriptionLinker.json")
    with open(linker_path, encoding="utf-8") as f:
        linker = json.load(f)
    # The town's links keep their places; new ones go at the end, stale ones go.
    ours = {entry["Id"]: entry for entry in links}
    merged = []
    for entry in linker["links"]:
        if entry["Id"] in ours:
            merged.append(ours.pop(entry["Id"]))
        elif not 60000 <= entry["Id"] <= 65099:
            merged.append(entry)
    linker["links"] = merged + [entry for entry in links if entry["Id"] in ours]
    write_json("BalanceData/DescriptionLinker.json", linker)


if __name__ == "__main__":
    main()
