#!/usr/bin/env python3
"""Writes the dialogue of the built-in bundle: the six speakers (71001-71006) as balance data,
linked in the description linker, a template file for each of their poses, and the dialogue
sequences the tutorials and the tasks name, as data assets "BalanceData/Dialogue/<asset>".

    make_dialogue.py      writes into content/bundle/, then run content/update_catalog.py

A pose is a whole, opaque figure on its card: a new pose of the speaker on stage is drawn over
the earlier ones and hides them. Each step of a sequence names its one speaker and pose; the
texts are the language table's. Links in the speakers' range (71000-71099) are replaced, the
others kept.
"""
import json
import os

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bundle")

# (id, asset, npcName, folder of the poses, states)
SPEAKERS = [
    (71001, "CharOdile", "Odile", "Odile", ["neutral", "happy", "worried", "pointing"]),
    (71002, "CharPim", "Pim", "Pim", ["neutral", "happy"]),
    (71003, "CharWren", "Wren", "Wren", ["neutral", "happy"]),
    (71004, "CharTobias", "Tobias", "Tobias", ["neutral", "happy"]),
    (71005, "CharMayorBram", "Mayor Bram", "MayorBram", ["neutral", "proud"]),
    (71006, "CharLumen", "Lumen", "Lumen", ["neutral", "excited"]),
]
SPEAKER_IDS = {folder: speaker_id for speaker_id, _, _, folder, _ in SPEAKERS}

# sequence -> steps as (speaker, pose, text key[, tutorial step event sent when the line starts])
SEQUENCES = {
    "Dlg_Welcome": [("Odile", "happy", "Dlg_Welcome_01", "onboarding_meta_01_001"),
                    ("Odile", "worried", "Dlg_Welcome_02"),
                    ("Odile", "neutral", "Dlg_Welcome_03"),
                    # The script goes on to the spotlight on the task scroll while this line shows.
                    ("Odile", "pointing", "Dlg_Welcome_04", None, True)],
    "Dlg_FirstTaskDone": [("Odile", "happy", "Dlg_FirstTaskDone_01"), ("Odile", "neutral", "Dlg_FirstTaskDone_02"),
                          ("Odile", "pointing", "Dlg_FirstTaskDone_03")],
    "Dlg_BoardIntro": [("Odile", "neutral", "Dlg_BoardIntro_01"), ("Pim", "happy", "Dlg_BoardIntro_02"),
                       ("Odile", "pointing", "Dlg_BoardIntro_03")],
    "Dlg_OrderReady": [("Odile", "pointing", "Dlg_OrderReady_01")],
    "Dlg_GeneratorIntro": [("Odile", "neutral", "Dlg_GeneratorIntro_01"),
                           ("Odile", "pointing", "Dlg_GeneratorIntro_02")],
    "Dlg_MergeClay": [("Odile", "pointing", "Dlg_MergeClay_01")],
    "Dlg_BoardFree": [("Odile", "happy", "Dlg_BoardFree_01")],
    "Dlg_BackToTown": [("Odile", "happy", "Dlg_BackToTown_01")],
    # Pim rings the ferry bell of task 62112, then Odile brings the first parcel.
    "Dlg_DailyParcel": [("Pim", "happy", "Dlg_TaskBell_01"), ("Odile", "happy", "Dlg_DailyParcel_01")],
    "Dlg_LevelUp1": [("Odile", "happy", "Dlg_LevelUp_01")],
    "Dlg_LevelUp2": [("Odile", "neutral", "Dlg_LevelUp_02")],
    "Dlg_Tangles": [("Odile", "pointing", "Dlg_Tangles_01"), ("Odile", "neutral", "Dlg_Tangles_02")],
    "Dlg_Storage": [("Odile", "neutral", "Dlg_Storage_01"), ("Odile", "pointing", "Dlg_Storage_02")],
    "Dlg_Beehive1": [("Wren", "happy", "Dlg_Beehive_01"), ("Wren", "neutral", "Dlg_Beehive_02")],
    "Dlg_Beehive2": [("Wren", "happy", "Dlg_Beehive_03")],
    "Dlg_Workbench": [("Tobias", "happy", "Dlg_Workbench_01"), ("Tobias", "neutral", "Dlg_Workbench_02")],
    "Dlg_OrdersHint": [("Pim", "happy", "Dlg_OrdersHint_01")],
    # The tasks' own lines, played after their rewards.
    "Dlg_TaskLamp": [("Wren", "happy", "Dlg_TaskLamp_01")],
    "Dlg_TaskSign": [("MayorBram", "proud", "Dlg_TaskSign_01")],
    "Dlg_TaskDoors": [("Tobias", "happy", "Dlg_TaskDoors_01")],
    "Dlg_TaskRamp": [("Odile", "happy", "Dlg_TaskRamp_01")],
    "Dlg_TaskLookout": [("MayorBram", "proud", "Dlg_TaskLookout_01")],
    "Dlg_FestivalIntro": [("Lumen", "excited", "Dlg_Festival_01"), ("Lumen", "neutral", "Dlg_Festival_02"),
                          ("Lumen", "excited", "Dlg_Festival_03")],
}

# The pose card: a dark ink edge round a warm card, the figure standing on it.
CARD_EDGE = "#2B2430"
CARD_FACE = "#F3E7C9"
EDGE = 4


def write_json(relative, value):
    path = os.path.join(BUNDLE, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=2, ensure_ascii=False)
        f.write("\n")


def stretch(inset=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "position": [0, 0],
            "size": [-2 * inset, -2 * inset]}


def pose_address(folder, state):
    return "Characters/%s/%s" % (folder, state)


def pose_template(folder, state):
    figure = {"name": "Figure", "rect": stretch(EDGE),
              "components": [{"_t": "Image, Engine", "preserveAspect": True, "raycastTarget": False},
                             {"_t": "LookPicture, GameLogic",
                              "spriteReference": "Sprites/Characters/%s/%s" % (folder, state)}]}
    card = {"name": "Card", "rect": stretch(EDGE),
            "components": [{"_t": "Image, Engine", "color": CARD_FACE, "raycastTarget": False}],
            "children": [figure]}
    return {"name": "%s_%s" % (folder, state), "rect": stretch(),
            "components": [{"_t": "Image, Engine", "color": CARD_EDGE, "raycastTarget": False}],
            "children": [card]}


def step(speaker, pose, text, start_event=None, advance=False):
    """One line; `advance` lets the script waiting on the dialogue go on while the line shows."""
    data = [{"_t": "CharacterDialogueStepData", "name": "cast", "activeCharacterIndex": 0,
             "characters": [{"character": SPEAKER_IDS[speaker], "stateId": pose}]}]
    if start_event:
        data.append({"_t": "TutorialAnalyticsStepData", "name": "analytics", "analyticsStartEventName": start_event})
    return {"stepData": data, "text": text, "advanceScriptStep": advance, "behaviours": []}


def sequence(steps):
    return {"_t": "DialogueSequence", "dialogueSteps": [step(*entry) for entry in steps]}


def main():
    links = []
    for speaker_id, asset, name, folder, states in SPEAKERS:
        path = "BalanceData/Dialogue/Characters/" + asset
        write_json(path + ".json", {"_t": "DialogueCharacter", "id": speaker_id, "npcName": name,
                                    "states": [{"id": s, "poseReference": pose_address(folder, s)} for s in states]})
        links.append({"Id": speaker_id, "Path": path, "typeName": "DialogueCharacter"})
        for state in states:
            write_json(pose_address(folder, state) + ".json", pose_template(folder, state))
    for asset, steps in SEQUENCES.items():
        write_json("BalanceData/Dialogue/%s.json" % asset, sequence(steps))

    linker_path = os.path.join(BUNDLE, "BalanceData/DescriptionLinker.json")
    with open(linker_path, encoding="utf-8") as f:
        linker = json.load(f)
    linker["links"] = [e for e in linker["links"] if not 71000 <= e["Id"] <= 71099] + links
    write_json("BalanceData/DescriptionLinker.json", linker)


if __name__ == "__main__":
    main()
