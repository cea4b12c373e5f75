#!/usr/bin/env python3
"""Writes scenes/level_select.json, the "LevelSelect" screen: the nine levels as a grid of
buttons, each with the level's picture (textures/levels/, made by level_pictures.sh) and its
name and theme; the shop, the smithy and the main menu below; the loading screen over it all.
Button i loads build index i + 2 behind the loading bar; `LevelSelection` locks those beyond
the stored progress, and a locked button's picture is dimmed.

Run from the repository root after changing it:  python3 assets/sources/level_select_scene.py
"""
import json
from pathlib import Path

THEMES = ["Light and shadow", "Hard floors", "The blow", "Ladders and ledges", "The hook",
          "Shooting the lamps", "Keys and doors", "Coins and the toll", "Rounds and the boss"]
TEXT = [0.95, 0.88, 0.7]


def rect(anchor=None, offset_min=(0, 0), offset_max=(0, 0), stretch=None):
    fields = {"offsetMin": list(offset_min), "offsetMax": list(offset_max)}
    if anchor:
        fields.update({"anchorMin": list(anchor), "anchorMax": list(anchor)})
    if stretch:
        fields.update({"anchorMin": list(stretch[0]), "anchorMax": list(stretch[1])})
    return {"type": "ScreenRect", "fields": fields}


def text(content, size, colour=None):
    fields = {"text": content, "fontSize": size}
    if colour:
        fields["color"] = colour
    return {"type": "UiLabel", "fields": fields}


def level_button(i):
    column, row = i % 3, i // 3
    anchor = [0.22 + 0.28 * column, 0.27 + 0.23 * row]
    return {"name": f"Level{i + 1}", "components": [
        rect(anchor, (-150, -74), (150, 74)),
        {"type": "UiButton", "fields": {"onClick": [
            {"object": "Loader", "component": "LevelLoader", "operation": "LoadLevel", "argument": i + 2}]}},
        {"type": "LockedPicture", "fields": {"button": f"Select/Levels/Level{i + 1}",
                                             "picture": f"Select/Levels/Level{i + 1}/Picture"}}],
        "children": [
            {"name": "Picture", "components": [
                rect(offset_min=(6, 6), offset_max=(-6, -34), stretch=([0, 0], [1, 1])),
                {"type": "UiImage", "fields": {"sprite": f"textures/levels/level_{i + 1}.png",
                                               "blocksPointer": False}}]},
            {"name": "Label", "components": [
                rect(offset_min=(10, -32), offset_max=(-10, -4), stretch=([0, 1], [1, 1])),
                text(f"Level {i + 1}: {THEMES[i]}", 18)]}]}


def small_button(name, anchor, caption, component, operation, argument=None, extra=()):
    call = {"object": f"Select/{name}", "component": component, "operation": operation}
    if argument is not None:
        call["argument"] = argument
    return {"name": name, "components": [
        rect(anchor, (-110, -26), (110, 26)),
        {"type": "UiButton", "fields": {"onClick": [call]}}, *extra],
        "children": [{"name": "Label", "components": [rect(offset_min=(16, 0), offset_max=(-16, 0)),
                                                      text(caption, 26)]}]}


def scene():
    levels = [level_button(i) for i in range(9)]
    return {"objects": [
        {"name": "Camera", "position": [0, 1, -5], "components": [{"type": "Camera"}]},
        {"name": "Loader", "components": [
            {"type": "LevelLoader", "fields": {"loadingScreen": "LoadingScreen", "slider": "LoadingScreen/Bar"}}]},
        {"name": "Select", "components": [{"type": "UiImage", "fields": {"color": [0.06, 0.05, 0.05, 1]}}],
         "children": [
             {"name": "Title", "components": [rect([0.5, 0.07], (-300, -30), (300, 30)),
                                              text("Select a level", 44, TEXT)]},
             {"name": "Levels", "components": [
                 {"type": "LevelSelection",
                  "fields": {"lvlButtons": [f"Select/Levels/Level{i + 1}" for i in range(9)]}}],
              "children": levels},
             small_button("Shop", [0.3, 0.93], "Shop", "ToTheShop", "jup", extra=[{"type": "ToTheShop"}]),
             small_button("Smithy", [0.5, 0.93], "Smithy", "LoadScene", "Jup", 20, [{"type": "LoadScene"}]),
             small_button("Menu", [0.7, 0.93], "Main menu", "LoadScene", "Jup", 0, [{"type": "LoadScene"}]),
         ]},
        {"name": "LoadingScreen", "active": False,
         "components": [{"type": "UiImage", "fields": {"color": [0.02, 0.02, 0.03, 1]}}],
         "children": [
             {"name": "Title", "components": [rect([0.5, 0.45], (-200, -30), (200, 30)), text("Loading...", 36, TEXT)]},
             {"name": "Bar", "components": [rect([0.5, 0.56], (-320, -14), (320, 14)),
                                            {"type": "UiSlider", "fields": {"interactable": False}}]}]},
    ]}


if __name__ == "__main__":
    out = Path(__file__).resolve().parent.parent / "scenes" / "level_select.json"
    out.write_text(json.dumps(scene(), indent=1) + "\n")
    print(f"wrote {out}")
