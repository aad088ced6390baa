#!/usr/bin/env python3
"""Brings a new player's save to the last task of a town group, as a player who played that far.

Usage: seed_last_task.py BUNDLE DATA_DIR GROUP_ID STARS [--whole-group]

DATA_DIR holds the save of a game started once on a fresh folder. Every area of the group but the
last is complete; in the last area every task but the final one (the one that unlocks none) is
complete and seen, with the sites of those tasks built, and the final one is held and open. The player holds STARS stars. The save's
digest file is removed: a save without one is read as it stands. With --whole-group the last task
is done too, and the group is complete.
"""
import glob
import json
import os
import sys


def load(path):
    with open(path, encoding="utf-8-sig") as f:
        return json.load(f)


def main():
    bundle, data, group_id, stars = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    whole_group = "--whole-group" in sys.argv[5:]
    areas_dir = os.path.join(bundle, "BalanceData", "Areas")
    groups = [load(p) for p in glob.glob(os.path.join(areas_dir, "Group_*.json"))]
    group = next(g for g in groups if g["id"] == group_id)
    areas = {}
    for path in glob.glob(os.path.join(areas_dir, "Area_*.json")):
        area = load(path)
        tasks = [load(p) for p in sorted(glob.glob(os.path.join(path[: -len(".json")], "Tasks", "*.json")))]
        areas[area["id"]] = (area, tasks)

    save_path = os.path.join(data, "json_save")
    save = load(save_path)
    items = save["items"]
    next_uid = max(item.get("uid", 0) for item in items) + 1

    def record(area_id):
        nonlocal next_uid
        for item in items:
            if item["id"] == area_id:
                return item
        item = {"_t": "AreaItemNode, GameLogic", "id": area_id, "uid": next_uid, "components": [],
                "isComplete": False, "sites": [], "tasks": []}
        next_uid += 1
        items.append(item)
        return item

    for index, area_id in enumerate(group["areas"]):
        area, tasks = areas[area_id]
        last = index == len(group["areas"]) - 1 and not whole_group
        final = [t for t in tasks if not t.get("unlockTasks")] if last else []
        open_sites = {t.get("connectedSite") for t in final}
        node = record(area_id)
        node["isComplete"] = not last
        node["sites"] = [{"_t": "SiteNode, GameLogic", "id": site, "isUnlocked": False,
                          "isComplete": site not in open_sites} for site in area["sites"]]
        # The final task is held, as the tasks before it unlocked it, and not done.
        node["tasks"] = [{"_t": "MetaTaskNode, GameLogic", "id": t["id"], "isComplete": t not in final,
                          "completeSeen": t not in final} for t in tasks]
    for item in items:
        if item["id"] == group_id:
            item["isComplete"] = whole_group
        if item["id"] == 10032:
            item["components"][0]["count"] = stars

    with open(save_path, "w", encoding="utf-8-sig") as f:
        json.dump(save, f, separators=(",", ":"))
    digest = save_path + ".digest"
    if os.path.exists(digest):
        os.remove(digest)


if __name__ == "__main__":
    main()
