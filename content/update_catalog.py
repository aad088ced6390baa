#!/usr/bin/env python3
"""Writes content/bundle/catalog.json from the files of the bundle.

Every JSON file under bundle/ (except the catalog) becomes a data asset whose
address is its path without ".json" ("BalanceData/DescriptionLinker" is the
key "Assets/AssetBundles/BalanceData/DescriptionLinker.asset"); the files under
Resources/ are the built-in resources, named by their path inside Resources/
without extension ("Resources/Textures/default_user_picture.png" is
"Textures/default_user_picture"). Pictures (".png") are sprites and sounds (".wav", ".ogg") audio
clips, both addressed by their path without extension. JSON files under
Templates/, Areas/, Characters/ and Tutorials/ are template files ("Templates/Tutorial1.json"
is the key "Assets/AssetBundles/Templates/Tutorial1.prefab"). Code templates and scenes listed in the old catalog are kept. Run it
after adding or editing content; the content check verifies the result.
"""
import hashlib
import json
import os
import sys

# The folders whose JSON files are templates (object trees), not data assets.
TEMPLATE_FOLDERS = ("Templates/", "Areas/", "Characters/", "Tutorials/")
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bundle")
catalog_path = os.path.join(root, "catalog.json")
old = {}
if os.path.exists(catalog_path):
    with open(catalog_path, encoding="utf-8") as f:
        old = json.load(f)


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


assets, resources = [], []
for folder, _, files in os.walk(root):
    for name in sorted(files):
        path = os.path.join(folder, name)
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        if rel == "catalog.json":
            continue
        stem, ext = os.path.splitext(rel)
        if rel.startswith(TEMPLATE_FOLDERS) and ext == ".json":
            assets.append({"key": "Assets/AssetBundles/" + stem + ".prefab", "template": rel, "sha256": sha256(path)})
        elif rel.startswith("Resources/"):
            resources.append({"name": stem[len("Resources/"):], "file": rel, "sha256": sha256(path)})
        elif ext == ".json":
            assets.append({"key": "Assets/AssetBundles/" + stem + ".asset", "file": rel, "sha256": sha256(path)})
        elif ext in (".png", ".wav", ".ogg"):
            assets.append({"key": "Assets/AssetBundles/" + stem, "file": rel, "sha256": sha256(path)})
        elif ext == ".txt":
            assets.append({"key": "Assets/AssetBundles/" + stem + ".txt", "file": rel, "sha256": sha256(path)})
assets += [e for e in old.get("assets", [])
           if ("template" in e and not e["template"].endswith(".json")) or "scene" in e]
assets.sort(key=lambda e: e["key"])
resources.sort(key=lambda e: e["name"])
with open(catalog_path, "w", encoding="utf-8") as f:
    json.dump({"format": 1, "assets": assets, "resources": resources}, f, indent=2)
    f.write("\n")
print("catalog: %d assets, %d resources" % (len(assets), len(resources)), file=sys.stderr)
