#!/usr/bin/env python3
"""Writes the tutorials of the built-in bundle: the player's tutorial record (10040), the nine
tutorial descriptions as balance data, linked in their trigger order, and each tutorial's script
as a template file "Tutorials/<asset>".

    make_tutorials.py      writes into content/bundle/, then run content/update_catalog.py

A script's root carries the script manager; its child "Steps" is the root group, whose children
are the steps in the order they run, each with its flags, its commands (records tagged by "_t")
and its overlays as children. "Talk" is two steps: the dialogue starts, then the script waits for
it. Links in the tutorial range (70001-70009) and the record's id are replaced, the others kept.
"""
import json
import os

BUNDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bundle")

TUTORIAL_PROGRESS = 10040
XP, MORNING_PARCEL, COINS, STARS, OIL = 10014, 10003, 10031, 10032, 10033
MAIN_BOARD = 89999
REED_BUNDLE, CLAY_BALL, CLAY_BANK = 30102, 30202, 31011


# ----- balance data -----

def res(item, count):
    return {"_t": "ResourceRewardDescription", "resourceItemDescription": item, "count": count}


def all_of(*requirements):
    return {"type": "And", "_requirements": list(requirements)}


def tut_done(tutorial):
    return {"_t": "TutorialCompletedRequirement", "tutorialDescription": tutorial}


def count_at_least(item, count):
    return {"_t": "ItemCountRequirement", "itemDescription": item, "comparison": "GreaterThanOrEqualTo",
            "count": count}


def task_done(task, done=True):
    return {"_t": "MetaTaskCompletedRequirement", "isComplete": done, "tasks": [task]}


def order_done(order):
    return {"_t": "OrderCompletedRequirement", "isComplete": True, "completedOrders": [order]}


HOME_VIEW = {"_t": "HomeViewIsRequiredRequirement", "isActive": True}
BOARD_READY = {"_t": "BoardReadyRequirement", "boardDescription": MAIN_BOARD}

# (id, asset, class, manuallyTriggered, preventBatching, requirements, rewards, nextTutorial, sequence)
TUTORIALS = [
    (70001, "Tut_Welcome", "NarrativeTutorialDescription", False, False, all_of(HOME_VIEW), [], 70002,
     "Dlg_Welcome"),
    (70002, "Tut_FirstMerge", "TemplateTutorialDescription", False, False, all_of(tut_done(70001)),
     [res(COINS, 10)], 0, None),
    (70003, "Tut_BackToTown", "TemplateTutorialDescription", False, False,
     all_of(tut_done(70002), count_at_least(STARS, 1), task_done(62112, False)), [res(MORNING_PARCEL, 1)], 70005,
     None),
    (70004, "Tut_BeehiveDelivery", "TemplateTutorialDescription", False, True, all_of(task_done(62113)), [], 0,
     None),
    (70005, "Tut_LevelUp", "TemplateTutorialDescription", False, False,
     all_of(tut_done(70002), count_at_least(XP, 15)), [], 0, None),
    (70006, "Tut_FreeTheTangles", "TemplateTutorialDescription", False, False,
     all_of(BOARD_READY, order_done(50003)), [res(OIL, 10)], 0, None),
    (70007, "Tut_StorageChest", "TemplateTutorialDescription", False, False, all_of(BOARD_READY, order_done(50005)),
     [], 0, None),
    (70008, "Tut_WorkbenchHint", "TemplateTutorialDescription", True, True, all_of(), [], 0, None),
    (70009, "Tut_OrdersHint", "TemplateTutorialDescription", True, True, all_of(), [], 0, None),
]


def sequence(asset):
    """A dialogue sequence named by its address in the bundle."""
    return "BalanceData/Dialogue/" + asset


def description(tutorial_id, asset, cls, manual, prevent_batching, requirements, rewards, next_tutorial, dialogue):
    fields = {"_t": cls, "id": tutorial_id, "preventBatching": prevent_batching, "manuallyTriggered": manual,
              "requirements": requirements, "rewards": {"rewards": rewards}, "nextTutorial": next_tutorial,
              "notifyAttribution": False, "repeatable": False, "templateReference": "Tutorials/" + asset}
    if dialogue:
        fields["dialogueSequence"] = sequence(dialogue)
    return fields


# ----- scripts -----

def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "position": [0, 0], "size": [0, 0]}


def component(cls, **fields):
    return dict({"_t": cls + ", GameLogic"}, **fields)


def command(cls, **fields):
    return dict({"_t": cls + ", GameLogic"}, **fields)


def cell(x, y):
    return [x, y]


def step(name, cls="ScriptStep", children=(), start=(), end=(), **flags):
    """A step of the root group: its kind and flags, its start and end commands, its overlays."""
    fields = dict(flags)
    if start:
        fields["startCommands"] = list(start)
    if end:
        fields["endCommands"] = list(end)
    node = {"name": name, "rect": stretch(), "components": [component(cls, **fields)]}
    if children:
        node["children"] = list(children)
    return node


def talk(asset, end_event=None, start=(), end=(), wait_children=(), **flags):
    """The dialogue starts (its first step carries the start commands), then the script waits for it."""
    wait_flags = dict(flags)
    if end_event:
        wait_flags["analyticsEndEventName"] = end_event
    return [step(asset, "DialogueScriptStep", start=start, blockOtherInputs=True,
                 dialogueSequence=sequence(asset), **flags),
            step("WaitFor" + asset, "WaitForDialogueScriptStep", children=wait_children, end=end,
                 blockOtherInputs=True, **wait_flags)]


def overlay(template, name, part, **fields):
    """A house-style overlay (a code template) with the fields of its part set for this step."""
    return {"template": "Templates/Tutorial/" + template, "name": name,
            "overrides": [dict({"path": "", "_t": part + ", GameLogic"}, **fields)]}


def spotlight(tag):
    """A frame over a tagged control, the rest of the screen dimmed."""
    return overlay("Spotlight", "Spotlight(%s)" % tag, "TutorialSpotlight", targetUITag=tag)


def prompt(tag, finish_step):
    """A ring over a tagged button: a tap presses the button (and finishes the step when asked)."""
    return overlay("ButtonPrompt", "Prompt(%s)" % tag, "TutorialButtonPrompt", targetUITag=tag,
                   finishStep=finish_step)


def highlight_area(item, label):
    """A ring over the board cell holding the item, with what to do; taps pass through to the cell."""
    area = overlay("HighlightArea", "Highlight", "BoardCellOverlayRectTransform", mergeableItemDescription=item)
    area["overrides"].append({"path": "Bubble/Label", "_t": "LocalizeText, GameLogic",
                              "localizationIdentifier": label})
    return area


def swipe_hint(start, end):
    """A fingertip that drags from one cell to the other, over and over."""
    return overlay("SwipeHint", "SwipeHint", "BoardCellSwipeTween", isStartCellFixed=True,
                   startCellPosition=start, isEndCellFixed=True, endCellPosition=end, ignoreCells=[],
                   startOffset=[0, 0], endOffset=[0, 0], zDepth=0, playOnEnable=True, duration=1.2,
                   isLooping=True, loopType="Restart", loops=-1, ease="InOutSine")


def slots_flags(on):
    return [command("SetAllSlotsDraggableStepCommand", isDraggable=on),
            command("SetAllSlotsMergeableStepCommand", isMergeable=on)]


def home_button(visible):
    return command("SetVisibleUITagStepCommand", uiTagNames=["Board.HomeButton"], isVisible=visible)


def to_the_board(**flags):
    return step("WaitForBoard", "WaitForBoardDisplayScriptStep", children=[prompt("Home.PlayButton", False)],
                blockOtherInputs=True, **flags)


def welcome():
    return [
        *talk("Dlg_Welcome"),
        step("WaitForTasks", "WaitForTasksViewScriptStep", analyticsEndEventName="onboarding_meta_01_002",
             blockOtherInputs=True,
             children=[spotlight("Home.TasksButton"), prompt("Home.TasksButton", False)]),
        step("WaitForTask", "WaitForTaskCompletedScriptStep", analyticsEndEventName="onboarding_meta_01_003",
             blockOtherInputs=True, children=[prompt("Tasks.EntryButton", False)]),
        step("WaitForTaskRewards", "WaitForTaskRewardsToCompleteScriptStep", blockOtherInputs=True,
             children=[prompt("TaskRewards.CollectButton", False)]),
        *talk("Dlg_FirstTaskDone"),
        to_the_board(analyticsEndEventName="onboarding_meta_01_004", executeInSkip=True),
    ]


def first_merge():
    clay_bank = {"itemDescription": CLAY_BANK, "isLocked": False, "isHidden": False}
    return [
        step("WaitForBoard", "WaitForBoardDisplayScriptStep", analyticsEndEventName="onboarding_core_01_001",
             blockOtherInputs=True, children=[prompt("Home.PlayButton", False)],
             end=[*slots_flags(False), command("SetAllSlotsInteractableStepCommand", interactable=False),
                  home_button(False)]),
        *talk("Dlg_BoardIntro"),
        step("WaitForReedBundle", "WaitForMergeScriptStep", analyticsEndEventName="onboarding_core_01_002",
             mergeableItemDescription=REED_BUNDLE, filterForCells=True, cells=[cell(3, 8)],
             children=[swipe_hint(cell(2, 8), cell(3, 8))]),
        *talk("Dlg_OrderReady"),
        step("HandOver", analyticsEndEventName="onboarding_core_01_004", blockOtherInputs=True,
             children=[prompt("Order.CompleteButton", True)]),
        *talk("Dlg_GeneratorIntro", end_event="onboarding_core_01_005",
              start=[command("SetSlotInteractableStepCommand", slotFilter=clay_bank, interactable=True)]),
        step("Select", analyticsEndEventName="onboarding_core_01_006", blockOtherInputs=True,
             children=[highlight_area(CLAY_BANK, "Tut_TapToSelect")]),
        step("Dig", analyticsEndEventName="onboarding_core_01_007", blockOtherInputs=True,
             children=[highlight_area(CLAY_BANK, "Tut_TapAgain")]),
        *talk("Dlg_MergeClay", start=slots_flags(True)),
        step("WaitForClayBall", "WaitForMergeScriptStep", analyticsEndEventName="onboarding_core_01_008",
             mergeableItemDescription=CLAY_BALL, filterForCells=False, cells=[]),
        *talk("Dlg_BoardFree", end_event="onboarding_core_01_010", executeInSkip=True,
              end=[*slots_flags(True), command("SetAllSlotsInteractableStepCommand", interactable=True),
                   home_button(True)]),
    ]


def back_to_town():
    return [
        *talk("Dlg_BackToTown", end_event="meta_02_001"),
        step("WaitForTasks", "WaitForTasksViewScriptStep", analyticsEndEventName="meta_02_002",
             blockOtherInputs=True, children=[prompt("Board.TaskButton", False), prompt("Home.TasksButton", False)]),
        step("WaitForTask", "WaitForTaskCompletedScriptStep", analyticsEndEventName="meta_02_003",
             blockOtherInputs=True, children=[prompt("Tasks.EntryButton", False)]),
        step("WaitForTaskRewards", "WaitForTaskRewardsToCompleteScriptStep", analyticsEndEventName="meta_02_004",
             children=[prompt("TaskRewards.CollectButton", False)]),
        *talk("Dlg_DailyParcel", end_event="meta_02_005", executeInSkip=True),
    ]


def beehive_delivery():
    return [
        *talk("Dlg_Beehive1", end_event="core_04_003"),
        to_the_board(),
        step("ShowGiftButton", "WaitForSecondsScriptStep", duration=3.0,
             children=[spotlight("Board.RewardsButton")]),
        *talk("Dlg_Beehive2", end_event="core_04_004", executeInSkip=True),
    ]


def level_up():
    return [
        *talk("Dlg_LevelUp1", end_event="core_02_001"),
        step("OpenLevel", blockOtherInputs=True, children=[prompt("Hud.LevelButton", True)]),
        step("LevelOpens", "WaitForSecondsScriptStep", duration=0.5, blockOtherInputs=True),
        step("LevelUp", analyticsEndEventName="core_02_002", blockOtherInputs=True,
             children=[prompt("LevelView.LevelUpButton", True)]),
        step("ProgressFills", "WaitForSecondsScriptStep", duration=2.0),
        *talk("Dlg_LevelUp2", executeInSkip=True),
    ]


TANGLE_ROW = [cell(x, 4) for x in range(7)]


def free_the_tangles():
    return [
        *talk("Dlg_Tangles", end_event="core_04_001",
              start=[command("SetSlotHighlightedStepCommand", slots=TANGLE_ROW, isHighlighted=True)]),
        step("LookAtTheRow", "WaitForSecondsScriptStep", duration=1.5, analyticsEndEventName="core_04_002",
             executeInSkip=True,
             end=[command("SetSlotHighlightedStepCommand", slots=TANGLE_ROW, isHighlighted=False)]),
    ]


def storage_chest():
    return [
        step("UnlockChest", autoComplete=True,
             start=[command("UnlockInventoryStepCommand"),
                    command("SetInventoryDroppableStepCommand", interactable=True)]),
        *talk("Dlg_Storage", end_event="core_03", wait_children=[spotlight("Board.InventoryButton")]),
    ]


def hint(asset):
    dialogue, wait = talk(asset)
    for node in (dialogue, wait):
        node["components"][0]["blockOtherInputs"] = False
    return [dialogue, wait]


SCRIPTS = {
    "Tut_Welcome": welcome,
    "Tut_FirstMerge": first_merge,
    "Tut_BackToTown": back_to_town,
    "Tut_BeehiveDelivery": beehive_delivery,
    "Tut_LevelUp": level_up,
    "Tut_FreeTheTangles": free_the_tangles,
    "Tut_StorageChest": storage_chest,
    "Tut_WorkbenchHint": lambda: hint("Dlg_Workbench"),
    "Tut_OrdersHint": lambda: hint("Dlg_OrdersHint"),
}


# Over the screens and the item panel (40), under the dialogue overlay (55) and the messages (100).
SCRIPT_SORTING_ORDER = 50


def script(asset, steps):
    return {"name": asset, "rect": stretch(),
            "components": [{"_t": "Canvas, Engine", "sortingOrder": SCRIPT_SORTING_ORDER},
                           {"_t": "CanvasScaler, Engine", "screenMatchMode": "Expand"},
                           {"_t": "GraphicRaycaster, Engine"},
                           component("TutorialScriptManager", scriptStep="Steps", inputBlockingLayer="InputBlocker")],
            "children": [{"name": "InputBlocker", "active": False, "rect": stretch(),
                          "components": [{"_t": "Image, Engine", "color": "#00000000"}]},
                         {"name": "Steps", "rect": stretch(),
                          "components": [component("GroupScriptStep", repeatable=False)],
                          "children": steps}]}


# ----- writing -----

def compact(value, indent=0):
    """JSON with short objects and lists on one line, so a step reads as one row."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 112 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = ['%s%s: %s' % (pad, json.dumps(k), compact(v, indent + 2)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + compact(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_json(path, value):
    full = os.path.join(BUNDLE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(compact(value) + "\n")


def main():
    links = [{"Id": TUTORIAL_PROGRESS, "Path": "BalanceData/Items/TutorialProgress",
              "typeName": "TutorialStateItemDescription"}]
    write_json("BalanceData/Items/TutorialProgress.json",
               {"_t": "TutorialStateItemDescription", "id": TUTORIAL_PROGRESS, "displayName": "TutorialProgress",
                "description": "", "uiAnalyticsName": "", "componentDescriptions": []})
    for row in TUTORIALS:
        tutorial_id, asset, cls = row[0], row[1], row[2]
        write_json("BalanceData/Tutorials/%s.json" % asset, description(*row))
        links.append({"Id": tutorial_id, "Path": "BalanceData/Tutorials/" + asset, "typeName": cls})
        write_json("Tutorials/%s.json" % asset, script(asset, SCRIPTS[asset]()))

    linker_path = os.path.join(BUNDLE, "BalanceData/DescriptionLinker.json")
    with open(linker_path, encoding="utf-8") as f:
        linker = json.load(f)
    # A link already there keeps its place (the link order is the trigger order); new ones go last.
    ours = {entry["Id"]: entry for entry in links}
    kept = [ours.pop(e["Id"]) if e["Id"] in ours else e for e in linker["links"]]
    linker["links"] = kept + [e for e in links if e["Id"] in ours]
    with open(linker_path, "w", encoding="utf-8") as f:
        json.dump(linker, f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
