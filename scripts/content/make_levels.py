#!/usr/bin/env python3
"""Writes flat levels from short descriptions: the course (from a list of stretches: flats, ramps,
steps, drops and holes, at any height), and the level's fruit and hazard layers, with every fruit
and element placed at its height over the course surface beneath it.

    scripts/content/make_levels.py            # writes every level described in level_plans.py
    scripts/content/make_levels.py levelsInterNewObst 05 levelsInterior 04   # only these

A level described with `course=None` keeps the course file it has (only its fruit and hazard
layers are written); its surface is read from the course pieces the file places. Run it from
anywhere; the output is deterministic.

Heights over the surface (the surface is where a crawling head's underside runs, the head's centre
0.15 above it and its top 0.3 above it):
- fruit 0.3 (the head eats it while crawling); `lift` raises a fruit to invite a flick of up;
  a star 0.35;
- a floating blade at 1.35 glides between -0.01 and 1.99 under its bottom edge and meets a
  crawling snake for about a third of its 4.2 s cycle: pass it while it is up. At 1.75
  ("high") its lowest edge stays 0.39 up, clear of a crawling body and in reach of one that rears
  up;
- a saw at 1.35 bobs like a floating blade on a 5.2 s cycle; at 1.95 it clears a crawling body
  (its square cutting volume turns with it, reaching 0.55 below its centre);
- a pendulum's pivot at 3.0 brings the blade 0.24 above the surface at the bottom of its swing, so
  that it meets a crawling snake only within 13 degrees of the bottom (pass while it lingers
  forward, away from the snake; at the template's 2.8 the gap would be too short to crawl through);
  at 3.2 it passes 0.44 above, clear of a crawling body;
- "preview" heights (floating blade 3.2, saw 3.4, pendulum 4.6) keep every blade clear of a snake
  that crawls or flicks up (a flick lifts the head by 0.9 to 1.6, the more the longer the snake),
  for the levels that show
  blades before the player has learned them;
- a checkpoint 0.55 (a revived head is put 0.4 below it);
- a hint (a sign behind the path that names the lesson) on the surface.
"""

import json
import math
import os
import re
import sys
import textwrap

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates"))
SPAWN_CLEAR = 3.0  # no blade this close to the spawn at x = 0

# --- templates and their colliders -------------------------------------------------------------


def read_json(path):
    with open(path) as f:
        text = f.read()
    text = re.sub(r"^\s*//.*$", "", text, flags=re.M)
    text = re.sub(r"(?<=[,\[{\s])//[^\n]*", "", text)
    return json.loads(text)


def template(name):
    return read_json(os.path.join(ROOT, name + ".json"))


def qmul(a, b):
    w1, x1, y1, z1 = a
    w2, x2, y2, z2 = b
    return (w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2, w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
            w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2, w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2)


def about(axis, degrees):
    h = math.radians(degrees) / 2
    return (math.cos(h), axis[0] * math.sin(h), axis[1] * math.sin(h), axis[2] * math.sin(h))


def euler(e):
    """The game's Euler rotation: about z first, then x, then y."""
    return qmul(about((0, 1, 0), e[1]), qmul(about((1, 0, 0), e[0]), about((0, 0, 1), e[2])))


def rotate(q, v):
    w, x, y, z = q
    r = qmul(qmul(q, (0,) + tuple(v)), (w, -x, -y, -z))
    return r[1:]


class Pose:
    def __init__(self, position=(0, 0, 0), rotation=(1, 0, 0, 0), scale=(1, 1, 1)):
        self.p, self.r, self.s = position, rotation, scale

    def apply(self, v):
        v = rotate(self.r, (v[0] * self.s[0], v[1] * self.s[1], v[2] * self.s[2]))
        return (v[0] + self.p[0], v[1] + self.p[1], v[2] + self.p[2])

    def child(self, node):
        pos = node.get("position", [0, 0, 0])
        rot = euler(node.get("rotation", [0, 0, 0]))
        scl = node.get("scale", [1, 1, 1])
        return Pose(self.apply(pos), qmul(self.r, rot), tuple(a * b for a, b in zip(self.s, scl)))


BOX_TRIANGLES = [(0, 1, 3), (0, 3, 2), (4, 6, 7), (4, 7, 5), (0, 4, 5), (0, 5, 1),
                 (2, 3, 7), (2, 7, 6), (0, 2, 6), (0, 6, 4), (1, 5, 7), (1, 7, 3)]


def solids(node, pose, out):
    """Triangles (world space) of every solid collider of the course below `node`."""
    if "template" in node:
        base = dict(template(node["template"]))
        for k in ("position", "rotation", "scale", "layer"):
            if k in node:
                base[k] = node[k]
        node = base
    here = pose.child(node)
    if node.get("layer", 0) in (0, 15):  # the course, and its surfaces that give no grip
        for c in node.get("components", []):
            if c.get("isTrigger"):
                continue
            if c.get("type") == "BoxCollider":
                sx, sy, sz = c["size"]
                cx, cy, cz = c.get("center", [0, 0, 0])
                corners = [here.apply((cx + i * sx / 2, cy + j * sy / 2, cz + k * sz / 2))
                           for i in (-1, 1) for j in (-1, 1) for k in (-1, 1)]
                out += [(corners[a], corners[b], corners[d]) for a, b, d in BOX_TRIANGLES]
            elif c.get("type") == "MeshCollider":
                v = [here.apply(p) for p in c["vertices"]]
                t = c["triangles"]
                out += [(v[t[i]], v[t[i + 1]], v[t[i + 2]]) for i in range(0, len(t), 3)]
    for ch in node.get("children", []):
        solids(ch, here, out)


class Surface:
    """The course's top along the snake's plane (z = 0), as a ray cast down would find it."""

    def __init__(self, pieces):
        self.triangles = []
        for p in pieces:
            solids(p, Pose(), self.triangles)

    def at(self, x, below=50.0):
        best = None
        for a, b, c in self.triangles:
            # Barycentric coordinates of (x, 0) in the triangle's projection onto x-z.
            d = (b[2] - c[2]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[2] - c[2])
            if abs(d) < 1e-12:
                continue
            l1 = ((b[2] - c[2]) * (x - c[0]) + (c[0] - b[0]) * (0 - c[2])) / d
            l2 = ((c[2] - a[2]) * (x - c[0]) + (a[0] - c[0]) * (0 - c[2])) / d
            l3 = 1 - l1 - l2
            if min(l1, l2, l3) < -1e-9:
                continue
            y = l1 * a[1] + l2 * b[1] + l3 * c[1]
            if y <= below and (best is None or y > best):
                best = y
        return best

    def edge_height(self, x):
        """Over a hole, the height of the nearer of its two edges."""
        for d in range(1, 200):
            for sx in (-1, 1):
                y = self.at(x + sx * d * 0.05)
                if y is not None:
                    return y
        return None

    def solid_under(self, x0, x1, step=0.05):
        x = x0
        while x <= x1 + 1e-9:
            if self.at(x) is None:
                return False
            x += step
        return True

    def flat(self, x0, x1, step=0.05):
        ys = []
        x = x0
        while x <= x1 + 1e-9:
            ys.append(self.at(x))
            x += step
        return None not in ys and max(ys) - min(ys) < 0.02


# --- the course from stretches ------------------------------------------------------------------

RAMP_RUN, RAMP_RISE = 2.598076, 1.5


def r6(v):
    v = round(v, 6)
    return 0.0 if v == 0 else v


def flat(length, *items):
    """A level run `length` long; `items` (fruit rows, blades, checkpoints, elements) are placed
    along it, their x counted from its start."""
    return ("flat", length, items)


def up(rise=RAMP_RISE, run=None, *items):
    """A ramp rising `rise` over `run` (30 degrees for the full 1.5 unless `run` is given)."""
    return ("up", rise, run if run is not None else RAMP_RUN * rise / RAMP_RISE, items)


def down(rise=RAMP_RISE, run=None, *items):
    return ("down", rise, run if run is not None else RAMP_RUN * rise / RAMP_RISE, items)


def ice(length, *items):
    """A level run of ice (course/ice): ground that gives the snake no grip, so it slides."""
    return ("ice", length, items)


def step(height=0.4):
    """The surface rises `height` (at most 0.4: right and up get the snake onto it) or, below 0,
    drops."""
    return ("step", height)


def hole(width=0.6, *items):
    """A hole `width` wide (0.6 at most unless the level's elements span it), with `items` over it."""
    return ("hole", width, items)


def piece(name, length, top, *items):
    """A course piece of its own (a tower), `length` long, whose top stands `top` above the ground
    line; the surface goes on from that height."""
    return ("piece", name, length, top, items)


def build_course(stretches):
    """Course pieces laid from x = -10 at the ground line, the stretches from x = 0 on (ten units of
    flat lie under the spawn before them); returns (pieces, end x, end height, the stretches' items
    placed at their x along the course)."""
    pieces = []
    placed = []
    x, h = -10.0, 0.0

    def block(x0, length, top):
        # Every piece's foot is 1 below the ground line, so no raised run shows a hole beneath.
        if top == 0:
            pieces.append({"template": "course/straight", "position": [r6(x0), 0, 0],
                           "scale": [r6(length / 10), 1, 1]})
        else:
            pieces.append({"template": "course/block", "position": [r6(x0), r6(top), 0],
                           "scale": [r6(length), r6(top + 1), 1]})

    def carry(items, x0):
        for item in items:
            for one in (item if isinstance(item, list) else [item]):
                placed.append(dict(one, x=one["x"] + x0))

    # Ten units of flat under the spawn and the body behind it; the described stretches start at x = 0.
    for s in [flat(10)] + list(stretches):
        kind = s[0]
        if kind == "flat":
            block(x, s[1], h)
            carry(s[2], x)
            x += s[1]
        elif kind == "ice":
            pieces.append({"template": "course/ice", "position": [r6(x), r6(h), 0], "scale": [r6(s[1] / 10), 1, 1]})
            if h > 0:
                pieces.append({"template": "course/block", "position": [r6(x), r6(h - 1), 0],
                               "scale": [r6(s[1]), r6(h), 1]})
            carry(s[2], x)
            x += s[1]
        elif kind == "step":
            h += s[1]
        elif kind == "hole":
            carry(s[2], x)
            x += s[1]
        elif kind == "piece":
            pieces.append({"template": s[1], "position": [r6(x), 0, 0]})
            carry(s[4], x)
            h = s[3]
            x += s[2]
        elif kind in ("up", "down"):
            rise, run = s[1], s[2]
            low = h if kind == "up" else h - rise
            scale = [r6(run / RAMP_RUN), r6(rise / RAMP_RISE), 1]
            name = "course/ramp" if kind == "up" else "course/ramp_down"
            pieces.append({"template": name, "position": [r6(x), r6(low), 0], "scale": scale})
            base_foot = low - rise / RAMP_RISE
            if base_foot > -1 + 1e-6:
                pieces.append({"template": "course/block", "position": [r6(x), r6(base_foot), 0],
                               "scale": [r6(run), r6(base_foot + 1), 1]})
            carry(s[3], x)
            h = h + rise if kind == "up" else h - rise
            x += run
    return pieces, x, h, placed


# --- what the layers hold ------------------------------------------------------------------------

FLOAT_HEIGHT = {"timed": 1.35, "high": 1.75, "preview": 3.2}
SAW_HEIGHT = {"timed": 1.35, "high": 1.95, "preview": 3.4}
PENDULUM_HEIGHT = {"timed": 3.0, "high": 3.2, "preview": 4.6}
CHECKPOINT_HEIGHT = 0.55
FRUIT_HEIGHT = 0.3
FRUIT_SPACING = 0.6


def floating(x, kind="timed", **extra):
    return {"what": "blades/floating", "x": x, "over": FLOAT_HEIGHT[kind], "extra": extra, "blade": True}


def saw(x, kind="timed", **extra):
    return {"what": "blades/spinning", "x": x, "over": SAW_HEIGHT[kind], "extra": extra, "blade": True}


def pendulum(x, kind="timed", **extra):
    return {"what": "blades/swinging", "x": x, "over": PENDULUM_HEIGHT[kind], "extra": extra, "blade": True}


def checkpoint(x):
    return {"what": "level_end/checkpoint", "x": x, "over": CHECKPOINT_HEIGHT, "extra": {}}


# The moving elements and timed blocks (content/templates/elements), at the heights their
# templates ask for.
def piston(x, reverse=False):
    extra = {"set": {"Obstacle.moveDist": [0, -30, 0]}} if reverse else {}
    return {"what": "elements/piston", "x": x, "over": 3.6, "extra": extra, "blade": True}


def turnstile(x):
    return {"what": "elements/spinner", "x": x, "over": 0, "extra": {}, "blade": True}


def fan(x):
    """A fan 1.4 before the foot of a tower (x is the tower's start)."""
    return {"what": "elements/fan", "x": x - 1.4, "over": 0, "extra": {}, "ground": True}


def bridges(x0, x1):
    """Two bridges that slide out from the edges of the hole from x0 to x1 (2.4 wide at most)."""
    return [{"what": "elements/bridge", "x": x0, "over": 0, "extra": {"rotation": [0, 0, -90]}, "edge": -1},
            {"what": "elements/bridge", "x": x1, "over": 0, "extra": {"rotation": [0, 180, -90]}, "edge": 1}]


def crumbling(x0, count, name):
    """A row of `count` crumbling blocks 1 apart from x0 (their centres at x0 + 0.5, ...)."""
    return [{"what": "elements/crumbling_block", "x": x0 + 0.5 + i, "over": 0, "extra": {"name": f"{name}{i}"},
             "spans": True} for i in range(count)]


def prop(kind, x, y=0.0, z=2.6):
    """A gem or a windmill behind the course: no collider, placed on the ground line at depth z."""
    return {"what": f"elements/{kind}", "x": x, "absolute": [y, z], "extra": {}}


def beep_row(colour, count):
    """A row of `count` beep blocks ("red" or "blue") 1 apart across a hole, from its edge; every
    beep block of a level belongs to one beeper, which swaps the colours."""
    return [{"what": "beep_block", "colour": colour, "x": 0.5 + i} for i in range(count)]


HINTS = {
    "stay_low": ("Stay low under blades", "在刀片下保持低姿態", "在刀片下保持低姿态", "刃の下は低く進もう"),
    "wait": ("Wait for the blade to rise", "等刀片升起再走", "等刀片升起再走", "刃が上がるのを待とう"),
    "swing": ("Go when it swings away", "趁它擺開時通過", "趁它摆开时通过", "離れた時に進もう"),
    "ice": ("Ice: you cannot stop on it", "冰面：無法停下", "冰面：无法停下", "氷の上では止まれない"),
}


def hint(x, key):
    eng, ch, chs, jap = HINTS[key]
    return {"what": "course/hint", "x": x, "over": 0, "extra": {
        "set": {"Canvas/Label:Text.text": eng, "Canvas/Label:Localization.eng": eng, "Canvas/Label:Localization.ch": ch,
                "Canvas/Label:Localization.chSimplified": chs, "Canvas/Label:Localization.jap": jap}}}


def row(x, count=3, lift=()):
    """`count` fruit spots 0.6 apart from x, the last one the rarer three-fruit holder; `lift`
    raises spot i by lift[i] (an arc that invites a flick of up)."""
    out = []
    for i in range(count):
        name = "food/holder_3" if i == count - 1 else "food/holder_5"
        out.append({"what": name, "x": x + i * FRUIT_SPACING, "over": FRUIT_HEIGHT + (lift[i] if i < len(lift) else 0)})
    return out


def stars(*xs):
    """Star pickups for the star cohorts (in every other cohort they switch themselves off), 0.35
    above the surface where the head crawls."""
    return [{"what": "food/star", "x": x, "over": 0.35} for x in xs]


def auto_stars(surface, food, end_x, first=6.2, spacing=16.0):
    """A star every `spacing` units from `first`, each moved to the nearest spot of level ground
    that no fruit is on."""
    out = []
    x = first
    while x < end_x - 4:
        for dx in sorted((d * 0.1 for d in range(-40, 41)), key=abs):
            c = x + dx
            if (surface.flat(c - 0.3, c + 0.3) and all(abs(f["x"] - c) > 0.5 for f in food + out)):
                out += stars(round(c, 2))
                break
        x += spacing
    return out


def rows(*starts, count=3):
    out = []
    for x in starts:
        out += row(x, count)
    return out


# --- writing -------------------------------------------------------------------------------------


def place(item, surface, where):
    x = item["x"]
    if "absolute" in item:
        y, z = item["absolute"]
        return dict({"template": item["what"], "position": [r6(x), r6(y), r6(z)]}, **item.get("extra", {})), y
    probe = x + 0.05 * item.get("edge", 0)  # a bridge stands at a hole's edge: read the ground beside it
    top = surface.at(probe)
    if top is None and item.get("spans"):
        top = surface.edge_height(x)
    if top is None:
        raise SystemExit(f"{where}: {item['what']} at x = {x} stands over a hole")
    entry = {"template": item["what"], "position": [r6(x), r6(top + item["over"]), 0]}
    entry.update(item.get("extra", {}))
    return entry, top


def beep_group(blocks, surface):
    """All of a level's beep blocks under one beeper, named R0, R1, ... and B0, B1, ..."""
    children, names = [], {"red": [], "blue": []}
    for b in blocks:
        name = f"{b['colour'][0].upper()}{len(names[b['colour']])}"
        names[b["colour"]].append(name)
        children.append({"template": f"elements/beep_{b['colour']}", "name": name,
                         "position": [r6(b["x"]), r6(surface.edge_height(b["x"])), 0]})
    return {"name": "BeepBlocks",
            "components": [{"type": "BeepBlocksBeeper", "blueMat": "beep_blue", "redMat": "beep_red",
                            "redBlocks": names["red"], "blueBlocks": names["blue"]}],
            "children": children}


def check_fruit(item, surface, where):
    x = item["x"]
    for dx in (-0.15, 0, 0.15):
        if surface.at(x + dx) is None:
            raise SystemExit(f"{where}: the fruit at x = {x} hangs over a hole")
    a, b = surface.at(x - 0.2), surface.at(x + 0.2)
    if abs(a - b) > 0.25:
        raise SystemExit(f"{where}: the fruit at x = {x} sits on a step's edge")


def dumps_children(children):
    return ",\n".join("    " + json.dumps(c, ensure_ascii=False, separators=(", ", ": ")) for c in children)


def write(path, comment_lines, obj_head, children):
    lines = []
    for line in comment_lines:
        lines += textwrap.wrap(line, 97) or [""]
    text = "".join(f"// {line}\n" if line else "//\n" for line in lines)
    head = json.dumps(obj_head, ensure_ascii=False, separators=(", ", ": "))[:-1]
    text += head + (',\n  "children": [\n' + dumps_children(children) + "\n  ] }\n" if children else ', "children": [ ] }\n')
    with open(os.path.join(ROOT, path), "w") as f:
        f.write(text)


def make(level):
    st, nn = level["set"], level["number"]
    where = f"{st} {nn}"
    items = []
    if level.get("course") is not None:
        pieces, end_x, end_h, items = build_course(level["course"])
        if abs(end_h) > 1e-6:
            raise SystemExit(f"{where}: the course must end on the ground line, not at {end_h}")
        children = pieces + [
            {"name": "CourseEnd", "position": [r6(end_x), 0, 0]},
            {"template": "level_end/end_run", "position": [r6(end_x), 0, 0]},
        ] + ([{"template": "scenery/interior_fog"}] if st == "levelsInterior" else []) + [
            {"template": f"fruits/{st}/{nn}"},
            {"template": f"hazards/{st}/{nn}"},
        ]
        comment = [f"{st}, Level {nn}: {level['title']}"] + level["about"] + [
            "Made by scripts/content/make_levels.py: pieces laid along +x from x = -10 (the snake spawns",
            f"above x = 0); the course ends at x = {end_x:.6g}, on the ground line, after a flat run."]
        write(f"levels/{st}/{nn}.json", comment,
              {"name": f"Level {nn}", "components": [{"component": "LevelType", "type": 0}]}, children)
        surface = Surface(pieces)
    else:
        lvl = template(f"levels/{st}/{nn}")
        pieces = [c for c in lvl["children"] if c.get("template", "").startswith("course/")]
        surface = Surface(pieces)

    food = [i for i in items if i["what"].startswith("food/")]
    others = [i for i in items if not i["what"].startswith("food/")]
    if level.get("auto_stars"):
        food += auto_stars(surface, food, end_x)
    fruit = []
    for item in (level["fruit"] or []) + food:
        check_fruit(item, surface, where)
        fruit.append(place(item, surface, where)[0])
    if level["fruit"] is not None or food:
        write(f"fruits/{st}/{nn}.json",
              [f"{st}, level {nn}: {level['fruit_about']}",
               "Made by scripts/content/make_levels.py: fruit spots 0.3 above the surface under them "
               "(higher where a row arcs up to invite a flick), rows 0.6 apart ending in the rarer "
               "three-fruit holder."],
              {"name": "Fruits"}, fruit)

    hazards = []
    beeps = [i for i in others if i["what"] == "beep_block"]
    others = [i for i in others if i["what"] != "beep_block"]
    if beeps:
        hazards.append(beep_group(beeps, surface))
    for item in level["hazards"] + others:
        entry, top = place(item, surface, where)
        if item.get("blade") and abs(item["x"]) < SPAWN_CLEAR:
            raise SystemExit(f"{where}: a blade at x = {item['x']} is too close to the spawn")
        hazards.append(entry)
    write(f"hazards/{st}/{nn}.json",
          [f"{st}, level {nn} hazards: {level['hazards_about']}",
           "Made by scripts/content/make_levels.py: each blade over the surface it guards (floating "
           "blades and saws 1.35 above it where they are to be timed, 1.75 and 1.95 where a crawling "
           "snake passes under them at any time, 3.2 and 3.4 where a flick of up passes too; pendulum "
           "pivots 3.0, 3.2 or 4.6); checkpoints 0.55 above it."],
          {"name": "Hazards"}, hazards)


def main(argv):
    # The descriptions live in level_plans.py beside this file; it imports the helpers above.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from level_plans import LEVELS
    wanted = set(zip(argv[0::2], argv[1::2]))
    for lv in LEVELS:
        if not wanted or (lv["set"], lv["number"]) in wanted:
            make(lv)
            print(f"wrote {lv['set']} {lv['number']}")


if __name__ == "__main__":
    main(sys.argv[1:])
