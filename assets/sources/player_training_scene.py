#!/usr/bin/env python3
"""Writes scenes/player_training.json, the "PlayerTraining" scene, where each of the player's
mechanics can be tried in turn along one course:

  lit room (start)   two lamps, one that a shot puts out and one that stays; a hard floor
  dark corridor      no light, a shadow zone along it
  climbing hall      a ladder up a platform, a ledge to climb onto, a hook target high above
                     a second platform
  arena              a zombie and a guard

Run from the repository root after changing it:  python3 assets/sources/player_training_scene.py
Every mesh is the unit box; objects are sized by their scale. y is up, the course runs along +z.
The levels' script (level_scenes.py) builds with the pieces defined here too.
"""
import copy
import json
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent
LEVEL = "Level"
BOX = "meshes/unit_box.json"
WALL = "materials/dungeon_wall.json"
FLOOR = "materials/dungeon_floor.json"
CEILING = "materials/dungeon_ceiling.json"
FLAGSTONES = "materials/flagstone_floor.json"
WOOD = "materials/wood.json"


def solid(name, centre, size, material, layer=5):
    """A static box of level geometry: drawn, solid, fixed in place."""
    return {"name": name, "position": list(centre), "scale": list(size), "layer": layer,
            "components": [{"type": "MeshHolder", "fields": {"mesh": BOX}},
                           {"type": "MeshRenderer", "fields": {"material": material}},
                           {"type": "BoxVolume", "fields": {"fixedInPlace": True}}]}


def shape(name, centre, size, material):
    """A drawn box that nothing collides with (ladder rails and rungs, bulbs)."""
    return {"name": name, "position": list(centre), "scale": list(size),
            "components": [{"type": "MeshHolder", "fields": {"mesh": BOX}},
                           {"type": "MeshRenderer", "fields": {"material": material}}]}


def zone(name, centre, size, components=(), tag=None):
    """An invisible trigger volume with the components that react to it."""
    made = {"name": name, "position": list(centre), "layer": 2,
            "components": [{"type": "BoxVolume", "fields": {"trigger": True, "size": list(size)}},
                           *components]}
    if tag:
        made["tag"] = tag
    return made


def group(name, children):
    return {"name": name, "children": children}


def walls():
    w = WALL
    return group("Walls", [
        # Lit room: x -6..6, z 0..12, open to the corridor in the middle of its north side.
        solid("LitSouth", (0, 1.75, -0.15), (12.6, 3.5, 0.3), w),
        solid("LitWest", (-6.15, 1.75, 6), (0.3, 3.5, 12), w),
        solid("LitEast", (6.15, 1.75, 6), (0.3, 3.5, 12), w),
        solid("LitNorthWest", (-3.9, 1.75, 12.15), (4.8, 3.5, 0.3), w),
        solid("LitNorthEast", (3.9, 1.75, 12.15), (4.8, 3.5, 0.3), w),
        # Dark corridor: x -1.5..1.5, z 12..24.
        solid("CorridorWest", (-1.65, 1.5, 18.15), (0.3, 3, 11.7), w),
        solid("CorridorEast", (1.65, 1.5, 18.15), (0.3, 3, 11.7), w),
        # Climbing hall: x -8..8, z 24..44, 8 high, open to the arena on its east side.
        solid("HallSouthWest", (-4.9, 4, 23.85), (6.8, 8, 0.3), w),
        solid("HallSouthEast", (4.9, 4, 23.85), (6.8, 8, 0.3), w),
        solid("HallWest", (-8.15, 4, 34), (0.3, 8, 20.6), w),
        solid("HallNorth", (0, 4, 44.15), (16.6, 8, 0.3), w),
        solid("HallEastSouth", (8.15, 4, 24.85), (0.3, 8, 2.3), w),
        solid("HallEastNorth", (8.15, 4, 36.65), (0.3, 8, 15.3), w),
        solid("HallEastLintel", (8.15, 5.5, 27.5), (0.3, 5, 3), w),
        # Over the doorways where a lower room meets a higher one.
        solid("LitNorthLintel", (0, 3.25, 12.15), (3, 0.5, 0.3), w),
        solid("HallSouthLintel", (0, 5.5, 23.85), (3, 5, 0.3), w),
        # Arena: x 8..20, z 24..36.
        solid("ArenaSouth", (14, 1.75, 23.85), (12.3, 3.5, 0.3), w),
        solid("ArenaNorth", (14, 1.75, 36.15), (12.3, 3.5, 0.3), w),
        solid("ArenaEast", (20.15, 1.75, 30), (0.3, 3.5, 12.6), w),
    ])


def floors():
    f = FLOOR
    return group("Floors", [
        solid("LitRoomFloor", (0, -0.1, 6), (12, 0.2, 12), f),
        solid("CorridorFloor", (0, -0.1, 18), (3, 0.2, 12), f),
        solid("HallFloor", (0, -0.1, 34), (16, 0.2, 20), f),
        solid("ArenaFloor", (14, -0.1, 30), (12, 0.2, 12), f),
    ])


def ceilings():
    """Drawn only: nothing reaches them, and the hook's ray is meant for the plate."""
    c = CEILING
    return group("Ceilings", [
        shape("LitRoomCeiling", (0, 3.6, 6), (12.6, 0.2, 12.6), c),
        shape("CorridorCeiling", (0, 3.1, 18), (3.6, 0.2, 12), c),
        shape("HallCeiling", (0, 8.1, 34), (16.6, 0.2, 20.6), c),
        shape("ArenaCeiling", (14, 3.6, 30), (12.6, 0.2, 12.6), c),
    ])


def lamp(name, zone_kind, at, zone_min, zone_max, colour):
    """A flickering lamp hanging at `at` whose light zone (`zone_kind`: "Light", which a shot
    puts out, or "IndestructableLight") spans the box zone_min..zone_max (world), with a small
    solid core inside its fixture, so that a shot at the lamp hits it, and its light source:
    all on one object, so that the light goes when the lamp does."""
    centre = [(lo + hi) / 2 for lo, hi in zip(zone_min, zone_max)]
    size = [hi - lo for lo, hi in zip(zone_min, zone_max)]
    offset = [c - a for c, a in zip(centre, at)]
    return {"name": name, "position": list(at),
            "components": [
                {"type": "BoxVolume",
                 "fields": {"trigger": True, "size": size, "offset": offset}},
                {"type": "BoxVolume", "fields": {"size": [0.5, 0.5, 0.5]}},
                {"type": zone_kind},
                {"type": "PointLightSource",
                 "fields": {"color": colour, "range": 8, "intensity": 2.6}},
                {"type": "LightFlicker", "fields": {"depth": 0.15, "speed": 5}},
                {"type": "TemplateCopy", "fields": {"piece": "templates/lamp_fixture.json"}}]}


def lit_room():
    hard_floor = solid("HardFloor", (3.5, 0.0, 8.5), (3, 0.04, 3), FLAGSTONES)
    return group("LitRoom", [
        lamp("ShootableLamp", "Light", (-3, 3.0, 6), (-6, 0, 0), (0, 3, 12), [1.0, 0.85, 0.6]),
        lamp("SturdyLamp", "IndestructableLight", (3, 3.0, 6), (0, 0, 0), (6, 3, 12), [0.8, 0.88, 1.0]),
        hard_floor,
        zone("HardFloorZone", (3.5, 0.9, 8.5), (3, 1.8, 3), [{"type": "HardWalk"}]),
    ])


def dark_corridor():
    return group("DarkCorridor", [zone("ShadowZone", (0, 1.5, 18), (3, 3, 11),
                                       [{"type": "TagChanger"}])])


def ladder():
    """A ladder 4 high up the south face (z = 30) of a platform, at x = -5.5: the player climbs
    in the body zone, steps off at the foot in the bottom zone and is carried from the top zone
    to the end point on the platform."""
    x, face = -5.5, 30.0
    rungs = [shape(f"Rung{i}", (0, 0.35 + 0.35 * i, 0), (0.9, 0.06, 0.06), WOOD)
             for i in range(11)]
    return group("Ladder", [
        solid("LadderPlatform", (-5.5, 2, 34), (5, 4, 8), WALL),
        {"name": "Rails", "position": [x, 0, face - 0.1], "children": [
            shape("RailLeft", (-0.45, 2.1, 0), (0.08, 4.2, 0.08), WOOD),
            shape("RailRight", (0.45, 2.1, 0), (0.08, 4.2, 0.08), WOOD),
            *rungs]},
        zone("LadderBody", (x, 2.0, face - 0.6), (1.0, 4.0, 1.0),
             [{"type": "LadderType", "fields": {"isLadder": True}}]),
        zone("LadderBottom", (x, 0.7, face - 0.6), (1.4, 1.0, 1.4),
             [{"type": "LadderType", "fields": {"isLadderBottom": True}}]),
        zone("LadderTop", (x, 4.1, face - 0.6), (1.4, 0.6, 1.4),
             [{"type": "LadderType",
               "fields": {"isLadderTop": True, "topLadderEndPoint": "Ladder/LadderTopEnd"}}]),
        {"name": "LadderTopEnd", "position": [x, 4.95, face + 1.2]},
    ])


def ledge():
    """A ledge 1.4 high; the climb is possible from the strip of floor right in front of it."""
    return group("Ledge", [
        solid("LedgeBlock", (0, 0.7, 34), (3, 1.4, 2.5), WALL),
        zone("LedgeEdge", (0, 0.9, 32.4), (3, 1.8, 0.5), tag="Climb"),
    ])


def hook_target():
    """A platform 4.5 high against the hall's north wall, too high to jump onto, and the target
    plate high above it that the hook catches on (any level surface in range does); seen from
    the middle of the hall the plate shows over the platform's edge."""
    return group("HookTarget", [
        solid("HookPlatform", (5.5, 2.25, 42), (5, 4.5, 4), WALL),
        solid("HookPlate", (5.5, 7.0, 43.9), (2.4, 1.2, 0.2), "training/hook_target.json"),
    ])


def lights():
    return group("Lights", [
        {"name": "Ambient", "components": [
            {"type": "AmbientLight", "fields": {"color": [0.5, 0.55, 0.7], "intensity": 0.08}}]},
        {"name": "HallLamp", "position": [0, 6.5, 28], "components": [
            {"type": "PointLightSource",
             "fields": {"color": [0.9, 0.85, 0.75], "range": 20, "intensity": 1.8}},
            {"type": "LightFlicker", "fields": {"depth": 0.15, "speed": 4}},
            {"type": "TemplateCopy", "fields": {"piece": "templates/lamp_fixture.json"}}]},
        {"name": "ArenaLamp", "position": [14, 3.2, 30], "components": [
            {"type": "PointLightSource",
             "fields": {"color": [1.0, 0.6, 0.45], "range": 10, "intensity": 2.0}},
            {"type": "LightFlicker", "fields": {"depth": 0.2, "speed": 4}},
            {"type": "TemplateCopy", "fields": {"piece": "templates/lamp_fixture.json"}}]},
    ])


def screen_rect(anchor, offset_min, offset_max, pivot):
    return {"type": "ScreenRect", "fields": {"anchorMin": anchor, "anchorMax": anchor,
                                               "offsetMin": offset_min, "offsetMax": offset_max,
                                               "pivot": pivot}}


def label(text, size, colour=(0.95, 0.9, 0.85)):
    return {"type": "UiLabel", "fields": {"text": text, "color": list(colour), "fontSize": size}}


def hud():
    top_left, top_right, bottom = [0, 1], [1, 1], [0.5, 0]
    return {"name": "HUD", "children": [
        {"name": "BarBack", "components": [
            screen_rect(top_left, [24, -56], [324, -32], [0, 0.5]),
            {"type": "UiImage", "fields": {"color": [0.1, 0.05, 0.05, 0.8]}}]},
        {"name": "Bar", "components": [
            screen_rect(top_left, [24, -56], [324, -32], [0, 0.5]),
            {"type": "UiImage", "fields": {"color": [0.75, 0.1, 0.1, 0.9]}}]},
        {"name": "Ratio", "components": [
            screen_rect(top_left, [24, -96], [324, -60], [0, 0.5]), label("100% HP", 28)]},
        {"name": "Ammo", "components": [
            screen_rect(top_right, [-90, -60], [-24, -20], [1, 0.5]), label("30", 32),
            {"type": "AmmoDisplay", "fields": {"ammo": 30, "ammoDisplay": "HUD/Ammo"}},
            {"type": "ShownWhileHeld", "fields": {"item": "Player/Camera/Gun", "label": "HUD/Ammo"}}]},
        {"name": "Stealth", "components": [
            {"type": "StealthIndicator",
             "fields": {"player": "Player", "visibility": "HUD/Visibility", "noise": "HUD/Noise",
                        "icon": "HUD/VisibilityIcon"}}]},
        {"name": "VisibilityIcon", "components": [
            screen_rect(top_left, [24, -136], [52, -108], [0, 0.5]),
            {"type": "UiImage", "fields": {"color": [1.0, 0.85, 0.3, 1.0]}}]},
        {"name": "Visibility", "components": [
            screen_rect(top_left, [62, -140], [324, -104], [0, 0.5]), label("Player", 28)]},
        {"name": "Noise", "components": [
            screen_rect(top_left, [24, -176], [324, -144], [0, 0.5]), label("Noise 1.0", 22)]},
        {"name": "Controls", "components": [
            screen_rect(bottom, [-600, 16], [600, 44], [0.5, 0]),
            label("Ladder: W/S   Ledge: E   Hook: hold Q, Space lets go   Size: B V C   "
                  "Crouch: C   Lean: Q/E", 20, (0.85, 0.85, 0.8))]},
    ]}


def player(position=(0, 0.9, 2.5), view_children=None, after_emitter=(), last=({"type": "ResizePlayer"},)):
    """The player with every ability; levels add footsteps after the emitter and end with SavePos."""
    if view_children is None:
        view_children = [arms(), gun(), {"name": "StrikeOrigin", "position": [0, -0.2, 0.4]}]
    return {
        "name": "Player", "tag": "Player", "layer": 1, "position": list(position),
        "components": [
            {"type": "CharacterCapsule", "fields": {"height": 1.8, "radius": 0.4}},
            # The contact volume through which zombies and guards that touch the player notice it.
            {"type": "SphereVolume",
             "fields": {"trigger": True, "radius": 0.8, "mask": ["Zombie", "Guard"]}},
            {"type": "FirstPersonLook"},
            {"type": "CapsuleWalkController"},
            {"type": "SoundEmitter"},
            *after_emitter,
            {"type": "PlayerExample",
             "fields": {"attackSound": "player/audio/swing.wav", "zombieLayer": ["Zombie"],
                        "GuardLayer": ["Guard"], "sphereCastSpawn": "Player/Camera/StrikeOrigin",
                        "bloodEffect": "player/blood.json"}},
            {"type": "Crouch", "fields": {"CrouchHeight": 1.0}},
            {"type": "leaning"},
            {"type": "HealthBar", "fields": {"CurrentHPbar": "HUD/Bar", "ratioText": "HUD/Ratio"}},
            {"type": "Ladder",
             "fields": {"usingFirstPersonControllerSetUp": True, "climbSpeed": 14}},
            {"type": "ClimbUp",
             "fields": {"anim": "Player/ClimbRig", "parkourCam": "Player/ClimbRig/ParkourCam",
                        "regulairCam": "Player/Camera"}},
            {"type": "GrapplingHook",
             "fields": {"cam": "Player/Camera", "cullingMask": [LEVEL], "MaxDistance": 25,
                        "hand": "Player/Hand", "FPC": "Player", "LR": "Rope"}},
            *last,
        ],
        "children": [
            # The first child is the view that the look pitches and the lean moves; the arm (the
            # first animation controller below the player) and the gun follow it.
            {"name": "Camera", "position": [0, 0.7, 0], "components": [
                {"type": "Camera", "fields": {"fieldOfView": 70, "drawOrder": 1}}],
             "children": view_children},
            {"name": "ClimbRig", "components": [
                {"type": "AnimationController",
                 "fields": {"controller": "animation/controllers/player_climb.json"}}],
             "children": [{"name": "ParkourCam", "position": [0, 0.7, 0], "components": [
                 {"type": "Camera", "fields": {"fieldOfView": 70, "drawOrder": 0}}]}]},
            {"name": "Hand", "position": [0.3, 0.35, 0.4]},
        ],
    }


def arms():
    """The player's arm with a blade, swung by the attack clip, whose blow calls DamageEvent."""
    return {"name": "Arms", "components": [
        {"type": "AnimationController",
         "fields": {"controller": "player/animation/arm_controller.json"}},
        {"type": "AttackEvent"}],
        "children": [{"name": "Arm", "position": [0.35, -0.35, 0.45], "children": [
            shape("Forearm", (0, 0, 0), (0.09, 0.09, 0.4), "player/arm_material.json"),
            shape("Blade", (0, 0.02, 0.38), (0.03, 0.05, 0.45), "player/blade_material.json")]}]}


def gun():
    """The ray gun in the left hand: the secondary button fires it at the screen's centre."""
    return {"name": "Gun", "position": [-0.3, -0.3, 0.5], "components": [
        {"type": "RayGunTrigger"},
        {"type": "RayGun", "fields": {"ammo": 30, "shootRate": 0.25,
                                      "m_shotPrefab": "player/projectile.json"}}],
        "children": [shape("Barrel", (0, 0, 0.05), (0.07, 0.07, 0.35), "materials/metal.json")]}


def rope():
    return {"name": "Rope", "components": [
        {"type": "LineRenderer", "enabled": False,
         "fields": {"width": 0.04, "color": [0.55, 0.45, 0.3]}}]}


def _demo_object(name):
    demo = json.loads((ASSETS / "scenes" / "demo.json").read_text())
    return next(o for o in demo["objects"] if o["name"] == name)


ZOMBIE = _demo_object("Zombie1")
GUARD = _demo_object("Guard")


def enemy(kind, name, at, wander_speed, chase_speed, view=10.0, waypoints=None, health=100):
    """A zombie ("Zombie", "Boss") or a guard with the demo's figure and barks, tuned so that a
    running player (7 m/s) outpaces it unless the scene asks for more."""
    made = copy.deepcopy(GUARD if kind == "Guard" else ZOMBIE)
    text = json.dumps(made).replace("Zombie1/", f"{name}/").replace("Guard/", f"{name}/")
    made = json.loads(text)
    made["name"] = name
    made["position"] = list(at)
    made["layer"] = 7 if kind == "Guard" else 6
    agent = made["components"][0]
    if kind == "Boss":
        agent["type"] = "BossExample"
        made["scale"] = [1.35, 1.35, 1.35]
    fields = agent["fields"]
    fields.update({"wanderSpeed": wander_speed, "chaseSpeed": chase_speed, "viewDistance": view,
                   "health": health, "WanderRadius": 5.0})
    if waypoints:
        fields["wanderType"] = "Waypoint"
        fields["waypoints"] = waypoints
    return made


def scene():
    return {"objects": [
        {"name": "Navigation", "components": [{"type": "NavigationBaker"}]},
        floors(), walls(), ceilings(), lit_room(), dark_corridor(), ladder(), ledge(), hook_target(),
        lights(), hud(), player(), rope(),
        enemy("Zombie", "Zombie", (16, 1, 32), 1.0, 3.5, view=8),
        enemy("Guard", "Guard", (12, 1, 27), 1.5, 5.0, view=9),
    ]}


if __name__ == "__main__":
    out = Path(__file__).resolve().parent.parent / "scenes" / "player_training.json"
    out.write_text(json.dumps(scene(), indent=1) + "\n")
    print(f"wrote {out}")
