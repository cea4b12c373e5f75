#!/usr/bin/env python3
"""Writes the nine levels (scenes/level_1.json .. level_9.json), the new-game opening
(scenes/new_game.json) and, next to the tests, the input script of each that walks its route to
the way out (tests/levels/<scene file stem>.txt).

Every hand-built course runs along +z from z = 0, as a chain of sections (halls and corridors of
their own width and height); the route of the scripted playthrough is the line x = 0, so what a
section puts on that line is what the player has to pass, and what it puts beside it is there to
try. Pieces (lamps, figures, doors, coins) are the shipped templates, copied in by TemplateCopy.

Run from the repository root after changing it:  python3 assets/sources/level_scenes.py
"""
import copy
import json
from pathlib import Path

from player_training_scene import arms, gun, label, lamp, rope, screen_rect, shape, solid, zone

ASSETS = Path(__file__).resolve().parent.parent
FRAME_TIME = 0.02  # one physics step per frame, so that a replay steps on the same frames
FRAMES_PER_SECOND = 1 / FRAME_TIME
WALK_SPEED = 4.0  # the walk controller's, m/s
RUN_SPEED = 7.0
WALL = "materials/dungeon_wall.json"
FLOOR = "materials/dungeon_floor.json"
CEILING = "materials/dungeon_ceiling.json"
FLAGSTONES = "materials/flagstone_floor.json"
METAL_FLOOR = "materials/metal_floor.json"
WOOD = "materials/wood.json"
FOOTSTEPS = {
    "softSteps": [f"sounds/footsteps/soft_{i}.ogg" for i in range(1, 5)],
    "hardSteps": [f"sounds/footsteps/hard_{i}.ogg" for i in range(1, 5)],
    "hardFloors": [FLAGSTONES, METAL_FLOOR],
}
PLAYER_ONLY = ["Player"]


# ---- pieces -------------------------------------------------------------------------------

def piece(name, template, at, rotation=None, components=()):
    """A copy of a shipped template at `at`, with extra components on its root."""
    made = {"name": name, "position": list(at),
            "components": [*components,
                           {"type": "TemplateCopy", "fields": {"piece": f"templates/{template}.json"}}]}
    if rotation:
        made["rotation"] = list(rotation)
    return made


def inline(name, template, at, rotation=None):
    """A template's object tree written into the scene, for pieces whose parts the scene's
    components name (a door's hinge). The root's own behaviour is left out: the scene gives it
    (a door that a key wakes)."""
    made = json.loads((ASSETS / "templates" / f"{template}.json").read_text())["object"]
    made["name"] = name
    made.pop("components", None)
    made["position"] = list(at)
    if rotation:
        made["rotation"] = list(rotation)
    return made


def player_zone(name, centre, size, components):
    """A trigger only the player sets off."""
    return {"name": name, "position": list(centre), "layer": 2,
            "components": [{"type": "BoxVolume",
                            "fields": {"trigger": True, "size": list(size), "mask": PLAYER_ONLY}},
                           *components]}


def hanging_lamp(name, at, colour=(1.0, 0.82, 0.55), reach=9.0, strength=2.2):
    """A flickering lamp that nothing puts out, with its fixture."""
    return {"name": name, "position": list(at), "components": [
        {"type": "PointLightSource",
         "fields": {"color": list(colour), "range": reach, "intensity": strength}},
        {"type": "LightFlicker", "fields": {"depth": 0.2, "speed": 4}},
        {"type": "TemplateCopy", "fields": {"piece": "templates/lamp_fixture.json"}}]}


def light_pool(name, at, zone_min, zone_max, shootable):
    """A lamp over a pool of light in which the player is seen: `Light` (a shot puts it out)
    or `IndestructableLight`, with the training lamp's solid core that shots hit and a lamp
    fixture around it."""
    made = lamp(name, "Light" if shootable else "IndestructableLight",
                "materials/lamp_glass.json", at, zone_min, zone_max,
                [1.0, 0.8, 0.55] if shootable else [0.8, 0.88, 1.0])
    made["children"] = []
    made["components"] += [{"type": "LightFlicker", "fields": {"depth": 0.15, "speed": 5}},
                           {"type": "TemplateCopy", "fields": {"piece": "templates/lamp_fixture.json"}}]
    return made


def coin(name, at):
    """A coin piece: it brings its own trigger, money and sound."""
    return piece(name, "coin", at)


def shadow(name, centre, size):
    """A stretch where the player counts as hidden."""
    return zone(name, centre, size, [{"type": "TagChanger"}])


def hard_floor(name, centre, size, material=FLAGSTONES):
    """Flagstones that ring under the feet: heard from afar."""
    x, y, z = centre
    return {"name": name, "children": [
        solid("Plate", (x, 0.02, z), (size[0], 0.04, size[1]), material),
        zone("Noise", (x, 0.9, z), (size[0], 1.8, size[1]), [{"type": "HardWalk"}])]}


# ---- enemies ------------------------------------------------------------------------------

def _demo_object(name):
    demo = json.loads((ASSETS / "scenes" / "demo.json").read_text())
    return next(o for o in demo["objects"] if o["name"] == name)


ZOMBIE = _demo_object("Zombie1")
GUARD = _demo_object("Guard")


def enemy(kind, name, at, wander_speed, chase_speed, view=10.0, waypoints=None, health=100):
    """A zombie ("Zombie", "Boss") or a guard with the demo's figure and barks, tuned so that a
    running player (7 m/s) outpaces it unless the level asks for more."""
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


def waypoints(name, points):
    return {"name": name, "children": [{"name": f"P{i}", "position": [x, 1, z]}
                                       for i, (x, z) in enumerate(points)]}


# ---- the course ---------------------------------------------------------------------------

class Section:
    """One hall or corridor of the course: `length` along z, `width` across, `height`."""

    def __init__(self, name, length, width, height=3.5, build=None):
        self.name, self.length, self.width, self.height, self.build = name, length, width, height, build


def course(sections):
    """Floors, walls, ceilings and the sections' own objects; returns (objects, total length)."""
    objects, z = [], 0.0
    shell = []
    previous = None
    for s in sections:
        hw, mid = s.width / 2, z + s.length / 2
        shell += [
            solid(f"{s.name}Floor", (0, -0.1, mid), (s.width, 0.2, s.length), FLOOR),
            solid(f"{s.name}Ceiling", (0, s.height + 0.1, mid), (s.width + 0.6, 0.2, s.length), CEILING),
            solid(f"{s.name}WallWest", (-hw - 0.15, s.height / 2, mid), (0.3, s.height, s.length), WALL),
            solid(f"{s.name}WallEast", (hw + 0.15, s.height / 2, mid), (0.3, s.height, s.length), WALL),
        ]
        # Where the width or height changes, the step between the two is walled.
        prev_w = previous.width / 2 if previous else 0.0
        prev_h = previous.height if previous else s.height
        wide, narrow = max(hw, prev_w), min(hw, prev_w)
        high = max(s.height, prev_h)
        if wide > narrow:
            for side, sign in (("West", -1), ("East", 1)):
                shell.append(solid(f"{s.name}Step{side}", (sign * (narrow + wide + 0.3) / 2, high / 2, z),
                                   (wide - narrow + 0.3, high, 0.3), WALL))
        if previous and s.height != prev_h:
            low = min(s.height, prev_h)
            shell.append(solid(f"{s.name}Lintel", (0, (low + high) / 2 + 0.1, z),
                               (narrow * 2, high - low, 0.3), WALL))
        if s.build:
            objects += s.build(z, z + s.length, hw)
        previous = s
        z += s.length
    last = sections[-1]
    shell.append(solid("EndWall", (0, last.height / 2, z + 0.15), (last.width + 0.6, last.height, 0.3), WALL))
    return [{"name": "Course", "children": shell}, *objects], z


def player(start_z, with_gun):
    children = [arms(), {"name": "StrikeOrigin", "position": [0, -0.2, 0.4]},
                {"name": "Ambience", "components": [
                    {"type": "SoundEmitter", "fields": {"clip": "sounds/ambient/cellar_1.ogg", "loop": True,
                                                        "playOnStart": True, "volume": 0.4}}]}]
    if with_gun:
        children.insert(1, gun())
    return {
        "name": "Player", "tag": "Player", "layer": 1, "position": [0, 0.95, start_z],
        "components": [
            {"type": "CharacterCapsule", "fields": {"height": 1.8, "radius": 0.4}},
            {"type": "SphereVolume", "fields": {"trigger": True, "radius": 0.8, "mask": ["Zombie", "Guard"]}},
            {"type": "FirstPersonLook"},
            {"type": "CapsuleWalkController"},
            {"type": "SoundEmitter"},
            {"type": "Footsteps", "fields": FOOTSTEPS},
            {"type": "PlayerExample",
             "fields": {"attackSound": "player/audio/swing.wav", "zombieLayer": ["Zombie"],
                        "GuardLayer": ["Guard"], "sphereCastSpawn": "Player/Camera/StrikeOrigin",
                        "bloodEffect": "player/blood.json"}},
            {"type": "Crouch", "fields": {"CrouchHeight": 1.0}},
            {"type": "leaning"},
            {"type": "HealthBar", "fields": {"CurrentHPbar": "HUD/Bar", "ratioText": "HUD/Ratio"}},
            {"type": "Ladder", "fields": {"usingFirstPersonControllerSetUp": True, "climbSpeed": 14}},
            {"type": "ClimbUp",
             "fields": {"anim": "Player/ClimbRig", "parkourCam": "Player/ClimbRig/ParkourCam",
                        "regulairCam": "Player/Camera"}},
            {"type": "GrapplingHook",
             "fields": {"cam": "Player/Camera", "cullingMask": ["Level"], "MaxDistance": 25,
                        "hand": "Player/Hand", "FPC": "Player", "LR": "Rope"}},
            {"type": "SavePos"},
        ],
        "children": [
            {"name": "Camera", "position": [0, 0.7, 0],
             "components": [{"type": "Camera", "fields": {"fieldOfView": 70, "drawOrder": 1}}],
             "children": children},
            {"name": "ClimbRig", "components": [
                {"type": "AnimationController",
                 "fields": {"controller": "animation/controllers/player_climb.json"}}],
             "children": [{"name": "ParkourCam", "position": [0, 0.7, 0], "components": [
                 {"type": "Camera", "fields": {"fieldOfView": 70, "drawOrder": 0}}]}]},
            {"name": "Hand", "position": [0.3, 0.35, 0.4]},
        ],
    }


def hud(controller, hint, with_gun):
    """The level's heads-up display: health, stealth, money and items, the Shop and Menu
    buttons, and the level's one-line hint. The game shell adds the rest to every level (the
    crosshair, hurt flash, captions and message line)."""
    top_left, top_right = [0, 1], [1, 1]
    items = [("Machete", "Machete"), ("Projectile", "Projectile weapon")]
    if controller == "GameControl":
        items.append(("Radar", "Radar"))
    children = [
        {"name": "BarBack", "components": [screen_rect(top_left, [24, -56], [324, -32], [0, 0.5]),
                                           {"type": "UiImage", "fields": {"color": [0.1, 0.05, 0.05, 0.8]}}]},
        {"name": "Bar", "components": [screen_rect(top_left, [24, -56], [324, -32], [0, 0.5]),
                                       {"type": "UiImage", "fields": {"color": [0.75, 0.1, 0.1, 0.9]}}]},
        {"name": "Ratio", "components": [screen_rect(top_left, [24, -96], [324, -60], [0, 0.5]),
                                         label("100% HP", 28)]},
        {"name": "Stealth", "components": [
            {"type": "StealthIndicator", "fields": {"player": "Player", "visibility": "HUD/Visibility",
                                                    "noise": "HUD/Noise", "icon": "HUD/VisibilityIcon"}}]},
        {"name": "VisibilityIcon", "components": [screen_rect(top_left, [24, -136], [52, -108], [0, 0.5]),
                                                  {"type": "UiImage", "fields": {"color": [1.0, 0.85, 0.3, 1.0]}}]},
        {"name": "Visibility", "components": [screen_rect(top_left, [62, -140], [324, -104], [0, 0.5]),
                                              label("Player", 28)]},
        {"name": "Noise", "components": [screen_rect(top_left, [24, -176], [324, -144], [0, 0.5]),
                                         label("Noise 1.0", 22)]},
        {"name": "Money", "components": [screen_rect([1, 0], [-240, 24], [-20, 60], [0.5, 0.5]),
                                         label("Money: 0$", 28, (0.95, 0.8, 0.35))]},
        {"name": "Items", "children": [
            {"name": name, "active": False, "components": [
                screen_rect([1, 0], [-240, 100 + 32 * i], [-20, 130 + 32 * i], [0.5, 0.5]),
                label(text, 22, (0.9, 0.85, 0.6))]} for i, (name, text) in enumerate(items)]},
        button("Shop", [-380, -72], [-210, -24], "Exit", controller, "gotoShop"),
        button("Menu", [-190, -72], [-20, -24], "HUD/Menu", "ToMenu", "LoadMainMenu", [{"type": "ToMenu"}]),
        {"name": "Hint", "components": [screen_rect([0.5, 1], [-420, -130], [420, -100], [0.5, 1]),
                                        label(hint, 22, (0.88, 0.84, 0.74))]},
    ]
    if with_gun:
        children.append({"name": "Ammo", "components": [
            screen_rect(top_right, [-90, -120], [-24, -80], [1, 0.5]), label("30", 32),
            {"type": "AmmoDisplay", "fields": {"ammo": 30, "ammoDisplay": "HUD/Ammo"}}]})
    return {"name": "HUD", "children": children}


def button(name, offset_min, offset_max, target, component, operation, extra=()):
    return {"name": name, "components": [
        screen_rect([1, 1], offset_min, offset_max, [0.5, 0.5]),
        {"type": "UiButton", "fields": {"onClick": [
            {"object": target, "component": component, "operation": operation}]}}, *extra],
        "children": [{"name": "Label", "components": [
            {"type": "ScreenRect", "fields": {"offsetMin": [16, 0], "offsetMax": [-16, 0]}},
            {"type": "UiLabel", "fields": {"text": name, "fontSize": 24}}]}]}


def flow_objects(length, checkpoint_z, controller):
    """Exit at the end of the course, the checkpoint, the respawn point and the fall catcher."""
    if controller == "GameControl":
        fields = {"moneyText": "HUD/Money", "rifle": "HUD/Items/Machete",
                  "Projectile": "HUD/Items/Projectile", "Radar": "HUD/Items/Radar"}
    else:
        fields = {"moneyText": "HUD/Money", "But1": "HUD/Items/Machete", "But2": "HUD/Items/Projectile"}
    return [
        {"name": "Exit", "position": [0, 1.25, length - 1.2], "layer": 2, "components": [
            {"type": "BoxVolume", "fields": {"trigger": True, "size": [3, 2.5, 2.4], "mask": PLAYER_ONLY}},
            {"type": "MoveToNextLevel"},
            {"type": controller, "fields": fields}],
         "children": [{"name": "Marker", "scale": [1.2, 2.4, 0.2], "position": [0, 0, 1.0], "components": [
             {"type": "MeshHolder", "fields": {"mesh": "meshes/unit_box.json"}},
             {"type": "MeshRenderer", "fields": {"material": "game/exit.json"}}]},
             {"name": "Glow", "position": [0, 1.0, 0], "components": [
                 {"type": "PointLightSource", "fields": {"color": [0.6, 0.85, 1], "range": 6, "intensity": 1.6}}]}]},
        {"name": "RespawnPoint", "position": [0, 0.95, 1.5]},
        {"name": "Checkpoint", "position": [0, 1, checkpoint_z], "layer": 2, "components": [
            {"type": "BoxVolume", "fields": {"trigger": True, "size": [3, 2, 1.5], "mask": PLAYER_ONLY}},
            {"type": "Checkpoint", "fields": {"savePos": "Player", "respawnPoint": "RespawnPoint"}},
            {"type": "HudMessage", "fields": {"text": "Checkpoint saved"}}],
         "children": [{"name": "Marker", "position": [0, -0.97, 0], "scale": [1.6, 0.04, 1.2], "components": [
             {"type": "MeshHolder", "fields": {"mesh": "meshes/unit_box.json"}},
             {"type": "MeshRenderer", "fields": {"material": "game/checkpoint.json"}}]}]},
        {"name": "FallCatcher", "position": [0, -12, length / 2], "layer": 2, "components": [
            {"type": "BoxVolume", "fields": {"trigger": True, "size": [200, 2, length + 200], "mask": PLAYER_ONLY}},
            {"type": "Respawn", "fields": {"player": "Player", "respawnPoint": "RespawnPoint"}}]},
    ]


def level(sections, hint, checkpoint_z, controller="GameControl", ambient=0.06, with_gun=False, extra=()):
    geometry, length = course(sections)
    return {"objects": [
        {"name": "Navigation", "components": [{"type": "NavigationBaker"}]},
        {"name": "Ambient", "components": [
            {"type": "AmbientLight", "fields": {"color": [0.5, 0.55, 0.7], "intensity": ambient}}]},
        *geometry, *extra,
        hud(controller, hint, with_gun), player(1.5, with_gun), rope(),
        *flow_objects(length, checkpoint_z, controller),
    ]}, length


def dungeon_level(size, placed, objects, hint, with_gun=False, ambient=0.07, shop_sign=False):
    """A level on a generated dungeon of `size` x `size`: `placed` lists (object, room, offset)
    put into rooms by RoomPlacement (room 0 holds the player, the last room the exit);
    `objects` are the pieces themselves."""
    walls = {"wallVertical": "templates/dungeon_wall_vertical.json",
             "wallHorizontal": "templates/dungeon_wall_horizontal.json"}
    placed = [("Player", 0, (0, 1.0, 0)), ("RespawnPoint", 0, (0, 1.0, 0)), ("Exit", -1, (0, 1.25, 0)),
              ("Checkpoint", 1, (0, 1.0, 0)), *placed]
    controls = [
        {"name": "Dungeon", "components": [{"type": "DungeonCreator", "fields": {
            "dungeonWidth": size, "dungeonLength": size, "roomWidthMin": 10, "roomLengthMin": 10,
            "maxIterations": 8, "corridorWidth": 3, "material": FLOOR, "roomBottomCornerModifier": 0.1,
            "roomTopCornerMidifier": 0.9, "roomOffset": 1, **walls}}]},
        {"name": "Colliders", "components": [{"type": "FloorColliders", "fields": {"level": "Dungeon"}}]},
        {"name": "Ceilings", "components": [{"type": "CeilingBuilder", "fields": {"level": "Dungeon", "material": CEILING}}]},
        {"name": "Navigation", "components": [{"type": "NavigationBaker"}]},
        {"name": "Placement", "components": [
            {"type": "RoomPlacement", "fields": {"level": "Dungeon", "target": name, "room": room, "offset": list(offset)}}
            for name, room, offset in placed]},
        {"name": "Ambient", "components": [
            {"type": "AmbientLight", "fields": {"color": [0.5, 0.55, 0.7], "intensity": ambient}}]},
    ]
    flow = flow_objects(size, 0, "GameControl")
    for item in flow:
        if item["name"] == "FallCatcher":
            item["position"] = [size / 2, -12, size / 2]
            item["components"][0]["fields"]["size"] = [size + 200, 2, size + 200]
        if item["name"] == "Exit":
            item["children"][0]["position"] = [0, 0, 0]
            item["children"][0]["scale"] = [1.2, 2.4, 1.2]
    overlay = hud("GameControl", hint, with_gun)
    if shop_sign:
        overlay["children"].append(shop_sign_image())
    return {"objects": [*controls, *objects, overlay, player(0, with_gun), rope(), *flow]}


def shop_sign_image():
    """Lit beside the Shop button while the player stands at a buying spot."""
    return {"name": "ShopSign", "components": [
        screen_rect([1, 1], [-380, -112], [-210, -78], [0.5, 0.5]),
        {"type": "UiImage", "enabled": False, "fields": {"color": [0.95, 0.75, 0.25, 0.85]}}]}


def room_lamps(rooms):
    """A flickering lamp over the middle of each of the first `rooms` rooms."""
    return ([(f"Lamp{i}", i, (0, 2.7, 0)) for i in range(rooms)],
            [hanging_lamp(f"Lamp{i}", (0, 2.7, 0)) for i in range(rooms)])


# ---- the nine levels -------------------------------------------------------------------------

def coins_along(prefix, first, zs, x=0.0, y=0.3):
    return [coin(f"{prefix}{first + i}", (x, y, z)) for i, z in enumerate(zs)]


def level_1():
    """Light and shadow: a lit cellar, a dark passage where the player is hidden, a lit crypt
    with a sleeping zombie off to the side, and eight coins on the way."""
    def cellar(z0, z1, hw):
        return [light_pool("CellarLamp", (0, 3.0, (z0 + z1) / 2), (-hw, 0, z0), (hw, 3, z1), False),
                *coins_along("Coin", 1, [z0 + 4, z0 + 7])]

    def passage(z0, z1, hw):
        return [shadow("PassageShadow", (0, 1.5, (z0 + z1) / 2), (2 * hw, 3, z1 - z0)),
                *coins_along("Coin", 3, [z0 + 4, z0 + 8, z0 + 12])]

    def crypt(z0, z1, hw):
        return [light_pool("CryptLamp", (3.5, 3.2, (z0 + z1) / 2), (1, 0, z0), (hw, 3, z1), False),
                shadow("CryptShade", ((1 - hw) / 2, 1.5, (z0 + z1) / 2), (hw + 1, 3, z1 - z0)),
                enemy("Zombie", "Zombie", (4.5, 1, z1 - 3), 0.4, 3.5, view=8),
                *coins_along("Coin", 6, [z0 + 3, z0 + 6, z0 + 9], x=-0.8)]

    return level([Section("Cellar", 10, 8, build=cellar), Section("Passage", 16, 3, 3.0, build=passage),
                  Section("Crypt", 14, 12, 4.0, build=crypt), Section("Stair", 6, 3, 3.0)],
                 "Lamps show you, shadow hides you. Keep to the dark side of the crypt.", 12)


def level_2():
    """Hard floors: flagstones ring under the feet, carpet of earth keeps quiet; a guard listens."""
    def hall(z0, z1, hw):
        return [hanging_lamp("HallLamp", (0, 3.2, z0 + 4)),
                hard_floor("FlagstonesWest", (-2.5, 0, (z0 + z1) / 2), (3, z1 - z0 - 2)),
                hard_floor("FlagstonesEast", (2.5, 0, (z0 + z1) / 2), (3, z1 - z0 - 2)),
                coin("Coin1", (-2.5, 0.3, z0 + 8)), coin("Coin2", (2.5, 0.3, z0 + 12))]

    def gallery(z0, z1, hw):
        return [hard_floor("GalleryStones", (0, 0, (z0 + z1) / 2), (2 * hw, 4), METAL_FLOOR),
                hanging_lamp("GalleryLamp", (0, 3.2, (z0 + z1) / 2), (0.8, 0.85, 1.0)),
                enemy("Guard", "Guard", (4.5, 1, z1 - 2), 1.5, 5.5, view=9),
                coin("Coin3", (0, 0.3, z0 + 3))]

    return level([Section("Hall", 18, 9, build=hall), Section("Gallery", 14, 12, 4.0, build=gallery),
                  Section("Way", 5, 3, 3.0)],
                 "Flagstones and iron ring under your feet: walk on the earth between them.", 10)


def level_3():
    """The blow, in a generated dungeon: weak, slow zombies wander the rooms on the way; the
    left button strikes, and a running player leaves them behind."""
    lamps_placed, lamps = room_lamps(5)
    zombies = [enemy("Zombie", f"Zombie{i}", (0, 1, 0), 0.0, 3.0, view=4, health=40) for i in (1, 2, 3)]
    coins = [coin(f"Coin{i}", (0, 0.3, 0)) for i in (1, 2, 3, 4)]
    placed = [*lamps_placed, *[(f"Zombie{i}", i, (3.5, 1, 3.5)) for i in (1, 2, 3)],
              *[(f"Coin{i}", i, (-1.5, 0.3, 1.5)) for i in (1, 2, 3, 4)]]
    return dungeon_level(44, placed, [*lamps, *zombies, *coins],
                         "Left button: strike. Two blows fell a weak zombie; running keeps you ahead."), None


def level_4():
    """Ladders and ledges: a gallery above the hall, reached by a ladder or by climbing a ledge."""
    def hall(z0, z1, hw):
        x, face = -4.0, z0 + 6
        rungs = piece("LadderPiece", "ladder", (x, 0, face - 0.1))
        return [hanging_lamp("HallLamp", (0, 5.5, (z0 + z1) / 2), reach=14),
                solid("Gallery", (-4.0, 1.75, z0 + 11), (4, 3.5, 10), "training/platform.json"),
                rungs,
                zone("LadderBody", (x, 1.8, face - 0.6), (1.0, 3.6, 1.0), [{"type": "LadderType", "fields": {"isLadder": True}}]),
                zone("LadderBottom", (x, 0.7, face - 0.6), (1.4, 1.0, 1.4), [{"type": "LadderType", "fields": {"isLadderBottom": True}}]),
                zone("LadderTop", (x, 3.6, face - 0.6), (1.4, 0.6, 1.4),
                     [{"type": "LadderType", "fields": {"isLadderTop": True, "topLadderEndPoint": "LadderTopEnd"}}]),
                {"name": "LadderTopEnd", "position": [x, 4.45, face + 1.2]},
                solid("LedgeBlock", (4.0, 0.7, z0 + 12), (3, 1.4, 3), "training/ledge.json"),
                zone("LedgeEdge", (4.0, 0.9, z0 + 10.3), (3, 1.8, 0.5), tag="Climb"),
                *coins_along("Coin", 1, [z0 + 9, z0 + 12, z0 + 14], x=-4.0, y=3.8),
                coin("Coin4", (4.0, 1.7, z0 + 12))]

    return level([Section("Gate", 5, 4), Section("Hall", 20, 13, 7.0, build=hall), Section("Way", 6, 3, 3.0)],
                 "W climbs a ladder. E at a ledge pulls you up. Coins wait on the gallery.", 6)


def level_5():
    """The hook: a high ledge only the hook reaches, and a chasm crossed on a narrow bridge."""
    def chasm(z0, z1, hw):
        return [hanging_lamp("ChasmLamp", (0, 6.0, (z0 + z1) / 2), reach=16),
                solid("Bridge", (0, -0.1, (z0 + z1) / 2), (2.0, 0.2, z1 - z0), WOOD),
                solid("HookPlatform", (4.5, 2.5, z1 - 3), (4, 5, 4), "training/platform.json"),
                solid("HookPlate", (4.5, 7.0, z1 - 1.1), (2.4, 1.2, 0.2), "training/hook_target.json"),
                *coins_along("Coin", 1, [z1 - 4, z1 - 3, z1 - 2], x=4.5, y=5.4)]

    sections = [Section("Gate", 6, 4), Section("Chasm", 18, 12, 8.0, build=chasm), Section("Way", 6, 3, 3.0)]
    made, length = level(sections, "Hold Q to throw the hook at the plate, Space lets go. Don't fall.", 4)
    # The chasm has no floor beside the bridge: what falls lands in the catcher.
    made["objects"] = [drop_floor(o, "ChasmFloor") for o in made["objects"]]
    return made, length


def drop_floor(obj, name):
    if obj.get("name") == "Course":
        obj["children"] = [c for c in obj["children"] if c["name"] != name]
    return obj


def level_6():
    """The ray gun against lamps: a guard watches a lit corridor; shooting its lamps darkens it."""
    def watch(z0, z1, hw):
        mid = (z0 + z1) / 2
        return [light_pool("WatchLamp1", (0, 3.0, z0 + 5), (-hw, 0, z0), (hw, 3, mid), True),
                light_pool("WatchLamp2", (0, 3.0, z1 - 5), (-hw, 0, mid), (hw, 3, z1), True),
                enemy("Guard", "Guard", (3.5, 1, z1 - 2), 0.0, 5.0, view=12),
                coin("Coin1", (-3.0, 0.3, mid))]

    return level([Section("Armoury", 8, 6, build=lambda z0, z1, hw: [hanging_lamp("ArmouryLamp", (0, 3.0, z0 + 4))]),
                  Section("Watch", 22, 9, 4.0, build=watch), Section("Way", 6, 3, 3.0)],
                 "Right button fires the ray gun. Shoot the lamps and pass the guard in the dark.", 8,
                 with_gun=True)


def level_7():
    """Keys and doors: the key in the side room wakes the door; E lifts the bar across it."""
    def store(z0, z1, hw):
        return [hanging_lamp("StoreLamp", (0, 3.0, (z0 + z1) / 2)),
                piece("KeyPiece", "key", (0, 0, z0 + 4)),
                player_zone("KeyPickup", (0, 1, z0 + 4), (2.5, 2, 1.5),
                            [{"type": "PickKey", "fields": {"doorColliderHere": "Door", "keyGone": "KeyPiece"}}]),
                *coins_along("Coin", 1, [z0 + 2, z0 + 6], x=-2.5)]

    def gate(z0, z1, hw):
        return [{"name": "Door", "position": [0, 1.25, z0 + 1.0], "layer": 2, "components": [
                    {"type": "BoxVolume", "enabled": False,
                     "fields": {"trigger": True, "size": [3, 2.5, 3], "mask": PLAYER_ONLY}},
                    {"type": "DoorOpen", "fields": {"hingehere": "DoorPiece/Hinge"}},
                    {"type": "SoundEmitter", "fields": {"clip": "sounds/doors/open.ogg"}}]},
                unbarred(inline("DoorPiece", "door", (0, 0, z0 + 1.0), (0, 180, 0))),
                solid("Bar", (0, 1.1, z0 + 1.3), (3, 0.25, 0.25), WOOD),
                player_zone("BarLift", (0, 1, z0 + 0.2), (3, 2, 1.6), [{"type": "PickUp", "fields": {"gameObject": "Bar"}}]),
                hanging_lamp("GateLamp", (0, 2.7, z0 + 3))]

    return level([Section("Store", 10, 7, build=store), Section("Gate", 6, 3, 3.0, build=gate),
                  Section("Vault", 10, 8, build=lambda z0, z1, hw: [coin("Coin3", (0, 0.3, z0 + 5)),
                                                                     hanging_lamp("VaultLamp", (0, 3.0, z0 + 5))]),
                  Section("Way", 5, 3, 3.0)],
                 "Take the key to wake the door. Hold E at the bar to lift it.", 13)


def unbarred(door):
    """The door leaf swings without a solid volume: the bar is what holds the way shut, and a
    leaf that a player pushes against while it opens would hold the player back instead."""
    for part in door["children"]:
        if part["name"] == "Hinge":
            for leaf in part["children"]:
                leaf["components"] = [c for c in leaf.get("components", []) if c["type"] != "BoxVolume"]
    return door


def level_8():
    """Coins and a buying spot, in a generated dungeon: coins lie about the rooms, a zombie
    shuffles through one of them, and the way out stands behind a toll gate that opens for a
    coin paid at its stall (E held at the bars)."""
    lamps_placed, lamps = room_lamps(6)
    coins = [coin(f"Coin{i}", (0, 0.3, 0)) for i in range(1, 9)]
    corners = [(-2.0, 2.0), (2.0, -2.0), (2.0, 2.0), (-2.0, -2.0)]
    placed = [*lamps_placed,
              *[(f"Coin{i}", i % 5 + 1, (corners[i % 4][0], 0.3, corners[i % 4][1])) for i in range(1, 9)],
              ("Zombie", 3, (2.5, 1, 2.5)), ("TollGate", -1, (0, 0, 0))]
    zombie = enemy("Zombie", "Zombie", (0, 1, 0), 1.0, 4.0, view=7)
    return dungeon_level(44, placed, [*lamps, *coins, zombie, toll_gate("TollGate")],
                         "Gather coins. The gate before the way out opens for a coin: hold E at its bars.",
                         shop_sign=True), None


def toll_gate(name):
    """A cage of iron bars around the way out with the buying spot around the cage: E held
    there pays a coin, and the spot (the cage with it) is gone."""
    half, height, bar = 2.0, 2.6, 0.12
    grille = []
    for side, (dx, dz) in enumerate([(0, -1), (0, 1), (-1, 0), (1, 0)]):
        across = (1, 0) if dx == 0 else (0, 1)
        centre = (dx * half, height / 2, dz * half)
        length = 2 * half + bar
        grille.append({"name": f"Side{side}", "position": list(centre), "layer": 5, "components": [
            {"type": "BoxVolume", "fields": {"fixedInPlace": True, "size": [
                length if across[0] else bar, height, length if across[1] else bar]}}]})
        for i in range(9):
            t = -half + i * half / 4
            grille.append(shape(f"Bar{side}_{i}", (centre[0] + across[0] * t, height / 2, centre[2] + across[1] * t),
                                (bar, height, bar), "materials/iron.json"))
        grille.append(shape(f"Rail{side}", (centre[0], height - 0.1, centre[2]),
                            (length if across[0] else bar * 1.5, 0.15, length if across[1] else bar * 1.5),
                            "materials/iron.json"))
    return {"name": name, "layer": 2, "components": [
        {"type": "BoxVolume", "fields": {"trigger": True, "size": [6, 2, 6], "offset": [0, 1, 0], "mask": PLAYER_ONLY}},
        {"type": "Buy"},
        {"type": "UIAppear", "fields": {"customImage": "HUD/ShopSign"}},
        {"type": "HudMessage", "fields": {"text": "Toll gate: hold E to pay a coin"}}],
        "children": grille}


def level_9():
    """Guards on their rounds and the boss, in a generated dungeon: a guard walks a round
    across each of the first rooms on the way, and the boss, slow but hard, waits in the room
    of the way out."""
    lamps_placed, lamps = room_lamps(6)
    rounds, guards, placed = [], [], [*lamps_placed]
    for i, room in enumerate((1, 2, 3), start=1):
        round_name = f"Round{i}"
        points = [(-2.5, -2.0), (2.5, 2.0)] if i % 2 else [(2.5, -2.0), (-2.5, 2.0)]
        rounds.append(waypoints(round_name, points))
        guards.append(enemy("Guard", f"Guard{i}", (0, 1, 0), 1.5, 5.0, view=8,
                            waypoints=[f"{round_name}/P0", f"{round_name}/P1"]))
        placed += [(round_name, room, (0, 0, 0)), (f"Guard{i}", room, (points[0][0], 1, points[0][1]))]
    boss = enemy("Boss", "Boss", (0, 1.35, 0), 0.5, 3.5, view=9, health=300)
    placed += [("Boss", -1, (2.5, 1.35, 2.5)), ("Coin1", 2, (0, 0.3, 0))]
    return dungeon_level(48, placed, [*lamps, *rounds, *guards, boss, coin("Coin1", (0, 0.3, 0))],
                         "Guards walk their rounds. The boss is slow: run past it to the way out.",
                         with_gun=True), None


def new_game():
    """The opening: a lit stair to walk down, a lamp-lit landing where the stealth mark shows
    the player seen, the shadow beside the way where it shows the player hidden, and the way
    down into the first level."""
    def landing(z0, z1, hw):
        return [light_pool("LandingLamp", (1.5, 3.0, (z0 + z1) / 2), (0, 0, z0), (hw, 3, z1), False),
                shadow("LandingShade", (-hw / 2, 1.5, (z0 + z1) / 2), (hw, 3, z1 - z0))]

    geometry, length = course([Section("Stair", 6, 4, build=lambda z0, z1, hw: [hanging_lamp("StairLamp", (0, 3.0, z0 + 3))]),
                               Section("Landing", 8, 8, build=landing), Section("Descent", 4, 3, 3.0)])
    hint = "W A S D walk, the mouse looks, Shift runs. In the shadow on the left you are hidden."
    made = hud("GameControl", hint, False)
    made["children"] = [c for c in made["children"]
                        if c["name"] in ("Stealth", "VisibilityIcon", "Visibility", "Noise", "Hint")]
    made["children"].append({"name": "Story", "components": [
        screen_rect([0.5, 0], [-450, 30], [450, 70], [0.5, 0]),
        label("The way down lies ahead. Walk on, and learn to keep to the dark.", 30, (0.95, 0.88, 0.7))]})
    descent = {"name": "Descent", "position": [0, 1.25, length - 1.2], "layer": 2, "components": [
        {"type": "BoxVolume", "fields": {"trigger": True, "size": [3, 2.5, 2.4], "mask": PLAYER_ONLY}},
        {"type": "LoadScene", "fields": {"SceneToLoad": 2}}],
        "children": [{"name": "Marker", "scale": [1.2, 2.4, 0.2], "position": [0, 0, 1.0], "components": [
            {"type": "MeshHolder", "fields": {"mesh": "meshes/unit_box.json"}},
            {"type": "MeshRenderer", "fields": {"material": "game/exit.json"}}]}]}
    body = player(1.5, False)
    body["components"] = [c for c in body["components"] if c["type"] != "HealthBar"]
    return {"objects": [
        {"name": "Ambient", "components": [
            {"type": "AmbientLight", "fields": {"color": [0.5, 0.55, 0.7], "intensity": 0.08}}]},
        *geometry, made, body, rope(), descent]}, length


LEVELS = [level_1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9]


# ---- the playthrough scripts ------------------------------------------------------------------

def route_script(length, run=False, extra_keys=(), lines=()):
    """Holds W (with LeftShift when running) from frame 10 until well past the exit, which
    stands against the end wall; the walk simply presses into the wall inside it."""
    speed = RUN_SPEED if run else WALK_SPEED
    end = 10 + int((length / speed + 1.5) * FRAMES_PER_SECOND)
    events = [f"0 frametime {FRAME_TIME}", "10 down W"] + ([f"10 down LeftShift"] if run else [])
    events += [f"{frame} {action} {key}" for frame, action, key in extra_keys]
    events += [f"{end} up W", f"{end + 5} end"]
    return "\n".join([*lines, *events]) + "\n"


def main():
    tests = ASSETS / "tests" / "levels"
    tests.mkdir(parents=True, exist_ok=True)
    for number, build in enumerate(LEVELS, start=1):
        scene, length = build()
        (ASSETS / "scenes" / f"level_{number}.json").write_text(json.dumps(scene, indent=1) + "\n")
        if length is None:
            continue  # a generated dungeon: its route is steered and written by the route writer
        run = number in (3, 8, 9)
        keys = [(10, "down", "E")] if number == 7 else []
        header = [f"# Level{number}: the route along the middle of the course to the way out."]
        (tests / f"level_{number}.txt").write_text(route_script(length, run, keys, header))
    scene, length = new_game()
    (ASSETS / "scenes" / "new_game.json").write_text(json.dumps(scene, indent=1) + "\n")
    (tests / "new_game.txt").write_text(route_script(length, lines=["# NewGame: walk ahead into the way down."]))
    print("wrote the levels and their scripts")


if __name__ == "__main__":
    main()
