#!/usr/bin/python3
"""Writes the enemies' low-poly figures and their key-framed motion as asset files.

Run from the repository root:  /usr/bin/python3 assets/sources/make_figures.py
Plain Python 3, no packages. Writes:
  templates/zombie_figure.json, templates/guard_figure.json   the figures (visual only)
  animation/clips/{zombie,guard}_figure_*.json                 walk, chase, attack, fall
  animation/controllers/{zombie,guard}_figure.json             the state machines

A figure is a tree of joints built from boxes: every joint is an empty object at its pivot
(hip, knee, shoulder...) and carries its box as a child, so turning a joint swings the limb
below it. The root "Figure" stands at the feet, which is where the fall turns about. An
enemy's "Model" child carries the controller and a TemplateCopy of the figure; the agent's
collision volumes are not touched. Axes: +z forward, +y up, +x right; a positive turn about
x tips the top of a part forward.
"""

from pieces import box, joint, write


def limb(side, x, kind, m):
    """An arm ("Arm") or a leg ("Leg") on `side` ("L" or "R") at shoulder or hip offset x."""
    if kind == "Leg":
        return joint("Leg" + side, (x, -0.04, 0), [
            box("Thigh", (m["leg"], 0.44, m["leg"]), (0, -0.22, 0), m["trousers"]),
            joint("Shin" + side, (0, -0.44, 0), [
                box("Calf", (m["leg"] * 0.9, 0.42, m["leg"] * 0.9), (0, -0.21, 0), m["trousers"]),
                box("Foot", (m["leg"], 0.08, 0.26), (0, -0.44, 0.05), m["boots"]),
            ]),
        ])
    hand = [box("Hand", (0.09, 0.1, 0.1), (0, -0.31, 0), m["skin"])]
    if side == "R" and m.get("weapon"):
        hand.append(m["weapon"])
    return joint("Arm" + side, (x, 0.46, 0), [
        box("Upper", (m["arm"], 0.32, m["arm"]), (0, -0.15, 0), m["sleeve"]),
        joint("Fore" + side, (0, -0.3, 0), [
            box("Lower", (m["arm"] * 0.85, 0.28, m["arm"] * 0.85), (0, -0.13, 0), m["forearm"]),
        ] + hand),
    ])


def figure(name, m):
    head = [box("Skull", (0.23, 0.25, 0.23), (0, 0.13, 0), m["skin"])]
    head += m["head"]
    torso = [box("Chest", (m["chest"], 0.5, 0.24), (0, 0.26, 0), m["shirt"])]
    torso += m["torso"]
    torso += [joint("Head", (0, 0.54, 0.02), head),
              limb("L", -(m["chest"] / 2 + m["arm"] / 2), "Arm", m),
              limb("R", m["chest"] / 2 + m["arm"] / 2, "Arm", m)]
    hips = [box("Pelvis", (m["chest"] * 0.85, 0.18, 0.22), (0, 0, 0), m["trousers"]),
            joint("Torso", (0, 0.06, 0), torso),
            limb("L", -0.1, "Leg", m), limb("R", 0.1, "Leg", m)]
    return {"object": {"name": name, "children": [joint("Hips", (0, 0.96, 0), hips)]}}


P = "Figure/Hips/"
PARTS = {
    "hips": "Figure/Hips", "torso": P + "Torso", "head": P + "Torso/Head",
    "armL": P + "Torso/ArmL", "armR": P + "Torso/ArmR",
    "foreL": P + "Torso/ArmL/ForeL", "foreR": P + "Torso/ArmR/ForeR",
    "legL": P + "LegL", "legR": P + "LegR", "shinL": P + "LegL/ShinL", "shinR": P + "LegR/ShinR",
    "figure": "Figure", "figure_lift": "Figure",
}


def clip(length, loop, tracks):
    """tracks: {part: (property, [(time, value), ...])}"""
    return {"length": length, "loop": loop,
            "tracks": [{"path": PARTS[part], "property": prop,
                        "keys": [{"time": round(t, 4), "value": v} for t, v in keys]}
                       for part, (prop, keys) in tracks.items()]}


def cycle(length, frames):
    """Keys at equal times over a loop, the first repeated at the end so the loop closes."""
    step = length / len(frames)
    return [(i * step, v) for i, v in enumerate(frames)] + [(length, frames[0])]


def walk(length, swing, knee, arms, lean, sway, bob, arm_swing=0.0, fore=-10):
    """A walking cycle: legs swing opposite, knees bend on the passing leg, hips bob twice."""
    def rot(x, y=0, z=0):
        return [round(x, 2), y, z]
    return clip(length, True, {
        "legL": ("rotation", cycle(length, [rot(-swing), rot(0), rot(swing), rot(0)])),
        "legR": ("rotation", cycle(length, [rot(swing), rot(0), rot(-swing), rot(0)])),
        "shinL": ("rotation", cycle(length, [rot(5), rot(knee), rot(5), rot(5)])),
        "shinR": ("rotation", cycle(length, [rot(5), rot(5), rot(5), rot(knee)])),
        "armL": ("rotation", cycle(length, [rot(arms + arm_swing), rot(arms), rot(arms - arm_swing), rot(arms)])),
        "armR": ("rotation", cycle(length, [rot(arms - arm_swing), rot(arms), rot(arms + arm_swing), rot(arms)])),
        "foreL": ("rotation", cycle(length, [rot(fore)])),
        "foreR": ("rotation", cycle(length, [rot(fore)])),
        "torso": ("rotation", cycle(length, [rot(lean, 0, sway), rot(lean), rot(lean, 0, -sway), rot(lean)])),
        "hips": ("position", cycle(length, [[0, 0.96, 0], [0, 0.96 + bob, 0]] * 2)),
    })


def fall(length, direction, m):
    """Dying: the knees give, then the body tips over about the feet and lies on the floor."""
    tip = 88 * direction
    return clip(length, False, {
        "figure": ("rotation", [(0, [0, 0, 0]), (0.25, [8 * direction, 0, 0]),
                                (length * 0.8, [tip, 0, 6]), (length, [tip, 0, 4])]),
        "legL": ("rotation", [(0, [0, 0, 0]), (0.3, [-25 * direction, 0, -6]), (length, [-8, 0, -12])]),
        "legR": ("rotation", [(0, [0, 0, 0]), (0.3, [-20 * direction, 0, 5]), (length, [-4, 0, 10])]),
        "shinL": ("rotation", [(0, [0, 0, 0]), (0.3, [40, 0, 0]), (length, [10, 0, 0])]),
        "shinR": ("rotation", [(0, [0, 0, 0]), (0.3, [35, 0, 0]), (length, [6, 0, 0])]),
        "armL": ("rotation", [(0, [m, 0, 0]), (length * 0.6, [-60 * direction, 0, -40]), (length, [-20, 0, -70])]),
        "armR": ("rotation", [(0, [m, 0, 0]), (length * 0.6, [-50 * direction, 0, 35]), (length, [-10, 0, 80])]),
        "head": ("rotation", [(0, [0, 0, 0]), (length, [-20 * direction, 25, 0])]),
        # Lying flat, the body's half depth would sink into the floor: lift it by as much.
        "figure_lift": ("position", [(0, [0, 0, 0]), (length, [0, 0.13, 0])]),
    })


def controller(kind):
    clips = "animation/clips/" + kind + "_figure_"
    return {
        "parameters": [{"name": "OnAware", "type": "bool", "default": False},
                       {"name": "OnAttack", "type": "bool", "default": False},
                       {"name": "Attack", "type": "bool", "default": False}],
        "states": [{"name": "Walk", "clip": clips + "walk.json"},
                   {"name": "Chase", "clip": clips + "chase.json"},
                   {"name": "Strike", "clip": clips + "attack.json"}],
        "defaultState": "Walk",
        "transitions": [
            {"from": "any state", "to": "Strike", "conditions": [{"parameter": "OnAttack", "is": True}], "blend": 0.1},
            {"from": "any state", "to": "Strike", "conditions": [{"parameter": "Attack", "is": True}], "blend": 0.1},
            {"from": "Strike", "to": "Chase", "conditions": [{"parameter": "OnAttack", "is": False}, {"parameter": "Attack", "is": False}, {"parameter": "OnAware", "is": True}], "blend": 0.2},
            {"from": "Strike", "to": "Walk", "conditions": [{"parameter": "OnAttack", "is": False}, {"parameter": "Attack", "is": False}, {"parameter": "OnAware", "is": False}], "blend": 0.3},
            {"from": "Walk", "to": "Chase", "conditions": [{"parameter": "OnAware", "is": True}], "blend": 0.25},
            {"from": "Chase", "to": "Walk", "conditions": [{"parameter": "OnAware", "is": False}], "blend": 0.4}]}


def main():
    zombie = {
        "skin": "materials/zombie_skin.json", "shirt": "materials/zombie_rags.json",
        "sleeve": "materials/zombie_skin.json", "forearm": "materials/zombie_skin.json",
        "trousers": "materials/zombie_trousers.json", "boots": "materials/zombie_skin.json",
        "chest": 0.38, "arm": 0.1, "leg": 0.14,
        "head": [box("EyeL", (0.05, 0.03, 0.02), (-0.055, 0.15, 0.115), "materials/zombie_eyes.json"),
                 box("EyeR", (0.05, 0.03, 0.02), (0.055, 0.14, 0.115), "materials/zombie_eyes.json"),
                 box("Jaw", (0.17, 0.06, 0.14), (0, 0.0, 0.06), "materials/zombie_skin.json", (18, 0, 0))],
        "torso": [box("Rag", (0.3, 0.22, 0.05), (0.04, 0.05, 0.13), "materials/zombie_rags.json", (0, 0, 12)),
                  box("Ribs", (0.2, 0.16, 0.02), (-0.06, 0.3, 0.125), "materials/zombie_skin.json")],
    }
    guard = {
        "skin": "materials/guard_skin.json", "shirt": "materials/guard_uniform.json",
        "sleeve": "materials/guard_uniform.json", "forearm": "materials/guard_uniform.json",
        "trousers": "materials/guard_trousers.json", "boots": "materials/leather.json",
        "chest": 0.46, "arm": 0.13, "leg": 0.16,
        "weapon": box("Club", (0.06, 0.06, 0.62), (0, -0.33, 0.26), "materials/wood.json"),
        "head": [box("Helmet", (0.27, 0.12, 0.27), (0, 0.27, 0), "materials/iron.json"),
                 box("Brim", (0.33, 0.03, 0.33), (0, 0.21, 0), "materials/iron.json"),
                 box("Visor", (0.2, 0.04, 0.02), (0, 0.16, 0.12), "materials/iron.json")],
        "torso": [box("Tabard", (0.3, 0.56, 0.03), (0, 0.2, 0.13), "materials/guard_tabard.json"),
                  box("Belt", (0.48, 0.07, 0.26), (0, 0.02, 0), "materials/leather.json"),
                  box("Buckle", (0.07, 0.06, 0.02), (0, 0.02, 0.135), "materials/brass.json"),
                  box("PauldronL", (0.18, 0.08, 0.28), (-0.28, 0.5, 0), "materials/iron.json", (0, 0, 15)),
                  box("PauldronR", (0.18, 0.08, 0.28), (0.28, 0.5, 0), "materials/iron.json", (0, 0, -15))],
    }
    write("templates/zombie_figure.json", figure("Figure", zombie))
    write("templates/guard_figure.json", figure("Figure", guard))

    # Zombies shamble hunched with their arms held out, guards march upright and swing a club.
    write("animation/clips/zombie_figure_walk.json", walk(1.0, 20, 30, -75, 22, 7, 0.03, arm_swing=8, fore=-15))
    write("animation/clips/zombie_figure_chase.json", walk(0.6, 32, 50, -85, 30, 9, 0.05, arm_swing=14, fore=-20))
    write("animation/clips/guard_figure_walk.json", walk(0.8, 22, 30, 0, 0, 2, 0.025, arm_swing=18, fore=-12))
    write("animation/clips/guard_figure_chase.json", walk(0.55, 35, 60, -5, 12, 3, 0.05, arm_swing=32, fore=-45))

    write("animation/clips/zombie_figure_attack.json", clip(0.7, True, {
        "torso": ("rotation", cycle(0.7, [[25, 0, 0], [38, 10, 0], [20, -10, 0]])),
        "armL": ("rotation", cycle(0.7, [[-120, 0, -10], [-40, 0, 10], [-95, 0, 0]])),
        "armR": ("rotation", cycle(0.7, [[-95, 0, 10], [-125, 0, 0], [-40, 0, -10]])),
        "foreL": ("rotation", cycle(0.7, [[-20, 0, 0], [-5, 0, 0], [-30, 0, 0]])),
        "foreR": ("rotation", cycle(0.7, [[-30, 0, 0], [-20, 0, 0], [-5, 0, 0]])),
        "head": ("rotation", cycle(0.7, [[-10, 0, 0], [10, 0, 0], [-5, 0, 0]])),
        "legL": ("rotation", cycle(0.7, [[-15, 0, 0]])), "legR": ("rotation", cycle(0.7, [[10, 0, 0]])),
    }))
    write("animation/clips/guard_figure_attack.json", clip(0.6, True, {
        "torso": ("rotation", cycle(0.6, [[0, -25, 0], [15, 20, 0], [5, 0, 0]])),
        "armR": ("rotation", cycle(0.6, [[-160, 0, -10], [-30, 0, 0], [-70, 0, 0]])),
        "foreR": ("rotation", cycle(0.6, [[-30, 0, 0], [-5, 0, 0], [-20, 0, 0]])),
        "armL": ("rotation", cycle(0.6, [[-40, 0, -20], [-20, 0, -10], [-30, 0, -15]])),
        "legL": ("rotation", cycle(0.6, [[-20, 0, 0]])), "legR": ("rotation", cycle(0.6, [[15, 0, 0]])),
        "shinR": ("rotation", cycle(0.6, [[15, 0, 0]])),
    }))
    # A zombie keels over backwards, a guard falls forward onto his face.
    for kind, direction, arms in (("zombie", -1, -75), ("guard", 1, 0)):
        write("animation/clips/%s_figure_fall.json" % kind, fall(1.1, direction, arms))

    write("animation/controllers/zombie_figure.json", controller("zombie"))
    write("animation/controllers/guard_figure.json", controller("guard"))


if __name__ == "__main__":
    main()
