#!/usr/bin/env python3
"""Writes the screens of the game shell: templates/settings_screen.json (the settings screen
shared by the main menu and the pause panel), templates/hud_overlay.json (the heads-up
display's crosshair, hurt flash and mark, captions, message line and stealth indicator that
the shell adds to every level), templates/pause_panel.json and scenes/main_menu.json. Every
layout is for the 1280 x 720 reference screen; the engine scales it to the window.

Run from the repository's root after changing it: python3 assets/sources/ui/shell_screens.py
Needs only Python's standard library.
"""
import json

def rect(amin, amax, omin, omax, pivot=None):
    f = {"anchorMin": amin, "anchorMax": amax, "offsetMin": omin, "offsetMax": omax}
    if pivot: f["pivot"] = pivot
    return {"type": "ScreenRect", "fields": f}

def at(x, y, w, h):  # a fixed box at (x, y) from the parent's top-left corner
    return rect([0, 0], [0, 0], [x, y], [x + w, y + h])

def label(text, size=24, align=None, color=None):
    f = {"text": text, "fontSize": size}
    if align: f["alignment"] = align
    if color: f["color"] = color
    return {"type": "UiLabel", "fields": f}

def image(color, sprite=None, blocks=False):
    f = {"color": color, "blocksPointer": blocks}
    if sprite: f["sprite"] = sprite
    return {"type": "UiImage", "fields": f}

def button(name, box, text, calls, extra=()):
    return {"name": name, "components": [box, {"type": "UiButton", "fields": {"onClick": calls}}, *extra],
            "children": [{"name": "Label", "components": [label(text, 26, "Center")]}]}

def call(obj, comp, op, arg=None):
    c = {"object": obj, "component": comp, "operation": op}
    if arg is not None: c["argument"] = arg
    return c

def centred(y, w=320, h=56):  # a button centred across the screen at height fraction y
    return rect([0.5, y], [0.5, y], [-w / 2, -h / 2], [w / 2, h / 2])

TITLE = [0.95, 0.88, 0.7]

# ---- the settings screen -------------------------------------------------------------------
rows = [("Mouse sensitivity", "Sensitivity"), ("Field of view", "FieldOfView"),
        ("Master volume", "Volume"), ("Effects volume", "Effects"), ("Music volume", "Music")]
toggles = [("Invert look", "InvertLook", "ToggleInvertLook"), ("Fullscreen", "Fullscreen", "ToggleFullscreen"),
           ("Captions", "Captions", "ToggleCaptions")]
children = [{"name": "Title", "components": [at(40, 16, 500, 48), label("Settings", 40, None, TITLE)]}]
fields = {}
y = 84
for text, name in rows:
    children.append({"name": name, "components": [at(40, y, 520, 40)], "children": [
        {"name": "Name", "components": [at(0, 0, 220, 40), label(text, 22)]},
        {"name": "Slider", "components": [at(230, 8, 200, 24), {"type": "UiSlider"}]},
        {"name": "Value", "components": [at(444, 0, 76, 40), label("", 22, "Right")]}]})
    slider_field = {"Sensitivity": "sensitivity", "FieldOfView": "fieldOfView", "Volume": "volume",
                    "Effects": "effectsVolume", "Music": "musicVolume"}[name]
    fields[slider_field + "Slider"] = "SettingsScreen/Panel/" + name + "/Slider"
    fields[slider_field + "Label"] = "SettingsScreen/Panel/" + name + "/Value"
    y += 50
for text, name, operation in toggles:
    children.append({"name": name, "components": [at(40, y, 520, 40)], "children": [
        {"name": "Name", "components": [at(0, 0, 220, 40), label(text, 22)]},
        {"name": "Switch", "components": [at(230, 0, 120, 40), {"type": "UiButton", "fields": {"onClick": [
            call("SettingsScreen", "SettingsPanel", operation)]}}],
         "children": [{"name": "Value", "components": [label("", 22, "Center")]}]}]})
    fields[{"InvertLook": "invertLookLabel", "Fullscreen": "fullscreenLabel", "Captions": "captionsLabel"}[name]] = \
        "SettingsScreen/Panel/" + name + "/Switch/Value"
    y += 50
children.append({"name": "Defaults", "components": [at(40, y + 10, 310, 44), {"type": "UiButton", "fields": {
    "onClick": [call("SettingsScreen", "SettingsPanel", "RestoreDefaults")]}}],
    "children": [{"name": "Label", "components": [label("Restore defaults", 22, "Center")]}]})
children.append({"name": "KeysTitle", "components": [at(600, 32, 460, 36), label("Keys (click, then press the new key)", 20, None, TITLE)]})
children.append({"name": "Keys", "components": [at(600, 84, 460, 11 * 40)]})
fields["keyList"] = "SettingsScreen/Panel/Keys"
fields["keyRowHeight"] = 40
settings = {"object": {"name": "SettingsScreen", "components": [
    {"type": "SettingsPanel", "fields": fields}],
    "children": [{"name": "Panel", "components": [rect([0.5, 0.5], [0.5, 0.5], [-560, -300], [560, 280]),
                                                    image([0.1, 0.09, 0.09, 0.94], None, True)],
                  "children": children}]}}

# ---- the heads-up display's feedback ---------------------------------------------------------
white = [1, 1, 1, 0.85]
hud = {"object": {"name": "HudOverlay", "children": [
    {"name": "HurtFlash", "components": [image([1, 1, 1, 0], "ui/hurt_vignette.png")]},
    {"name": "HurtMark", "components": [rect([0.5, 0.5], [0.5, 0.5], [-14, -174], [14, -146]),
                                        image([0.9, 0.1, 0.08, 0])]},
    {"name": "Crosshair", "components": [rect([0.5, 0.5], [0.5, 0.5], [-10, -10], [10, 10])], "children": [
        {"name": "Across", "components": [at(0, 9, 20, 2), image(white)]},
        {"name": "Down", "components": [at(9, 0, 2, 20), image(white)]}]},
    {"name": "Stealth", "active": False, "components": [
        {"type": "StealthIndicator", "fields": {"visibility": "HudOverlay/Stealth/Visibility",
                                                "noise": "HudOverlay/Stealth/Noise",
                                                "icon": "HudOverlay/Stealth/Icon"}}],
     "children": [
        {"name": "Icon", "components": [rect([0, 1], [0, 1], [24, -136], [52, -108]), image([1, 1, 1, 1])]},
        {"name": "Visibility", "components": [rect([0, 1], [0, 1], [62, -140], [324, -104]), label("", 24)]},
        {"name": "Noise", "components": [rect([0, 1], [0, 1], [24, -176], [324, -144]), label("", 22)]}]},
    {"name": "Messages", "components": [rect([0.5, 0.12], [0.5, 0.12], [-400, -18], [400, 18]),
                                        label("", 24, "Center", [0.95, 0.9, 0.75]),
                                        {"type": "MessageLine", "fields": {"label": "HudOverlay/Messages"}}]},
    {"name": "Captions", "components": [
        rect([0.5, 1], [0.5, 1], [-420, -190], [420, -100]),
        {"type": "Captions", "fields": {
            "lines": ["HudOverlay/Captions/Line1", "HudOverlay/Captions/Line2", "HudOverlay/Captions/Line3"],
            "barkClips": [f"sounds/barks/{kind}/{clip}.ogg" for kind in ("zombie", "guard")
                          for clip in ("hey_1", "hey_2", "where_are_you", "take_this", "damn_you")],
            "barkTexts": ["HEY!", "Hey, you!", "Where are you?", "Take this!", "Damn you!"] * 2}}],
     "children": [{"name": "Line%d" % i, "components": [at(0, 30 * (i - 1), 840, 30), label("", 22, "Center")]}
                  for i in (1, 2, 3)]}]}}

# ---- the pause panel -------------------------------------------------------------------------
pause_buttons = [
    ("Resume", "Resume", call("PausePanel", "PauseMenu", "Resume")),
    ("Settings", "Settings", call("PausePanel", "MenuScreens", "Show", 1)),
    ("MainMenu", "Main menu", call("PausePanel", "ToMenu", "LoadMainMenu")),
    ("Quit", "Quit", call("PausePanel", "QuitGame", "Quit")),
]
main_children = [{"name": "Title", "components": [centred(0.25, 600, 80), label("Paused", 56, "Center", TITLE)]}]
for i, (name, text, c) in enumerate(pause_buttons):
    main_children.append(button(name, centred(0.42 + i * 0.11), text, [c]))

def settings_holder(menu_path):
    return {"name": "SettingsView", "active": False, "components": [image([0, 0, 0, 0.55])],
            "children": [
                {"name": "Screen", "components": [{"type": "TemplateCopy", "fields": {"piece": "templates/settings_screen.json"}}]},
                button("Back", centred(0.93, 240, 44), "Back", [call(menu_path, "MenuScreens", "Back")])]}

pause = {"object": {"name": "PausePanel", "components": [
    {"type": "PauseMenu", "fields": {"menu": "PausePanel"}},
    {"type": "MenuScreens", "fields": {"screens": ["PausePanel/Main", "PausePanel/SettingsView"], "startShown": False}},
    {"type": "ToMenu"}, {"type": "QuitGame"}],
    "children": [{"name": "Main", "active": False, "components": [image([0, 0, 0, 0.6], None, True)],
                  "children": main_children},
                 settings_holder("PausePanel")]}}

# ---- the main menu -------------------------------------------------------------------------
menu_buttons = [
    ("NewGame", "New game", call("Menu", "StartButton", "StartGame"), []),
    ("Continue", "Continue", call("Menu/Main/Continue", "ContinueButton", "ContinueGame"),
     [{"type": "ContinueButton"}, {"type": "ContinueEnabler", "fields": {"button": "Menu/Main/Continue"}}]),
    ("Levels", "Level select", call("Menu", "LoadScene", "Jup", 1), []),
    ("Settings", "Settings", call("Menu", "MenuScreens", "Show", 1), []),
    ("Quit", "Quit", call("Menu", "QuitGame", "Quit"), []),
]
main = [{"name": "Title", "components": [centred(0.2, 700, 90), label("Gloomcrawl", 64, "Center", TITLE)]},
        {"name": "Tagline", "components": [centred(0.3, 700, 30), label("Hide in the dark. Strike from the shadows.", 22, "Center", [0.7, 0.66, 0.6])]}]
for i, (name, text, c, extra) in enumerate(menu_buttons):
    main.append(button(name, centred(0.42 + i * 0.1), text, [c], extra))
scene = {"objects": [
    {"name": "Camera", "components": [{"type": "Camera"}]},
    {"name": "Menu", "components": [image([0.06, 0.05, 0.06, 1], None, True),
                                    {"type": "MenuScreens", "fields": {"screens": ["Menu/Main", "Menu/SettingsView"]}},
                                    {"type": "StartButton"}, {"type": "LoadScene"}, {"type": "QuitGame"}],
     "children": [{"name": "Main", "children": main}, settings_holder("Menu")]}]}

def dump(path, data):
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")

dump("assets/templates/settings_screen.json", settings)
dump("assets/templates/hud_overlay.json", hud)
dump("assets/templates/pause_panel.json", pause)
dump("assets/scenes/main_menu.json", scene)
