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
"""
import json
from pathlib import Path

LEVEL = "Level"
BOX = "meshes/unit_box.json"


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
    w = "training/wall.json"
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
        # Arena: x 8..20, z 24..36.
        solid("ArenaSouth", (14, 1.75, 23.85), (12.3, 3.5, 0.3), w),
        solid("ArenaNorth", (14, 1.75, 36.15), (12.3, 3.5, 0.3), w),
        solid("ArenaEast", (20.15, 1.75, 30), (0.3, 3.5, 12.6), w),
    ])


def floors():
    f = "training/floor.json"
    return group("Floors", [
        solid("LitRoomFloor", (0, -0.1, 6), (12, 0.2, 12), f),
        solid("CorridorFloor", (0, -0.1, 18), (3, 0.2, 12), f),
        solid("HallFloor", (0, -0.1, 34), (16, 0.2, 20), f),
        solid("ArenaFloor", (14, -0.1, 30), (12, 0.2, 12), f),
    ])


def lamp(name, zone_kind, kind_material, at, zone_min, zone_max, colour):
    """A lamp hanging at `at` whose light zone (`zone_kind`) spans the box zone_min..zone_max
    (world), with a small solid fixture, so that a shot at the lamp hits it, and its light
    source: all on one object, so that the light goes when the lamp does."""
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
                 "fields": {"color": colour, "range": 8, "intensity": 2.6}}],
            "children": [shape("Bulb", (0, 0, 0), (0.4, 0.4, 0.4), kind_material),
                         shape("Cord", (0, 0.5, 0), (0.04, 1.0, 0.04), "training/wall.json")]}


def lit_room():
    hard_floor = solid("HardFloor", (3.5, 0.0, 8.5), (3, 0.04, 3), "training/hard_floor.json")
    return group("LitRoom", [
        lamp("ShootableLamp", "Light", "training/lamp.json", (-3, 3.0, 6), (-6, 0, 0), (0, 3, 12),
             [1.0, 0.85, 0.6]),
        lamp("SturdyLamp", "IndestructableLight", "training/sturdy_lamp.json", (3, 3.0, 6), (0, 0, 0), (6, 3, 12),
             [0.8, 0.88, 1.0]),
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
    rungs = [shape(f"Rung{i}", (0, 0.35 + 0.35 * i, 0), (0.9, 0.06, 0.06), "training/ladder.json")
             for i in range(11)]
    return group("Ladder", [
        solid("LadderPlatform", (-5.5, 2, 34), (5, 4, 8), "training/platform.json"),
        {"name": "Rails", "position": [x, 0, face - 0.1], "children": [
            shape("RailLeft", (-0.45, 2.1, 0), (0.08, 4.2, 0.08), "training/ladder.json"),
            shape("RailRight", (0.45, 2.1, 0), (0.08, 4.2, 0.08), "training/ladder.json"),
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
        solid("LedgeBlock", (0, 0.7, 34), (3, 1.4, 2.5), "training/ledge.json"),
        zone("LedgeEdge", (0, 0.9, 32.4), (3, 1.8, 0.5), tag="Climb"),
    ])


def hook_target():
    """A platform 4.5 high against the hall's north wall, too high to jump onto, and the target
    plate high above it that the hook catches on (any level surface in range does); seen from
    the middle of the hall the plate shows over the platform's edge."""
    return group("HookTarget", [
        solid("HookPlatform", (5.5, 2.25, 42), (5, 4.5, 4), "training/platform.json"),
        solid("HookPlate", (5.5, 7.0, 43.9), (2.4, 1.2, 0.2), "training/hook_target.json"),
    ])


def lights():
    return group("Lights", [
        {"name": "Ambient", "components": [
            {"type": "AmbientLight", "fields": {"color": [0.5, 0.55, 0.7], "intensity": 0.08}}]},
        {"name": "HallLamp", "position": [0, 6.5, 28], "components": [
            {"type": "PointLightSource",
             "fields": {"color": [0.9, 0.85, 0.75], "range": 20, "intensity": 1.8}}]},
        {"name": "ArenaLamp", "position": [14, 3.2, 30], "components": [
            {"type": "PointLightSource",
             "fields": {"color": [1.0, 0.6, 0.45], "range": 10, "intensity": 2.0}}]},
    ])


def screen_rect(anchor, offset_min, offset_max, pivot):
    return {"type": "ScreenRect", "fields": {"anchorMin": anchor, "anchorMax": anchor,
                                               "offsetMin": offset_min, "offsetMax": offset_max,
                                               "pivot": pivot}}


def label(text, size, colour=(0.95, 0.9, 0.85)):
    return {"type": "UiLabel", "fields": {"text": text, "color": list(colour), "fontSize": size}}


def hud():
    top_left, top_right, bottom, centre = [0, 1], [1, 1], [0.5, 0], [0.5, 0.5]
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
        {"name": "Crosshair", "components": [
            screen_rect(centre, [-3, -3], [3, 3], [0.5, 0.5]),
            {"type": "UiImage", "fields": {"color": [0.95, 0.95, 0.9, 0.8]}}]},
        {"name": "Controls", "components": [
            screen_rect(bottom, [-600, 16], [600, 44], [0.5, 0]),
            label("Ladder: W/S   Ledge: E   Hook: hold Q, Space lets go   Size: B V C   "
                  "Crouch: C   Lean: Q/E", 20, (0.85, 0.85, 0.8))]},
    ]}


def player():
    return {
        "name": "Player", "tag": "Player", "layer": 1, "position": [0, 0.9, 2.5],
        "components": [
            {"type": "CharacterCapsule", "fields": {"height": 1.8, "radius": 0.4}},
            # The contact volume through which zombies and guards that touch the player notice it.
            {"type": "SphereVolume",
             "fields": {"trigger": True, "radius": 0.8, "mask": ["Zombie", "Guard"]}},
            {"type": "FirstPersonLook"},
            {"type": "CapsuleWalkController"},
            {"type": "SoundEmitter"},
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
            {"type": "ResizePlayer"},
        ],
        "children": [
            # The first child is the view that the look pitches and the lean moves; the arm (the
            # first animation controller below the player) and the gun follow it.
            {"name": "Camera", "position": [0, 0.7, 0], "components": [
                {"type": "Camera", "fields": {"fieldOfView": 70, "drawOrder": 1}}],
             "children": [arms(), gun(), {"name": "StrikeOrigin", "position": [0, -0.2, 0.4]}]},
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
        "children": [shape("Barrel", (0, 0, 0.05), (0.07, 0.07, 0.35), "training/wall.json")]}


def rope():
    return {"name": "Rope", "components": [
        {"type": "LineRenderer", "enabled": False,
         "fields": {"width": 0.04, "color": [0.55, 0.45, 0.3]}}]}


def enemy(name, tag, agent, at, material, extra_fields, damage):
    """A zombie or guard, tagged and on the layer of its kind, wandering at random."""
    pains = ["enemy/audio/pain_1.wav", "enemy/audio/pain_2.wav"]
    fields = {"fpsc": "Player", "wanderType": "Random", "DamnYou": "enemy/audio/death_cry.wav",
              "Damage": pains, "HEY": ["enemy/audio/alert_1.wav", "enemy/audio/alert_2.wav"],
              "TakeThis": ["enemy/audio/taunt.wav"],
              "WhereAreYou": ["enemy/audio/where_are_you.wav"], **extra_fields}
    ragdoll_mask = ["Default", "Ragdoll", "Level"]
    components = [
        {"type": agent, "fields": fields},
        {"type": "NavigationMover", "fields": {"speed": 4, "heightAboveSurface": 1, "radius": 0.4}},
        {"type": "SoundEmitter"},
        {"type": "CapsuleVolume", "fields": {"radius": 0.4, "height": 2}},
        {"type": "BoxVolume", "fields": {"trigger": True, "size": [1.6, 2, 1.6], "mask": ["Player"]}},
        {"type": "FloorTriggerZone", "fields": {"isdamaging": True, "damage": damage}},
    ]
    if tag == "Zombie":
        components.append({"type": "PlayAttack", "fields": {"myAnimController": f"{name}/Model"}})
    return {
        "name": name, "tag": tag, "layer": {"Zombie": 6, "Guard": 7}[tag], "position": list(at),
        "components": components,
        "children": [
            {"name": "Model", "scale": [0.8, 1.9, 0.8], "components": [
                {"type": "AnimationController",
                 "fields": {"controller": "enemy/enemy_animation.json"}},
                {"type": "MeshHolder", "fields": {"mesh": BOX}},
                {"type": "MeshRenderer", "fields": {"material": material}}]},
            {"name": "Hips", "position": [0, -0.1, 0], "layer": 4, "components": [
                {"type": "PhysicsBody", "fields": {"mass": 10}},
                {"type": "BoxVolume", "fields": {"size": [0.5, 0.8, 0.3], "mask": ragdoll_mask}}]},
            {"name": "Head", "position": [0, 0.55, 0], "layer": 4, "components": [
                {"type": "PhysicsBody", "fields": {"mass": 3}},
                {"type": "SphereVolume", "fields": {"radius": 0.18, "mask": ragdoll_mask}},
                {"type": "ConeTwistLink",
                 "fields": {"connectedBody": f"{name}/Hips", "anchor": [0, -0.2, 0]}}]},
        ],
    }


def scene():
    return {"objects": [
        {"name": "Navigation", "components": [{"type": "NavigationBaker"}]},
        floors(), walls(), lit_room(), dark_corridor(), ladder(), ledge(), hook_target(),
        lights(), hud(), player(), rope(),
        enemy("Zombie", "Zombie", "AIExample", (16, 1, 32), "demo/zombie.json", {}, 10),
        enemy("Guard", "Guard", "GuardExample", (12, 1, 27), "demo/guard.json",
              {"chaseSpeed": 6}, 5),
    ]}


if __name__ == "__main__":
    out = Path(__file__).resolve().parent.parent / "scenes" / "player_training.json"
    out.write_text(json.dumps(scene(), indent=1) + "\n")
    print(f"wrote {out}")
