#!/usr/bin/env python3
"""Builds the winding courses: a ramp that climbs around a central pillar, for the levels in
which the snake is pressed towards a vertical axis and steered around it.

Writes the course pieces content/templates/course/helix_turn.json (one full turn of ramp),
helix_flat.json (a level 30 degrees, laid in a row for the start and the landing) and
helix_pillar.json, and the level templates levelsInterior/09 and 10 that stack them around the
snake's axis and end in the gate that wins them. make_winding.py builds the longer winding
levels from the same geometry. Run it from the repository root after changing a number below;
the output is deterministic.

Geometry. Angles are measured in the horizontal plane as atan2(z - axis z, x - axis x), in the
direction in which holding the joystick right carries the snake (the head faces the axis, so its
right axis runs that way round). Each piece has its origin on the axis, at the height of the
surface where it starts; its local angle 0 is where it starts, and a piece placed with a
rotation of psi about y starts at world angle -psi. The ramp's colliders are small boxes, each
tilted about its own radial centre line, so that along the path the boxes meet with no step; each
box reaches a little past its neighbours so the surface has no seams. What is drawn is one smooth
band over them (a HelixRamp on the piece's Surface), which follows the boxes' tops.
"""

import json
import math
import os

# The snake's axis (its `center`) and spawn point; the spawn is 2.5 from the axis.
AXIS = (-1.5, 2.0)
SPAWN = (0.0, 1.0, 0.0)
HEAD_RADIUS = 0.15

PILLAR_RADIUS = 1.8  # inside the line the body is laid out on at the spawn (2.0 from the axis)
PILLAR_HEIGHT = 10.0  # the straight wall; a dome of the same radius rounds off its top
RAMP_INNER = 1.75  # a little into the pillar, so no crack opens at its foot
RAMP_OUTER = 3.4
PATH_RADIUS = 2.0  # where the head runs, pressed against the pillar: the boxes join exactly here
PITCH = 1.8  # rise per turn
STEP_DEGREES = 6.0  # the angle one box covers
THICKNESS = 0.3
RIM_WIDTH = 0.1
RIM_HEIGHT = 0.2  # above the surface: keeps a body from rolling off without hiding the path
FRICTION = 0.3
FLAT_DEGREES = 30.0  # one level piece
OVERLAP = 0.04  # how far each box reaches past its neighbour at the outer edge

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates")


def r6(v):
    v = round(v, 6)
    return 0.0 if v == 0 else v


def vec(*values):
    return [r6(v) for v in values]


# Every piece of the course wears the height fog, and the levels' global fog may drive it.
FOG = {"type": "ObjectFogController", "overridedFromGlobalController": True}


def box(name, position, rotation, size):
    """One box of the ramp's colliders; the ramp is drawn by the piece's smooth Surface."""
    return {
        "name": name,
        "position": vec(*position),
        "rotation": vec(*rotation),
        "components": [{"type": "BoxCollider", "size": vec(*size), "friction": FRICTION}],
    }


def surface(degrees, rise):
    """The ramp's look: one smooth band over the boxes, the tread and its rim (HelixRamp)."""
    return {
        "name": "Surface",
        "components": [
            {"type": "MeshRenderer", "mesh": "", "material": "course_ground", "extraMaterials": ["course_block"],
             "isStatic": True},
            {"type": "HelixRamp", "innerRadius": r6(RAMP_INNER), "treadOuterRadius": r6(RAMP_OUTER - RIM_WIDTH / 2),
             "pathRadius": r6(PATH_RADIUS), "degrees": r6(degrees), "rise": r6(rise), "thickness": r6(THICKNESS),
             "rimWidth": r6(RIM_WIDTH), "rimHeight": r6(RIM_HEIGHT), "steps": max(1, int(round(degrees / 3)))},
            FOG,
        ],
    }


def ramp_boxes(index, theta_deg, surface_y, slope_deg):
    """The tread and the rim of one box centred on local angle `theta_deg`, whose top passes
    through `surface_y` along its radial centre line and rises at `slope_deg` along the turn."""
    theta = math.radians(theta_deg)
    slope = math.radians(slope_deg)
    half = math.radians(STEP_DEGREES) / 2
    # The tread reaches past its neighbours; the rim only just closes at its outer face, so that
    # neighbouring rims do not cross over a long stretch and flicker where their faces meet.
    tread_length = 2 * (RAMP_OUTER * math.tan(half) + OVERLAP) / math.cos(slope)
    rim_length = 2 * RAMP_OUTER * math.tan(half) / math.cos(slope)
    # Local +x along the turn, +y up tilted by the slope, +z towards the axis (Euler y, then z tilt).
    rotation = (0, -(theta_deg + 90), slope_deg)
    up = (-math.sin(slope) * -math.sin(theta), math.cos(slope), -math.sin(slope) * math.cos(theta))
    parts = []
    # The tread's outer edge ends inside the rim, so the two never show one face together.
    tread_outer = RAMP_OUTER - RIM_WIDTH / 2
    for name, radius, width, length, height in (
        ("Tread", (RAMP_INNER + tread_outer) / 2, tread_outer - RAMP_INNER, tread_length, THICKNESS),
        ("Rim", RAMP_OUTER - RIM_WIDTH / 2, RIM_WIDTH, rim_length, THICKNESS + RIM_HEIGHT),
    ):
        top_y = surface_y + (height - THICKNESS)
        centre = (radius * math.cos(theta) - up[0] * height / 2, top_y - up[1] * height / 2,
                  radius * math.sin(theta) - up[2] * height / 2)
        parts.append(box(f"{name}{index:02d}", centre, rotation, (length, height, width)))
    return parts


def arc_piece(name, comment, degrees, rise):
    count = int(round(degrees / STEP_DEGREES))
    slope = math.degrees(math.atan2(rise / (2 * math.pi * degrees / 360), PATH_RADIUS))
    children = [surface(degrees, rise)]
    for i in range(count):
        theta = (i + 0.5) * STEP_DEGREES
        children += ramp_boxes(i, theta, rise * theta / degrees, slope)
    return comment, {"name": name, "children": children}


def pillar_piece(name="HelixPillar", height=PILLAR_HEIGHT):
    comment = (
        f"// The central pillar the snake is pressed against: a wall of radius {PILLAR_RADIUS} standing\n"
        f"// {height:g} below the piece's origin, rounded off by a dome above it (the collider is one\n"
        "// capsule, so the wall has no seams). Place its origin on the axis, a little above the landing.\n")
    d = 2 * PILLAR_RADIUS
    return comment, {
        "name": name,
        "children": [
            {"name": "Wall", "position": vec(0, -height / 2, 0),
             "components": [
                 {"type": "MeshRenderer", "mesh": "cylinder", "meshSize": vec(d, height, d),
                  "meshDetail": 48, "material": "course_block", "isStatic": True},
                 FOG,
                 # Frictionless: pressed against it, the snake slides round instead of braking.
                 {"type": "CapsuleCollider", "radius": r6(PILLAR_RADIUS), "height": r6(height + d),
                  "friction": 0, "frictionCombine": 1}]},
            {"name": "Dome",
             "components": [
                 {"type": "MeshRenderer", "mesh": "sphere", "meshSize": vec(d, d, d), "meshDetail": 48,
                  "material": "course_block", "isStatic": True},
                 FOG]},
        ],
    }


def write(path, comment, obj):
    """One object per line below the root, so a diff of a regenerated piece stays readable."""
    head = {k: v for k, v in obj.items() if k != "children"}
    text = comment + json.dumps(head)[:-1] + ',\n  "children": [\n'
    lines = []
    for child in obj["children"]:
        lines.append("    " + json.dumps(child, separators=(", ", ": ")))
    text += ",\n".join(lines) + "\n  ] }\n"
    with open(os.path.join(ROOT, path), "w") as f:
        f.write(text)


def spawn_angle():
    return math.degrees(math.atan2(SPAWN[2] - AXIS[1], SPAWN[0] - AXIS[0]))


def place(template, start_angle, y):
    """A piece whose local angle 0 lands on world angle `start_angle`, at height y."""
    return {"template": template, "position": vec(AXIS[0], y, AXIS[1]), "rotation": vec(0, -start_angle, 0)}


def course_end(angle, y, radius=2.5):
    """CourseEnd and the gate that wins a winding level, across the path at world angle `angle`
    (the gate's trigger spans the ramp from the pillar to past the rim)."""
    a = math.radians(angle)
    pose = {"position": vec(AXIS[0] + radius * math.cos(a), y, AXIS[1] + radius * math.sin(a)),
            "rotation": vec(0, -(angle + 90), 0)}
    return [{"name": "CourseEnd", **pose}, {"template": "level_end/gate", **pose}]


def level(number, turns, title, about):
    start = spawn_angle()
    y0 = SPAWN[1] - HEAD_RADIUS - 0.05  # the spawned body drops a few hundredths onto the ramp
    top = y0 + turns * PITCH
    # The start reaches 90 degrees back, under the body of a long snake laid out along -x.
    children = [place("course/helix_flat", start - FLAT_DEGREES * (i + 1), y0) for i in range(3)]
    children += [place("course/helix_turn", start, y0 + i * PITCH) for i in range(turns)]
    # The landing is short: it lies level over the last turn, which keeps rising beneath it.
    children += [place("course/helix_flat", start + FLAT_DEGREES * i, top) for i in range(2)]
    children.append(place("course/helix_pillar", start, top + 1.5))
    children += course_end(start + FLAT_DEGREES, top)
    children.append({"template": "scenery/interior_fog"})
    children.append({"template": f"fruits/levelsInterior/{number:02d}"})
    children.append({"template": f"hazards/levelsInterior/{number:02d}"})
    comment = (
        f"// levelsInterior, Level {number:02d}: {title}\n// {about}\n"
        f"// Made by scripts/content/make_helix.py: the ramp climbs {PITCH:g} a turn around the axis through\n"
        f"// ({AXIS[0]:g}, y, {AXIS[1]:g}) from just under the spawn, at {start:.2f} degrees, to a flat landing\n"
        f"// at y = {top:g}, where CourseEnd stands {FLAT_DEGREES:g} degrees on. Right alone climbs it.\n")
    obj = {"name": f"Level {number:02d}", "components": [{"component": "LevelType", "type": 1}],
           "children": children}
    write(f"levels/levelsInterior/{number:02d}.json", comment, obj)


def main():
    write("course/helix_turn.json", *arc_piece(
        "HelixTurn",
        f"// One full turn of ramp around a vertical axis through the piece's origin, rising {PITCH:g} from\n"
        f"// the origin's height, between radius {RAMP_INNER:g} and {RAMP_OUTER:g}, with a low rim at the outer edge.\n"
        "// Made by scripts/content/make_helix.py.\n", 360, PITCH))
    write("course/helix_flat.json", *arc_piece(
        "HelixFlat",
        f"// A level {FLAT_DEGREES:g} degrees of ramp, like a stretch of helix_turn that does not rise: laid\n"
        "// in a row, the start under the spawn and the landing at the top. Made by\n"
        "// scripts/content/make_helix.py.\n", FLAT_DEGREES, 0))
    write("course/helix_pillar.json", *pillar_piece())
    level(9, 2, "the tower", "Two turns round a pillar: the course winds, the camera turns with it.")
    level(10, 3, "the tall tower", "Three turns round the pillar, a longer climb.")


if __name__ == "__main__":
    main()
