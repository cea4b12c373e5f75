#!/usr/bin/env python3
"""Writes the nine levels (scenes/level_1.json .. level_9.json), the new-game opening
(scenes/new_game.json) and, next to the tests, the input script of each hand-built one that
plays its route to the way out (tests/levels/<scene file stem>.txt); the route writer of the
tests writes those of the generated dungeons (levels 3, 8 and 9).

Every hand-built course runs along +z from z = 0, as a chain of sections (halls and corridors of
their own width and height); the route of the scripted playthrough is the line x = 0, so what a
section puts on that line is what the player has to get past (a ladder, a chasm, a barricade),
and what it puts beside it is there to try. Pieces (lamps, figures, doors, coins) are the
shipped templates, copied in by TemplateCopy.

Run from the repository root after changing it:  python3 assets/sources/level_scenes.py
"""
import json
import math
from pathlib import Path

from player_training_scene import (CEILING, FLAGSTONES, FLOOR, WALL, WOOD, arms, enemy, gun, label, lamp,
                                   rope, screen_rect, shape, solid, zone)
from player_training_scene import player as training_player  # the same abilities in every level

ASSETS = Path(__file__).resolve().parent.parent
FRAME_TIME = 0.02  # one physics step per frame, so that a replay steps on the same frames
FRAMES_PER_SECOND = 1 / FRAME_TIME
WALK_SPEED = 4.0  # the walk controller's, m/s
RUN_SPEED = 7.0
METAL_FLOOR = "materials/metal_floor.json"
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
    or `IndestructableLight`."""
    return lamp(name, "Light" if shootable else "IndestructableLight", at, zone_min, zone_max,
                [1.0, 0.8, 0.55] if shootable else [0.8, 0.88, 1.0])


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
    return training_player((0, 0.95, start_z), children,
                           after_emitter=[{"type": "Footsteps", "fields": FOOTSTEPS}],
                           last=[{"type": "SavePos"}])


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


def flow_objects(length, checkpoint_z, controller, exit_floor=0.0, checkpoint_floor=0.0):
    """Exit at the end of the course, the checkpoint, the respawn point, the note of the level
    that the death screen's retry returns to, and the fall catcher;
    the floors are the heights the exit and the checkpoint stand on."""
    if controller == "GameControl":
        fields = {"moneyText": "HUD/Money", "rifle": "HUD/Items/Machete",
                  "Projectile": "HUD/Items/Projectile", "Radar": "HUD/Items/Radar"}
    else:
        fields = {"moneyText": "HUD/Money", "But1": "HUD/Items/Machete", "But2": "HUD/Items/Projectile"}
    return [
        {"name": "Exit", "position": [0, exit_floor + 1.25, length - 1.2], "layer": 2, "components": [
            {"type": "BoxVolume", "fields": {"trigger": True, "size": [3, 2.5, 2.4], "mask": PLAYER_ONLY}},
            {"type": "MoveToNextLevel"},
            {"type": controller, "fields": fields}],
         "children": [{"name": "Marker", "scale": [1.2, 2.4, 0.2], "position": [0, 0, 1.0], "components": [
             {"type": "MeshHolder", "fields": {"mesh": "meshes/unit_box.json"}},
             {"type": "MeshRenderer", "fields": {"material": "game/exit.json"}}]},
             {"name": "Glow", "position": [0, 1.0, 0], "components": [
                 {"type": "PointLightSource", "fields": {"color": [0.6, 0.85, 1], "range": 6, "intensity": 1.6}}]}]},
        {"name": "RespawnPoint", "position": [0, 0.95, 1.5]},
        {"name": "Checkpoint", "position": [0, checkpoint_floor + 1, checkpoint_z], "layer": 2, "components": [
            {"type": "BoxVolume", "fields": {"trigger": True, "size": [3, 2, 1.5], "mask": PLAYER_ONLY}},
            {"type": "Checkpoint", "fields": {"savePos": "Player", "respawnPoint": "RespawnPoint"}},
            {"type": "HudMessage", "fields": {"text": "Checkpoint saved"}}],
         "children": [{"name": "Marker", "position": [0, -0.97, 0], "scale": [1.6, 0.04, 1.2], "components": [
             {"type": "MeshHolder", "fields": {"mesh": "meshes/unit_box.json"}},
             {"type": "MeshRenderer", "fields": {"material": "game/checkpoint.json"}}]}]},
        {"name": "Retry", "components": [{"type": "LevelRetry", "fields": {"remember": True}}]},
        {"name": "FallCatcher", "position": [0, -12, length / 2], "layer": 2, "components": [
            {"type": "BoxVolume", "fields": {"trigger": True, "size": [200, 2, length + 200], "mask": PLAYER_ONLY}},
            {"type": "Respawn", "fields": {"player": "Player", "respawnPoint": "RespawnPoint"}}]},
    ]


def level(sections, hint, checkpoint_z, controller="GameControl", ambient=0.06, with_gun=False, extra=(),
          exit_floor=0.0, checkpoint_floor=0.0):
    geometry, length = course(sections)
    return {"objects": [
        {"name": "Navigation", "components": [{"type": "NavigationBaker"}]},
        {"name": "Ambient", "components": [
            {"type": "AmbientLight", "fields": {"color": [0.5, 0.55, 0.7], "intensity": ambient}}]},
        *geometry, *extra,
        hud(controller, hint, with_gun), player(1.5, with_gun), rope(),
        *flow_objects(length, checkpoint_z, controller, exit_floor, checkpoint_floor),
    ]}, length


def dungeon_level(size, placed, objects, hint, with_gun=False, ambient=0.07, exit_at=(0, 0)):
    """A level on a generated dungeon of `size` x `size`: `placed` lists (object, room, offset)
    put into rooms by RoomPlacement (room 0 holds the player, the last room the exit, at
    `exit_at` from its middle); `objects` are the pieces themselves."""
    walls = {"wallVertical": "templates/dungeon_wall_vertical.json",
             "wallHorizontal": "templates/dungeon_wall_horizontal.json"}
    # The player starts by the south wall of the first room, looking across it (rooms are at
    # least 7 deep).
    placed = [("Player", 0, (0, 1.0, -2.5)), ("RespawnPoint", 0, (0, 1.0, -2.5)), ("Exit", -1, (exit_at[0], 1.25, exit_at[1])),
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
    return {"objects": [*controls, *objects, hud("GameControl", hint, with_gun), player(0, with_gun), rope(), *flow]}


def room_lamps(rooms):
    """A flickering lamp over the middle of each of the first `rooms` rooms."""
    return ([(f"Lamp{i}", i, (0, 2.7, 0)) for i in range(rooms)],
            [hanging_lamp(f"Lamp{i}", (0, 2.7, 0)) for i in range(rooms)])


def room_pools(rooms, half=2.0):
    """A lamp over the middle of each of the first `rooms` rooms whose pool of light, 2 x
    `half` across, shows the player; the dark of a dungeon with `darkness` hides it elsewhere."""
    return ([(f"Pool{i}", i, (0, 2.7, 0)) for i in range(rooms)],
            [light_pool(f"Pool{i}", (0, 2.7, 0), (-half, -2.7, -half), (half, 0.3, half), False)
             for i in range(rooms)])


def darkness(size):
    """A dungeon-wide shadow: outside the pools of its lamps the player is hidden."""
    return shadow("Darkness", (size / 2, 1.5, size / 2), (size, 3, size))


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

    made, length = level([Section("Cellar", 10, 8, build=cellar), Section("Passage", 16, 3, 3.0, build=passage),
                          Section("Crypt", 14, 12, 4.0, build=crypt), Section("Stair", 6, 3, 3.0)],
                         "Lamps show you, shadow hides you. Keep to the dark side of the crypt.", 12)
    return made, straight_route(1, length)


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

    made, length = level([Section("Hall", 18, 9, build=hall), Section("Gallery", 14, 12, 4.0, build=gallery),
                          Section("Way", 5, 3, 3.0)],
                         "Flagstones and iron ring under your feet: walk on the earth between them.", 10)
    return made, straight_route(2, length)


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
    """Ladders and ledges: the far end of the hall is a gallery 3.5 high with the way out above
    its back ledge; the ladder up the gallery's face and E at the ledge are the way there."""
    gallery_top, ledge_top = 3.5, 4.9

    def hall(z0, z1, hw):
        face, ledge_face = z1 - 8, z1 - 2.5
        return [hanging_lamp("HallLamp", (0, 7.3, z0 + 8), reach=14),
                hanging_lamp("GalleryLamp", (-4, 7.3, z1 - 3), reach=10),
                solid("Gallery", (0, gallery_top / 2, (face + z1) / 2), (2 * hw, gallery_top, z1 - face), WALL),
                *ladder("Ladder", 0.0, face, gallery_top),
                solid("BackLedge", (0, (gallery_top + ledge_top) / 2, (ledge_face + z1) / 2),
                      (2 * hw, ledge_top - gallery_top, z1 - ledge_face), WALL),
                zone("LedgeEdge", (0, gallery_top + 0.9, ledge_face - 0.35), (2 * hw, 1.8, 0.5), tag="Climb"),
                *coins_along("Coin", 1, [face + 1.5, face + 3.5], x=-4.0, y=gallery_top + 0.3),
                coin("Coin3", (4.0, gallery_top + 0.3, face + 3))]

    def way(z0, z1, hw):
        return [solid("WayFloor", (0, ledge_top / 2, (z0 + z1) / 2), (2 * hw, ledge_top, z1 - z0), FLOOR)]

    made, length = level([Section("Gate", 5, 4), Section("Hall", 20, 13, 8.0, build=hall),
                          Section("Way", 6, 3, 8.0, build=way)],
                         "W climbs the ladder. E at a ledge pulls you up. The way on is up there.", 19.5,
                         exit_floor=ledge_top, checkpoint_floor=gallery_top)
    route = Route("Level4: up the ladder onto the gallery, E at its back ledge, on to the way out.")
    route.press("W")
    route.wait(7.0)  # to the ladder, up it, over the gallery into the back ledge
    route.tap("E")
    route.wait(3.0)  # the climb, then the walk on into the way out
    route.release("W")
    return made, route.text()


def ladder(name, x, face, height):
    """A ladder up the south face (at z = `face`) of something `height` high: the player
    climbs in the body zone, steps off at the foot and is carried from the top zone to the
    end point on top."""
    return [piece(f"{name}Piece", "ladder", (x, 0, face - 0.1)),
            zone(f"{name}Body", (x, height / 2 + 0.05, face - 0.6), (1.0, height + 0.1, 1.0),
                 [{"type": "LadderType", "fields": {"isLadder": True}}]),
            zone(f"{name}Bottom", (x, 0.7, face - 0.6), (1.4, 1.0, 1.4),
                 [{"type": "LadderType", "fields": {"isLadderBottom": True}}]),
            zone(f"{name}Top", (x, height + 0.1, face - 0.6), (1.4, 0.6, 1.4),
                 [{"type": "LadderType", "fields": {"isLadderTop": True, "topLadderEndPoint": f"{name}TopEnd"}}]),
            {"name": f"{name}TopEnd", "position": [x, height + 0.95, face + 1.2]}]


def level_5():
    """The hook: the bridge over the chasm is broken off halfway; the landing on the far side
    stands high, and only the hook, thrown at the plate over the way on, carries the player
    there."""
    landing_top = 4.5

    def chasm(z0, z1, hw):
        bridge_end = z0 + 5
        return [hanging_lamp("ChasmLamp", (0, 9.3, (z0 + z1) / 2), reach=16),
                solid("Bridge", (0, -0.1, (z0 + bridge_end) / 2), (2.0, 0.2, bridge_end - z0), WOOD),
                solid("BrokenPlank", (0.3, -0.15, bridge_end + 0.4), (1.0, 0.1, 0.8), WOOD),
                solid("Landing", (0, landing_top / 2, z1 - 2), (2 * hw, landing_top, 4), WALL),
                solid("HookPlate", (0, 8.6, z1 - 0.25), (2.4, 1.2, 0.2), "training/hook_target.json"),
                *coins_along("Coin", 1, [z1 - 3, z1 - 1.5], x=-3.0, y=landing_top + 0.3),
                coin("Coin3", (3.0, landing_top + 0.3, z1 - 2))]

    def way(z0, z1, hw):
        return [solid("WayFloor", (0, landing_top / 2, (z0 + z1) / 2), (2 * hw, landing_top, z1 - z0), FLOOR)]

    sections = [Section("Gate", 6, 4), Section("Chasm", 18, 12, 10.0, build=chasm),
                Section("Way", 6, 3, 7.5, build=way)]
    made, length = level(sections, "Hold Q to throw the hook at the plate, Space lets go. Don't fall.", 21,
                         exit_floor=landing_top, checkpoint_floor=landing_top)
    # The chasm has no floor beside the bridge: what falls lands in the catcher.
    made["objects"] = [drop_floor(o, "ChasmFloor") for o in made["objects"]]
    route = Route("Level5: to the broken end of the bridge, the hook at the plate, on to the way out.")
    route.walk(2.0)  # to a metre short of the bridge's broken end
    route.wait(0.3)
    plate_rise = math.degrees(math.atan2(8.6 - EYE_HEIGHT, 23.75 - 10.0))
    route.turn(up=plate_rise)
    route.tap("Q")
    route.wait(3.0)  # the flight, and the drop onto the landing
    route.turn(up=-plate_rise)
    route.walk(2.5)
    return made, route.text()


def drop_floor(obj, name):
    if obj.get("name") == "Course":
        obj["children"] = [c for c in obj["children"] if c["name"] != name]
    return obj


def level_6():
    """The ray gun against lamps: the watch shoots whatever its lamps show in the corridor it
    keeps; shot out, the lamps leave the corridor dark and the player unseen."""
    def watch(z0, z1, hw):
        mid = (z0 + z1) / 2
        slits = [shape(f"Slit{i}", (side * (hw - 0.02), 1.8, z0 + 3 + 4 * (i // 2)), (0.1, 0.9, 0.2),
                       "materials/iron.json") for i, side in enumerate([-1, 1] * 5)]
        return [light_pool("WatchLamp1", (0, 3.0, z0 + 5), (-hw, 0, z0), (hw, 3, mid - 0.25), True),
                light_pool("WatchLamp2", (0, 3.0, z1 - 5), (-hw, 0, mid + 0.25), (hw, 3, z1), True),
                shadow("WatchDark", (0, 1.5, (z0 - 1.5 + z1) / 2), (2 * hw, 3, z1 - z0 + 1.5)),
                zone("ArrowSlits", (0, 1.5, (z0 + z1 - 1) / 2), (2 * hw, 3, z1 - z0 - 1),
                     [{"type": "FloorTriggerZone", "fields": {"isdamaging": True, "damage": 60}},
                      {"type": "HudMessage", "fields": {"text": "The watch shoots at whatever its lamps show"}}]),
                {"name": "Slits", "children": slits},
                enemy("Guard", "Guard", (3.5, 1, z1 - 2), 0.0, 5.0, view=12),
                coin("Coin1", (-3.0, 0.3, mid))]

    made, length = level([Section("Armoury", 8, 6, build=lambda z0, z1, hw: [hanging_lamp("ArmouryLamp", (-2.2, 3.0, z0 + 6.5))]),
                          Section("Watch", 22, 9, 4.0, build=watch), Section("Way", 6, 3, 3.0)],
                         "Right button: the ray gun. Shoot the lamps out; the watch shoots whoever they show.", 6,
                         with_gun=True)
    route = Route("Level6: both lamps of the watched corridor shot out from the armoury, then through it in the dark.")
    for lamp_z in (8 + 5, 30 - 5):
        rise = math.degrees(math.atan2(3.0 - EYE_HEIGHT, lamp_z - 1.5))
        route.turn(up=rise)
        route.tap("Mouse1")
        route.wait(1.5)
        route.turn(up=-rise)
    route.walk(9.0)
    return made, route.text()


def level_7():
    """Keys and doors: the key in the store wakes the door; only then does E at the barricade
    lift it."""
    def store(z0, z1, hw):
        return [hanging_lamp("StoreLamp", (0, 3.0, (z0 + z1) / 2)),
                piece("KeyPiece", "key", (0, 0, z0 + 4)),
                player_zone("KeyPickup", (0, 1, z0 + 4), (2.5, 2, 1.5),
                            [{"type": "PickKey", "fields": {"doorColliderHere": "Door", "keyGone": "KeyPiece"}}]),
                *coins_along("Coin", 1, [z0 + 2, z0 + 6], x=-2.5)]

    def gate(z0, z1, hw):
        # The door's trigger is off until the key is taken: without it the door neither opens
        # nor lets the barricade be lifted.
        return [{"name": "Door", "position": [0, 1.25, z0 + 1.0], "layer": 2, "components": [
                    {"type": "BoxVolume", "enabled": False,
                     "fields": {"trigger": True, "size": [3, 2.5, 3], "mask": PLAYER_ONLY}},
                    {"type": "DoorOpen", "fields": {"hingehere": "DoorPiece/Hinge"}},
                    {"type": "PickUp", "fields": {"gameObject": "Barricade"}},
                    {"type": "SoundEmitter", "fields": {"clip": "sounds/doors/open.ogg"}}]},
                unbarred(inline("DoorPiece", "door", (0, 0, z0 + 1.0), (0, 180, 0))),
                {"name": "Barricade", "children": [
                    solid("Plank1", (0, 0.7, z0 + 1.3), (3, 0.3, 0.2), WOOD),
                    solid("Plank2", (0, 1.5, z0 + 1.3), (3, 0.3, 0.2), WOOD),
                    solid("Plank3", (0, 2.3, z0 + 1.3), (3, 0.3, 0.2), WOOD),
                    solid("Brace", (0, 1.3, z0 + 1.4), (0.25, 2.6, 0.15), WOOD),
                    {"name": "Blocker", "position": [0, 1.5, z0 + 1.3], "layer": 5, "components": [
                        {"type": "BoxVolume", "fields": {"fixedInPlace": True, "size": [3, 3, 0.2]}}]}]},
                hanging_lamp("GateLamp", (0, 2.7, z0 + 3))]

    made, length = level([Section("Store", 10, 7, build=store), Section("Gate", 6, 3, 3.0, build=gate),
                          Section("Vault", 10, 8, build=lambda z0, z1, hw: [coin("Coin3", (0, 0.3, z0 + 5)),
                                                                             hanging_lamp("VaultLamp", (0, 3.0, z0 + 5))]),
                          Section("Way", 5, 3, 3.0)],
                         "Take the key to wake the door. Then hold E at the barricade to lift it.", 13)
    route = Route("Level7: over the key, up to the barricade, E held to lift it, on to the way out.")
    route.press("W")
    route.wait(3.0)  # over the key and into the barricade
    route.hold("E", 0.5)
    route.wait(6.0)
    route.release("W")
    return made, route.text()


def unbarred(door):
    """The door leaf swings without a solid volume: the barricade is what holds the way shut,
    and a leaf that a player pushes against while it opens would hold the player back instead."""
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
              ("Zombie", 3, (2.5, 1, 2.5)), ("TollGate", -1, (0, 0, 0)), ("TollLamp", -1, (-2.6, 2.7, 2.6))]
    zombie = enemy("Zombie", "Zombie", (0, 1, 0), 1.0, 4.0, view=7)
    return dungeon_level(44, placed, [*lamps, hanging_lamp("TollLamp", (0, 2.7, 0)), *coins, zombie,
                                      toll_gate("TollGate")],
                         "Gather coins. The gate before the way out opens for a coin: hold E at its bars."), None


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
        {"type": "HudMessage", "fields": {"text": "Toll gate: hold E to pay a coin"}}],
        "children": grille}


def level_9():
    """Guards on their rounds and the boss, in a generated dungeon: a guard walks a round
    across each of the first rooms on the way, and the boss, slow but hard, waits in the room
    of the way out."""
    lamps_placed, lamps = room_pools(6)
    rounds, guards, placed = [], [], [*lamps_placed]
    for i, room in enumerate((1, 2, 3), start=1):
        round_name = f"Round{i}"
        points = [(-2.5, -2.0), (2.5, 2.0)] if i % 2 else [(2.5, -2.0), (-2.5, 2.0)]
        rounds.append(waypoints(round_name, points))
        guards.append(enemy("Guard", f"Guard{i}", (0, 1, 0), 1.5, 5.0, view=8,
                            waypoints=[f"{round_name}/P0", f"{round_name}/P1"]))
        placed += [(round_name, room, (0, 0, 0)), (f"Guard{i}", room, (points[0][0], 1, points[0][1]))]
    boss = enemy("Boss", "Boss", (0, 1.35, 0), 0.0, 3.5, view=8, health=300)
    # The way out in a corner of its room, so that a route through the room on to others
    # passes it by; the boss stands guard over it from the opposite corner.
    placed += [("Boss", -1, (2.5, 1.35, 2.5)), ("Coin1", 2, (0, 0.3, 0))]
    return dungeon_level(48, placed, [darkness(48), *lamps, *rounds, *guards, boss, coin("Coin1", (0, 0.3, 0))],
                         "Guards on their rounds see you only in lamplight. The boss is slow: run past it.",
                         with_gun=True, exit_at=(-2.2, -2.2)), None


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
        *geometry, made, body, rope(), descent]}, opening_route(length)


LEVELS = [level_1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9]


# ---- the playthrough scripts ------------------------------------------------------------------

EYE_HEIGHT = 0.95 + 0.7  # the player's centre above the floor and its camera above that
DEGREES_PER_PIXEL = 0.15  # the first-person look's default
MOST_TURN_PER_FRAME = 6.0  # degrees: a quick but even turn


class Route:
    """A playthrough's input script written as a player plays the route, step after step,
    each from the frame the one before it ended."""

    def __init__(self, comment):
        self.lines = [f"# {comment}", f"0 frametime {FRAME_TIME}", "0 cursor locked"]
        self.frame = 10

    def _event(self, text):
        self.lines.append(f"{self.frame} {text}")

    def wait(self, seconds):
        self.frame += round(seconds * FRAMES_PER_SECOND)

    def press(self, key):
        self._event(f"down {key}")

    def release(self, key):
        self._event(f"up {key}")
        self.frame += 1

    def tap(self, key):
        self.press(key)
        self.frame += 1
        self.release(key)

    def hold(self, key, seconds):
        self.press(key)
        self.wait(seconds)
        self.release(key)

    def walk(self, seconds, run=False):
        if run:
            self.press("LeftShift")
        self.hold("W", seconds)
        if run:
            self.release("LeftShift")

    def turn(self, right=0.0, up=0.0):
        """Turns the view, degrees, in even steps of at most MOST_TURN_PER_FRAME."""
        steps = max(1, math.ceil(max(abs(right), abs(up)) / MOST_TURN_PER_FRAME))
        dx, dy = right / DEGREES_PER_PIXEL / steps, -up / DEGREES_PER_PIXEL / steps  # the mouse's y runs down
        for _ in range(steps):
            self._event(f"move {dx:.6g} {dy:.6g}")
            self.frame += 1

    def text(self):
        self.frame += 5
        self._event("end")
        return "\n".join(self.lines) + "\n"


def opening_route(length):
    route = Route("NewGame: walk ahead into the way down.")
    route.walk(length / WALK_SPEED + 1.5)
    return route.text()


def straight_route(number, length, run=False):
    """Holds W (with LeftShift when running) from frame 10 until well past the exit, which
    stands against the end wall; the walk simply presses into the wall inside it."""
    route = Route(f"Level{number}: the route along the middle of the course to the way out.")
    route.walk(length / (RUN_SPEED if run else WALK_SPEED) + 1.5, run)
    return route.text()


def main():
    tests = ASSETS / "tests" / "levels"
    tests.mkdir(parents=True, exist_ok=True)
    for number, build in enumerate(LEVELS, start=1):
        scene, route = build()
        (ASSETS / "scenes" / f"level_{number}.json").write_text(json.dumps(scene, indent=1) + "\n")
        if route is not None:  # a generated dungeon's route is steered and written by the route writer
            (tests / f"level_{number}.txt").write_text(route)
    scene, route = new_game()
    (ASSETS / "scenes" / "new_game.json").write_text(json.dumps(scene, indent=1) + "\n")
    (tests / "new_game.txt").write_text(route)
    print("wrote the levels and their scripts")


if __name__ == "__main__":
    main()
