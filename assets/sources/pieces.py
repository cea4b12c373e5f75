"""What the asset scripts here share: writing JSON assets and building object trees of boxes.

Not run on its own; make_figures.py and make_props.py import it.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BOX = "meshes/unit_box.json"


def write(path, data):
    """Writes `data` as the asset file `path` (relative to the assets folder)."""
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def box(name, size, at=(0, 0, 0), material="materials/iron.json", turn=None, mesh=BOX,
        components=()):
    """A drawn part: `mesh` scaled to `size`, centred at `at`, optionally turned."""
    part = {"name": name, "position": list(at), "scale": list(size),
            "components": [{"type": "MeshHolder", "fields": {"mesh": mesh}},
                           {"type": "MeshRenderer", "fields": {"material": material}}]
            + list(components)}
    if turn:
        part["rotation"] = list(turn)
    return part


def joint(name, at, children, turn=None, components=()):
    """An undrawn object at a pivot, carrying `children`."""
    made = {"name": name, "position": list(at), "children": children}
    if turn:
        made["rotation"] = list(turn)
    if components:
        made["components"] = list(components)
    return made


def template(root):
    return {"object": root}
