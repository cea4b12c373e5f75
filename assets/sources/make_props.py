#!/usr/bin/python3
"""Writes the level pieces of assets/templates that are built from primitives: lamps, doors,
ladders, pickups, the player's weapons, floor plates; and the round meshes they use.

Run from the repository root:  /usr/bin/python3 assets/sources/make_props.py
Plain Python 3, no packages. Each piece's root object stands where a scene puts it, on the
floor unless its description says otherwise, facing +z; behaviour (pickup, opening, climbing)
is added by the components a level puts on the root or on the named children.
"""

import math

from pieces import box, joint, template, write

CYLINDER = "meshes/cylinder.json"


def cylinder_mesh(sides=12):
    """A closed cylinder of diameter 1 and height 1 about the y axis, centred on the origin.
    Sides, top and bottom have their own vertices (flat shading at the rims); triangles wind
    clockwise seen from outside."""
    vertices, uvs, triangles = [], [], []

    def add(v, uv):
        vertices.append([round(c, 5) for c in v])
        uvs.append([round(c, 5) for c in uv])
        return len(vertices) - 1

    for i in range(sides):
        a0 = 2 * math.pi * i / sides
        a1 = 2 * math.pi * (i + 1) / sides
        p0 = (0.5 * math.cos(a0), 0.5 * math.sin(a0))
        p1 = (0.5 * math.cos(a1), 0.5 * math.sin(a1))
        b0 = add((p0[0], -0.5, p0[1]), (i / sides, 0))
        b1 = add((p1[0], -0.5, p1[1]), ((i + 1) / sides, 0))
        t0 = add((p0[0], 0.5, p0[1]), (i / sides, 1))
        t1 = add((p1[0], 0.5, p1[1]), ((i + 1) / sides, 1))
        # Angles grow from +x toward +z, which seen from outside runs right to left.
        triangles += [t0, t1, b0, b0, t1, b1]
    for y, flip in ((0.5, False), (-0.5, True)):
        centre = add((0, y, 0), (0.5, 0.5))
        rim = [add((0.5 * math.cos(2 * math.pi * i / sides), y, 0.5 * math.sin(2 * math.pi * i / sides)),
                   (0.5 + 0.5 * math.cos(2 * math.pi * i / sides), 0.5 + 0.5 * math.sin(2 * math.pi * i / sides)))
               for i in range(sides)]
        for i in range(sides):
            a, b = rim[i], rim[(i + 1) % sides]
            triangles += [centre, a, b] if flip else [centre, b, a]
    return {"vertices": vertices, "textureCoordinates": uvs, "triangles": triangles}


def spin(length, path=""):
    """A clip that turns its object once about y in `length` seconds, over and over."""
    return {"length": length, "loop": True, "tracks": [{"path": path, "property": "rotation", "keys": [
        {"time": round(length * i / 3, 4), "value": [0, 120 * i, 0]} for i in range(4)]}]}


def clip_player(clip, on_start=True):
    return {"type": "ClipPlayer", "fields": {"clip": clip, "playOnStart": on_start}}


def lamp_fixture():
    """A lantern hanging 0.4 below the ceiling: its light, if any, goes at the root."""
    iron = "materials/iron.json"
    return template(joint("LampFixture", (0, 0, 0), [
        box("Chain", (0.025, 0.3, 0.025), (0, 0.3, 0), iron),
        box("Cap", (0.22, 0.05, 0.22), (0, 0.15, 0), iron),
        box("Roof", (0.14, 0.05, 0.14), (0, 0.19, 0), iron),
        box("Glass", (0.17, 0.22, 0.17), (0, 0.02, 0), "materials/lamp_glass.json"),
        box("Flame", (0.05, 0.09, 0.05), (0, 0.0, 0), "materials/lamp_flame.json"),
        # The bottom is an open frame, so the glass and the flame show from below.
        box("BaseFront", (0.22, 0.03, 0.03), (0, -0.1, 0.1), iron),
        box("BaseBack", (0.22, 0.03, 0.03), (0, -0.1, -0.1), iron),
        box("BaseLeft", (0.03, 0.03, 0.22), (-0.1, -0.1, 0), iron),
        box("BaseRight", (0.03, 0.03, 0.22), (0.1, -0.1, 0), iron),
    ] + [box("Bar" + str(i), (0.02, 0.24, 0.02), (x, 0.02, z), iron)
         for i, (x, z) in enumerate(((-0.1, -0.1), (0.1, -0.1), (-0.1, 0.1), (0.1, 0.1)))]))


def hanging_lamp():
    """A lit, flickering lantern; put it 0.4 below the ceiling (2.6 over the floor)."""
    return template(joint("HangingLamp", (0, 0, 0), [], components=[
        {"type": "PointLightSource", "fields": {"color": [1.0, 0.78, 0.5], "range": 12, "intensity": 2.5}},
        {"type": "LightFlicker", "fields": {"depth": 0.25, "speed": 5}},
        {"type": "TemplateCopy", "fields": {"piece": "templates/lamp_fixture.json"}}]))


def wall_torch():
    """A torch in a bracket on a wall, its back at the root: put the root on the wall's face
    at about 2 over the floor, turned so +z points into the room."""
    iron = "materials/iron.json"
    return template(joint("WallTorch", (0, 0, 0), [
        box("Plate", (0.12, 0.22, 0.03), (0, 0, 0.015), iron),
        box("Arm", (0.04, 0.04, 0.16), (0, -0.04, 0.1), iron),
        box("Cup", (0.1, 0.06, 0.1), (0, 0.0, 0.19), iron),
        box("Stick", (0.05, 0.3, 0.05), (0, 0.1, 0.2), "materials/wood.json", turn=(20, 0, 0)),
        box("Flame", (0.09, 0.14, 0.09), (0, 0.3, 0.26), "materials/lamp_flame.json", turn=(20, 0, 0)),
        joint("Light", (0, 0.4, 0.3), [], components=[
            {"type": "PointLightSource", "fields": {"color": [1.0, 0.62, 0.3], "range": 9, "intensity": 2.2}},
            {"type": "LightFlicker", "fields": {"depth": 0.4, "speed": 8}}]),
    ]))


def door():
    """A plank door in a 1.4 wide, 2.5 high frame; the root stands at the middle of the
    doorway's floor, the frame across x. The game's DoorOpen on the root swings "Door/Hinge"
    (its ClipPlayer plays animation/clips/door_open.json, a quarter turn) and creaks while the
    player stands within 1.5 of the doorway; the leaf blocks the way until then."""
    wood = "materials/wood.json"
    iron = "materials/iron.json"
    # The leaf's volume follows the hinge as it turns (it is not fixed in place).
    leaf = [box("Planks", (1.2, 2.3, 0.08), (0.6, 1.15, 0), wood, components=[{"type": "BoxVolume"}]),
            box("BandTop", (1.22, 0.08, 0.1), (0.6, 1.85, 0), iron),
            box("BandBottom", (1.22, 0.08, 0.1), (0.6, 0.45, 0), iron),
            box("Ring", (0.1, 0.1, 0.04), (1.02, 1.1, 0.07), "materials/brass.json"),
            box("RingBack", (0.1, 0.1, 0.04), (1.02, 1.1, -0.07), "materials/brass.json")]
    return template(joint("Door", (0, 0, 0), [
        box("PostLeft", (0.2, 2.5, 0.3), (-0.8, 1.25, 0), wood),
        box("PostRight", (0.2, 2.5, 0.3), (0.8, 1.25, 0), wood),
        box("Lintel", (1.8, 0.2, 0.3), (0, 2.6, 0), wood),
        joint("Hinge", (-0.6, 0.05, 0), leaf, components=[clip_player("animation/clips/door_open.json", False)]),
    ], components=[
        {"type": "BoxVolume", "fields": {"trigger": True, "size": [1.4, 2.5, 3], "offset": [0, 1.25, 0],
                                         "mask": ["Player"]}},
        {"type": "DoorOpen", "fields": {"hingehere": "Door/Hinge"}},
        {"type": "SoundEmitter", "fields": {"clip": "sounds/doors/open.ogg"}}]))


def ladder(rungs=10):
    """A wooden ladder 3 high against a wall: the root at its foot, the rails along y, the
    climber in front of it on the +z side."""
    wood = "materials/wood.json"
    parts = [box("RailLeft", (0.07, 3.1, 0.07), (-0.25, 1.55, 0), wood),
             box("RailRight", (0.07, 3.1, 0.07), (0.25, 1.55, 0), wood)]
    parts += [box("Rung" + str(i), (0.5, 0.05, 0.05), (0, 0.3 * (i + 1), 0), wood) for i in range(rungs)]
    return template(joint("Ladder", (0, 0, 0), parts))


def coin():
    """A gold coin turning 0.5 over the floor, picked up by the player: the game's Coin
    component with its trigger and its sound on the root."""
    return template(joint("Coin", (0, 0, 0), [
        joint("Spin", (0, 0.5, 0), [
            box("Disc", (0.3, 0.04, 0.3), (0, 0, 0), "materials/gold.json", turn=(90, 0, 0), mesh=CYLINDER),
            box("Face", (0.2, 0.045, 0.2), (0, 0, 0), "materials/brass.json", turn=(90, 0, 0), mesh=CYLINDER),
        ], components=[clip_player("animation/clips/pickup_spin.json")]),
    ], components=[
        {"type": "SphereVolume", "fields": {"trigger": True, "radius": 0.6, "mask": ["Player"]}},
        {"type": "Coin"},
        {"type": "SoundEmitter", "fields": {"clip": "sounds/pickups/coin.ogg"}}]))


def key():
    """A brass key that turns 0.6 over the floor."""
    brass = "materials/brass.json"
    return template(joint("Key", (0, 0, 0), [
        joint("Spin", (0, 0.6, 0), [
            box("Bow", (0.14, 0.03, 0.14), (0, 0.12, 0), brass, turn=(90, 0, 0), mesh=CYLINDER),
            box("Hole", (0.07, 0.035, 0.07), (0, 0.12, 0), "materials/iron.json", turn=(90, 0, 0), mesh=CYLINDER),
            box("Shaft", (0.03, 0.26, 0.03), (0, -0.05, 0), brass),
            box("Tooth1", (0.07, 0.03, 0.03), (0.045, -0.14, 0), brass),
            box("Tooth2", (0.05, 0.03, 0.03), (0.035, -0.08, 0), brass),
        ], components=[clip_player("animation/clips/pickup_spin.json")]),
    ]))


def machete():
    """A machete held at its grip (the root), the blade along +z: as it lies in the hand in
    front of the player's camera, or on a shop's table."""
    return template(joint("Machete", (0, 0, 0), [
        box("Grip", (0.035, 0.04, 0.14), (0, 0, 0), "materials/leather.json"),
        box("Pommel", (0.045, 0.05, 0.02), (0, 0, -0.075), "materials/iron.json"),
        box("Guard", (0.09, 0.05, 0.02), (0, 0, 0.075), "materials/iron.json"),
        box("Blade", (0.012, 0.07, 0.46), (0, 0.01, 0.31), "materials/blade.json"),
        box("Tip", (0.012, 0.05, 0.08), (0, 0.0, 0.56), "materials/blade.json", turn=(-25, 0, 0)),
        box("Edge", (0.013, 0.01, 0.46), (0, -0.025, 0.31), "materials/metal.json"),
    ]))


def ray_gun():
    """The ray gun held at its grip (the root), the muzzle along +z; "RayGun/Muzzle" marks
    where shots leave."""
    metal = "materials/metal.json"
    glow = "materials/ray_glow.json"
    return template(joint("RayGun", (0, 0, 0), [
        box("Grip", (0.045, 0.13, 0.06), (0, -0.03, 0), "materials/leather.json", turn=(-15, 0, 0)),
        box("Body", (0.08, 0.09, 0.22), (0, 0.07, 0.06), metal),
        box("Barrel", (0.05, 0.26, 0.05), (0, 0.08, 0.26), metal, turn=(90, 0, 0), mesh=CYLINDER),
        box("Coil1", (0.075, 0.02, 0.075), (0, 0.08, 0.2), glow, turn=(90, 0, 0), mesh=CYLINDER),
        box("Coil2", (0.075, 0.02, 0.075), (0, 0.08, 0.26), glow, turn=(90, 0, 0), mesh=CYLINDER),
        box("Coil3", (0.075, 0.02, 0.075), (0, 0.08, 0.32), glow, turn=(90, 0, 0), mesh=CYLINDER),
        box("Tank", (0.05, 0.05, 0.1), (0, 0.135, 0.03), glow, turn=(90, 0, 0), mesh=CYLINDER),
        box("Trigger", (0.015, 0.04, 0.015), (0, 0.0, 0.05), "materials/iron.json"),
        joint("Muzzle", (0, 0.08, 0.4), []),
    ]))


def floor_plate(name, material):
    """A 2 x 2 floor plate, 0.04 thick, solid, its top 0.04 over the root: for an area that
    should look (and sound) unlike the floor around it."""
    return template(box(name, (2, 0.04, 2), (0, 0.02, 0), material,
                        components=[{"type": "BoxVolume", "fields": {"fixedInPlace": True}}]))


def pillar():
    """A square stone pillar from floor to ceiling (3 high), the root at its foot."""
    stone = "materials/dungeon_wall.json"
    return template(joint("Pillar", (0, 0, 0), [
        box("Shaft", (0.6, 2.6, 0.6), (0, 1.5, 0), stone,
            components=[{"type": "BoxVolume", "fields": {"fixedInPlace": True}}]),
        box("Foot", (0.8, 0.2, 0.8), (0, 0.1, 0), stone),
        box("Head", (0.8, 0.2, 0.8), (0, 2.9, 0), stone),
    ]))


def main():
    write(CYLINDER, cylinder_mesh())
    write("animation/clips/pickup_spin.json", spin(2.4))
    write("templates/lamp_fixture.json", lamp_fixture())
    write("templates/hanging_lamp.json", hanging_lamp())
    write("templates/wall_torch.json", wall_torch())
    write("templates/door.json", door())
    write("templates/ladder.json", ladder())
    write("templates/coin.json", coin())
    write("templates/key.json", key())
    write("templates/machete.json", machete())
    write("templates/ray_gun.json", ray_gun())
    write("templates/hard_floor_plate.json", floor_plate("HardFloorPlate", "materials/metal_floor.json"))
    write("templates/flagstone_plate.json", floor_plate("FlagstonePlate", "materials/flagstone_floor.json"))
    write("templates/pillar.json", pillar())


if __name__ == "__main__":
    main()
