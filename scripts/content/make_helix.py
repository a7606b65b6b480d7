#!/usr/bin/env python3
"""Builds the winding courses: a ramp that climbs around a central pillar, for the levels in
which the snake is pressed towards a vertical axis and steered around it.

Writes the course pieces content/templates/course/helix_turn.json (one full turn of ramp),
helix_flat.json, helix_rise.json, helix_steep.json, helix_fall.json and helix_gap.json (30 degrees
each: level, rising 0.15, rising 0.25, falling 0.15, and level with a hole in it) and
helix_pillar.json; and the winding level templates of levelsInterior described at the bottom,
with their fruit and hazard layers, each a climb of chunks of those pieces round the snake's axis.
Run it from the repository root after changing a number below; the output is deterministic.

Geometry. Angles are measured in the horizontal plane as atan2(z - axis z, x - axis x), in the
direction in which holding the joystick right carries the snake (the head faces the axis, so its
right axis runs that way round). Each piece has its origin on the axis, at the height of the
surface where it starts; its local angle 0 is where it starts, and a piece placed with a
rotation of psi about y starts at world angle -psi. The ramp's colliders are small boxes, each
tilted about its own radial centre line, so that along the path the boxes meet with no step; each
box reaches a little past its neighbours so the surface has no seams. What is drawn is one smooth
band over them (a HelixRamp on the piece's Surface), which follows the boxes' tops.

A course is a list of stretches, each a whole number of 30-degree chunks, with steps up (a ledge
the snake climbs with up) and drops (a ledge it falls down) between them. The turn above must
leave the snake room everywhere: the surface one full turn on stands at least CLEARANCE higher.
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
PITCH = 1.8  # rise per turn of helix_turn and helix_rise
STEEP_RISE = 0.25  # rise of one helix_steep chunk: 13.4 degrees along the path, which right climbs
STEP_DEGREES = 6.0  # the angle one box covers
THICKNESS = 0.3
RIM_WIDTH = 0.1
RIM_HEIGHT = 0.2  # above the surface: keeps a body from rolling off without hiding the path
FRICTION = 0.3
CHUNK = 30.0  # degrees of one piece
GAP_DEGREES = 24.0  # the hole of helix_gap: 0.84 at the path, wider than a snake crawls across
OVERLAP = 0.04  # how far each box reaches past its neighbour at the outer edge
CLEARANCE = 1.35  # the thickness of a tread and a snake's height under the turn above
FRUIT_RADIUS = 2.1
BLADE_RADIUS = 2.15  # its cutting volume, 1 deep, reaches across the path from 1.65 to 2.65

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


def surface(degrees, rise, name="Surface", start=0.0):
    """The ramp's look: one smooth band over the boxes, the tread and its rim (HelixRamp), from
    local angle `start`."""
    out = {
        "name": name,
        "components": [
            {"type": "MeshRenderer", "mesh": "", "material": "course_ground", "extraMaterials": ["course_block"],
             "isStatic": True},
            {"type": "HelixRamp", "innerRadius": r6(RAMP_INNER), "treadOuterRadius": r6(RAMP_OUTER - RIM_WIDTH / 2),
             "pathRadius": r6(PATH_RADIUS), "degrees": r6(degrees), "rise": r6(rise), "thickness": r6(THICKNESS),
             "rimWidth": r6(RIM_WIDTH), "rimHeight": r6(RIM_HEIGHT), "steps": max(1, int(round(degrees / 3)))},
            FOG,
        ],
    }
    if start:
        out["rotation"] = vec(0, -start, 0)
    return out


def ramp_boxes(index, theta_deg, surface_y, slope_deg, degrees=STEP_DEGREES):
    """The tread and the rim of one box centred on local angle `theta_deg`, `degrees` wide, whose
    top passes through `surface_y` along its radial centre line and rises at `slope_deg` along
    the turn."""
    theta = math.radians(theta_deg)
    slope = math.radians(slope_deg)
    half = math.radians(degrees) / 2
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


def slope_of(rise, degrees):
    return math.degrees(math.atan2(rise / (2 * math.pi * degrees / 360), PATH_RADIUS))


def arc_piece(name, comment, degrees, rise):
    count = int(round(degrees / STEP_DEGREES))
    slope = slope_of(rise, degrees)
    children = [surface(degrees, rise)]
    for i in range(count):
        theta = (i + 0.5) * STEP_DEGREES
        children += ramp_boxes(i, theta, rise * theta / degrees, slope)
    return comment, {"name": name, "children": children}


def gap_piece(comment):
    """30 level degrees with a hole of GAP_DEGREES in the middle: a box of 3 degrees at each end."""
    edge = (CHUNK - GAP_DEGREES) / 2
    children = [surface(edge, 0, "SurfaceBefore"), surface(edge, 0, "SurfaceAfter", CHUNK - edge)]
    children += ramp_boxes(0, edge / 2, 0, 0, edge) + ramp_boxes(1, CHUNK - edge / 2, 0, 0, edge)
    return comment, {"name": "HelixGap", "children": children}


def pillar_piece():
    comment = (
        f"// The central pillar the snake is pressed against: a wall of radius {PILLAR_RADIUS} standing\n"
        f"// {PILLAR_HEIGHT:g} below the piece's origin, rounded off by a dome above it (the collider is one\n"
        "// capsule, so the wall has no seams). Place its origin on the axis, a little above the landing;\n"
        "// for a taller tower stand more below it, 10 apart (each one's dome hides in the wall above).\n")
    d = 2 * PILLAR_RADIUS
    return comment, {
        "name": "HelixPillar",
        "children": [
            {"name": "Wall", "position": vec(0, -PILLAR_HEIGHT / 2, 0),
             "components": [
                 {"type": "MeshRenderer", "mesh": "cylinder", "meshSize": vec(d, PILLAR_HEIGHT, d),
                  "meshDetail": 48, "material": "course_block", "isStatic": True},
                 FOG,
                 # Frictionless: pressed against it, the snake slides round instead of braking.
                 {"type": "CapsuleCollider", "radius": r6(PILLAR_RADIUS), "height": r6(PILLAR_HEIGHT + d),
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
    text = comment + json.dumps(head, ensure_ascii=False)[:-1] + ',\n  "children": [\n'
    lines = []
    for child in obj["children"]:
        lines.append("    " + json.dumps(child, ensure_ascii=False, separators=(", ", ": ")))
    text += ",\n".join(lines) + ("\n  ] }\n" if lines else "  ] }\n")
    with open(os.path.join(ROOT, path), "w") as f:
        f.write(text)


def spawn_angle():
    return math.degrees(math.atan2(SPAWN[2] - AXIS[1], SPAWN[0] - AXIS[0]))


def place(template, start_angle, y):
    """A piece whose local angle 0 lands on world angle `start_angle`, at height y."""
    return {"template": template, "position": vec(AXIS[0], y, AXIS[1]), "rotation": vec(0, -start_angle, 0)}


# --- courses ----------------------------------------------------------------------------------------

CHUNKS = {"flat": ("course/helix_flat", 0.0), "rise": ("course/helix_rise", PITCH / 12),
          "steep": ("course/helix_steep", STEEP_RISE), "fall": ("course/helix_fall", -PITCH / 12),
          "gap": ("course/helix_gap", 0.0)}


def turn():
    return ("turn",)


def chunks(kind, count=1):
    return ("chunks", kind, count)


def step(height):
    """A ledge up (at most 0.35: up gets the snake onto it) or, below 0, down."""
    return ("step", height)


class Course:
    """The pieces of a winding course and its surface along the path, by the angle walked from
    the spawn (degrees) the way right carries the snake."""

    def __init__(self, stretches):
        self.start = spawn_angle()
        self.y0 = SPAWN[1] - HEAD_RADIUS - 0.05  # the spawned body drops a few hundredths onto the ramp
        # The start reaches 90 degrees back, under the body of a long snake laid out along -x.
        self.pieces = [place("course/helix_flat", self.start - CHUNK * (i + 1), self.y0) for i in range(3)]
        self.profile = []  # (from degrees, to degrees, y at from, y at to, is a hole)
        walked, y = 0.0, self.y0
        for s in stretches:
            if s[0] == "turn":
                self.pieces.append(place("course/helix_turn", self.start + walked, y))
                self.profile.append((walked, walked + 360, y, y + PITCH, False))
                walked += 360
                y += PITCH
            elif s[0] == "chunks":
                name, rise = CHUNKS[s[1]]
                for _ in range(s[2]):
                    self.pieces.append(place(name, self.start + walked, y))
                    if s[1] == "gap":
                        edge = (CHUNK - GAP_DEGREES) / 2
                        self.profile += [(walked, walked + edge, y, y, False),
                                         (walked + edge, walked + CHUNK - edge, y, y, True),
                                         (walked + CHUNK - edge, walked + CHUNK, y, y, False)]
                    else:
                        self.profile.append((walked, walked + CHUNK, y, y + rise, False))
                    walked += CHUNK
                    y += rise
            elif s[0] == "step":
                y += s[1]
        # The landing is short: it lies level over the last turn, which keeps rising beneath it.
        self.top = y
        for i in range(2):
            self.pieces.append(place("course/helix_flat", self.start + walked + CHUNK * i, y))
        self.profile.append((walked, walked + 2 * CHUNK, y, y, False))
        self.end_walked = walked + CHUNK
        self.length_degrees = walked
        pillar_top = y + 1.5
        for k in range(int(math.ceil((pillar_top + 1) / PILLAR_HEIGHT))):
            self.pieces.append(place("course/helix_pillar", self.start, pillar_top - PILLAR_HEIGHT * k))

    def surface(self, walked):
        """(y, is a hole) of the surface at `walked` degrees."""
        for a, b, ya, yb, hole in self.profile:
            if a <= walked <= b:
                return ya + (yb - ya) * (walked - a) / (b - a), hole
        raise ValueError(f"{walked} degrees is off the course")

    def check(self, where):
        """The turn above must leave room everywhere."""
        w = 0.0
        while w + 360 <= self.end_walked:
            here, hole = self.surface(w)
            above, _ = self.surface(w + 360)
            if not hole and above - here < CLEARANCE:
                raise SystemExit(f"{where}: {w:g} degrees round, the turn above is only {above - here:.2f} higher")
            w += 1.0

    def point(self, walked, radius, over):
        y, hole = self.surface(walked)
        a = math.radians(self.start + walked)
        return vec(AXIS[0] + radius * math.cos(a), y + over, AXIS[1] + radius * math.sin(a)), hole

    def facing(self, walked):
        """The yaw that turns a piece's local x along the path at `walked` and its z towards the axis."""
        return -(self.start + walked + 90)


# What the fruit and hazard layers hold, by the angle walked from the spawn. The turn above leaves
# no room for the flat courses' blades; the winding courses have a small saw of their own.
SAW_OVER = {"timed": 0.75, "high": 0.95}
SAW_BOB = {"timed": None, "high": [0, 2, 0]}


def fruit_arc(walked, count=3, spacing=17.0):
    """`count` fruit spots `spacing` degrees apart (0.6 at the fruit's radius), the last one the
    rarer three-fruit holder."""
    return [("fruit", walked + i * spacing, "food/holder_3" if i == count - 1 else "food/holder_5")
            for i in range(count)]


def saw(walked, kind="timed"):
    """A saw `walked` degrees round; none stands just before a ledge up or a hole, where the snake
    flicks up."""
    return ("saw", walked, kind)


def layer_children(course, items, where):
    out = []
    for item in items:
        if item[0] == "fruit":
            pos, hole = course.point(item[1], FRUIT_RADIUS, 0.3)
            if hole or course.surface(item[1] - 8)[1] or course.surface(item[1] + 8)[1]:
                raise SystemExit(f"{where}: the fruit {item[1]} degrees round hangs over a hole")
            out.append({"template": item[2], "position": pos})
        else:
            _, walked, kind = item
            if walked < 60:
                raise SystemExit(f"{where}: a blade {walked} degrees round is too close to the spawn")
            pos, hole = course.point(walked, BLADE_RADIUS, SAW_OVER[kind])
            entry = {"template": "blades/helix_saw", "position": pos, "rotation": vec(90, course.facing(walked), 0)}
            if SAW_BOB[kind]:
                entry["set"] = {"Slicer.floatDir": SAW_BOB[kind]}
            out.append(entry)
    return out


def clear_of_holes(course, starts):
    """Fruit rows from the given angles, each moved on past any hole its three spots would hang over."""
    out = []
    for w in starts:
        while any(course.surface(a)[1] for a in range(int(w) - 8, int(w) + 43) if a <= course.end_walked):
            w += 10
        out += fruit_arc(w)
    return out


def level(number, title, about, stretches, rows, hazards, fruit_about, hazards_about):
    where = f"levelsInterior {number:02d}"
    course = Course(stretches)
    course.check(where)
    fruit = clear_of_holes(course, rows)
    children = list(course.pieces)
    end_angle = math.radians(course.start + course.end_walked)
    end_radius = 2.5
    end_pose = {"position": vec(AXIS[0] + end_radius * math.cos(end_angle), course.top,
                                AXIS[1] + end_radius * math.sin(end_angle)),
                "rotation": vec(0, -(course.start + course.end_walked + 90), 0)}
    children.append(dict({"name": "CourseEnd"}, **end_pose))
    children.append(dict({"template": "level_end/gate"}, **end_pose))
    children.append({"template": "scenery/interior_fog"})
    children.append({"template": f"fruits/levelsInterior/{number:02d}"})
    children.append({"template": f"hazards/levelsInterior/{number:02d}"})
    turns = course.length_degrees / 360
    length = math.radians(course.length_degrees) * PATH_RADIUS
    comment = (
        f"// levelsInterior, Level {number:02d}: {title}\n" + "".join(f"// {line}\n" for line in about) +
        f"// Made by scripts/content/make_helix.py: {turns:g} turns ({length:.0f} units along the path) round\n"
        f"// the axis through ({AXIS[0]:g}, y, {AXIS[1]:g}) from just under the spawn, at {course.start:.2f} degrees,\n"
        f"// to a flat landing at y = {course.top:g}, where CourseEnd and the gate stand 30 degrees on.\n")
    obj = {"name": f"Level {number:02d}", "components": [{"component": "LevelType", "type": 1}],
           "children": children}
    write(f"levels/levelsInterior/{number:02d}.json", comment, obj)
    write(f"fruits/levelsInterior/{number:02d}.json",
          f"// levelsInterior, level {number:02d}: {fruit_about}\n"
          f"// Made by scripts/content/make_helix.py: fruit spots {FRUIT_RADIUS:g} from the axis, 0.3 above the ramp,\n"
          "// in rows 17 degrees apart (0.6 along the path) ending in the rarer three-fruit holder.\n",
          {"name": "Fruits", "children": layer_children(course, fruit, where)})
    write(f"hazards/levelsInterior/{number:02d}.json",
          f"// levelsInterior, level {number:02d} hazards: {hazards_about}\n"
          f"// Made by scripts/content/make_helix.py: small saws {BLADE_RADIUS:g} from the axis, turned to face the camera\n"
          "// across the path, 0.75 above the ramp where they are to be timed and 0.95 (bobbing half as\n"
          "// far) where a crawling snake passes under them at any time.\n",
          {"name": "Hazards", "children": layer_children(course, hazards, where)})
    print(f"{where}: {turns:g} turns, {length:.0f} units, top at {course.top:.2f}")


def every(first, last, spacing):
    out = []
    w = first
    while w <= last:
        out.append(w)
        w += spacing
    return out


def arcs(*starts):
    out = []
    for w in starts:
        out += fruit_arc(w)
    return out


def main():
    write("course/helix_turn.json", *arc_piece(
        "HelixTurn",
        f"// One full turn of ramp around a vertical axis through the piece's origin, rising {PITCH:g} from\n"
        f"// the origin's height, between radius {RAMP_INNER:g} and {RAMP_OUTER:g}, with a low rim at the outer edge.\n"
        "// Made by scripts/content/make_helix.py.\n", 360, PITCH))
    for name, title, rise, what in (
            ("flat", "HelixFlat", 0.0, "level, like a stretch of helix_turn that does not rise: laid\n"
                                       "// in a row, the start under the spawn and the landing at the top"),
            ("rise", "HelixRise", PITCH / 12, f"rising {PITCH / 12:g}, a twelfth of helix_turn"),
            ("steep", "HelixSteep", STEEP_RISE, f"rising {STEEP_RISE:g} ({slope_of(STEEP_RISE, CHUNK):.1f} degrees along the path,"
                                                "\n// which right alone still climbs)"),
            ("fall", "HelixFall", -PITCH / 12, f"falling {PITCH / 12:g}: the course winds down for a while")):
        write(f"course/helix_{name}.json", *arc_piece(
            title, f"// {CHUNK:g} degrees of ramp round the axis, {what}. Made by\n"
            "// scripts/content/make_helix.py.\n", CHUNK, rise))
    write("course/helix_gap.json", *gap_piece(
        f"// {CHUNK:g} level degrees of ramp with a hole of {GAP_DEGREES:g} degrees in the middle ({math.radians(GAP_DEGREES) * PATH_RADIUS:.2f} along the\n"
        "// path, too wide to crawl across): a snake that falls in lands on the turn below, or, on the\n"
        "// first turn, falls off the course. Made by scripts/content/make_helix.py.\n"))
    write("course/helix_pillar.json", *pillar_piece())
    for lv in LEVELS:
        level(**lv)


LEVELS = []


def describe(**kw):
    LEVELS.append(kw)


# The first tower: the course winds, the camera turns with it; plain turns with fruit all round,
# a steep stretch, a drop, and saws that a crawling snake passes under.
describe(
    number=9, title="the tower",
    about=["Five turns round a pillar: the course winds, the camera turns with it; the third turn climbs",
           "steeply to a drop onto a level stretch. Right alone climbs it."],
    stretches=[turn(), turn(), chunks("steep", 9), chunks("flat", 1), step(-0.5), chunks("flat", 2),
               chunks("steep", 8), chunks("rise", 4), turn()],
    rows=(every(50, 1750, 160)),
    hazards=[saw(420, "high"), saw(1000, "high"), saw(1480, "high")],
    fruit_about="a row every 160 degrees, up the whole tower.",
    hazards_about="saws that a crawling snake passes under at any time.",
)

describe(
    number=10, title="the tall tower",
    about=["Six turns: steep stretches, drops and a stretch that winds down again, saws to time on the",
           "level stretches after the drops."],
    stretches=[turn(), chunks("steep", 9), chunks("flat", 1), step(-0.5), chunks("flat", 2),
               chunks("steep", 8), chunks("rise", 4), chunks("steep", 6), chunks("fall", 2), chunks("steep", 4),
               chunks("steep", 9), chunks("flat", 1), step(-0.5), chunks("flat", 2), chunks("steep", 8),
               chunks("rise", 4)],
    rows=(every(50, 2080, 160)),
    hazards=[saw(300, "high"), saw(700), saw(860, "high"), saw(1290), saw(1560, "high"), saw(1770),
             saw(1950, "high")],
    fruit_about="a row every 160 degrees, up the whole tower.",
    hazards_about="saws that a crawling snake passes under, and saws to time on the level stretches "
                  "after the drops.",
)

describe(
    number=23, title="ledges round the tower",
    about=["Five turns with ledges to climb: on three level stretches the ramp steps up, and right and",
           "up get the snake onto the ledge; saws to pass under and one to time."],
    stretches=[turn(),
               chunks("rise", 4), chunks("flat", 1), step(0.3), chunks("flat", 2), chunks("rise", 5),
               chunks("rise", 3), chunks("flat", 1), step(0.3), chunks("flat", 2), chunks("steep", 6),
               chunks("flat", 2), step(0.3), chunks("rise", 9), chunks("flat", 1),
               turn()],
    rows=(every(50, 1750, 150)),
    hazards=[saw(350, "high"), saw(700), saw(1260, "high"), saw(1500)],
    fruit_about="a row every 150 degrees, on the ledges too.",
    hazards_about="saws that a crawling snake passes under, and two to time on the level stretches.",
)

describe(
    number=24, title="holes in the tower",
    about=["Five turns with holes in the ramp: a snake that falls in lands on the turn below and climbs",
           "again; flick up to cross. Saws to time between them."],
    stretches=[turn(),
               chunks("steep", 5), chunks("flat", 1), chunks("gap", 1), chunks("flat", 1), chunks("steep", 4),
               chunks("steep", 5), chunks("flat", 1), chunks("gap", 1), chunks("flat", 1), chunks("rise", 4),
               turn(),
               chunks("steep", 4), chunks("flat", 1), chunks("gap", 1), chunks("flat", 1), chunks("steep", 4),
               chunks("flat", 1)],
    rows=(every(50, 1750, 150)),
    hazards=[saw(300), saw(640, "high"), saw(780), saw(1250), saw(1450)],
    fruit_about="a row every 150 degrees, none over a hole.",
    hazards_about="saws to time on the turns between the holes, one to pass under.",
)

describe(
    number=25, title="up and down",
    about=["Six turns that climb steeply and wind down again, with drops onto level stretches and saws",
           "to time at the foot of the descents."],
    stretches=[turn(),
               chunks("steep", 7), chunks("fall", 2), chunks("flat", 1), chunks("steep", 2),
               chunks("steep", 7), chunks("fall", 2), chunks("flat", 1), chunks("steep", 2),
               chunks("steep", 9), chunks("flat", 1), step(-0.5), chunks("flat", 2),
               chunks("steep", 8), chunks("rise", 4),
               turn()],
    rows=(every(50, 2080, 150)),
    hazards=[saw(300, "high"), saw(660), saw(1020), saw(1280, "high"), saw(1415), saw(1800, "high")],
    fruit_about="a row every 150 degrees, on the climbs and the descents.",
    hazards_about="saws to time at the foot of each descent and after the drop, three to pass under.",
)

describe(
    number=26, title="the spire",
    about=["Seven turns, the tallest tower: ledges, holes, descents and drops, and a saw on every turn."],
    stretches=[turn(),
               chunks("rise", 4), chunks("flat", 1), step(0.3), chunks("flat", 2), chunks("rise", 5),
               chunks("steep", 4), chunks("flat", 1), chunks("gap", 1), chunks("flat", 1), chunks("steep", 5),
               chunks("steep", 7), chunks("fall", 2), chunks("flat", 1), chunks("steep", 2),
               chunks("steep", 9), chunks("flat", 1), step(-0.5), chunks("flat", 2),
               chunks("steep", 8), chunks("rise", 4),
               chunks("steep", 4), chunks("flat", 1), chunks("gap", 1), chunks("flat", 1), chunks("steep", 4),
               chunks("flat", 1)],
    rows=(every(50, 2440, 160)),
    hazards=[saw(300, "high"), saw(620), saw(980), saw(1320), saw(1650), saw(1980), saw(2200)],
    fruit_about="a row every 160 degrees, up the whole spire.",
    hazards_about="a saw to pass under on the first turn and one to time on every turn after it.",
)


if __name__ == "__main__":
    main()
