#!/usr/bin/env python3
"""Builds the long winding levels, levelsInterior/40 to 45, and the short ramp pieces they are
laid from: climbs of two steepnesses, descents, level stretches, ledges up and down, holes,
and the levels' fruit and hazard layers along the path.

Writes content/templates/course/helix_up.json, helix_up_steep.json, helix_down.json,
helix_down_steep.json (30 degrees of ramp rising or falling), helix_flat_short.json (12 level
degrees, to end a hole on a finer angle) and helix_pillar_tall.json, and for each level
levels/levelsInterior/NN.json with fruits/levelsInterior/NN.json and hazards/levelsInterior/NN.json.
The geometry (the axis, the ramp's boxes and rim, the pillar) is make_helix.py's. Run it from the
repository root; the output is deterministic.

A course is laid the way the snake travels from the spawn: with `way` +1 in the direction holding
right carries it (angles rising), with -1 the other way round, which holding left takes (the snake
turns round on the start and crawls that way head first). Each level checks, as it is built, that
the turn above the path leaves the snake its headroom everywhere.
"""

import math

import make_helix as helix
from make_helix import AXIS, vec

PATH_RADIUS = 2.0  # the head runs here, pressed against the pillar
STRIDE = 30.0  # degrees of one short piece
SHORT = 12.0  # degrees of the shortest level piece
GENTLE = helix.PITCH * STRIDE / 360  # the turn's own slope: 8 degrees along the path
STEEP = 0.25  # 13 degrees along the path, still climbed by right alone
HEADROOM = 1.45  # least height from the path up to the turn above it
PILLAR_HEIGHT = 14.0
FRUIT_SPACING = 0.6  # along the path between the spots of a row
FRUIT_LIFT = 0.3  # fruits stand this far above the surface, where the head passes
# Saws are scaled down and bob less than on a flat course, so that they stay under the turn
# above: between just above the surface (cutting a crawling snake) and clear of a rearing one.
SAW_SCALE = 0.7
SAW_LIFT = 0.8  # the saw's centre above the surface, halfway through its bob
SAW_BOB = 5.0  # its floatDir: the centre glides 0.5 up and down
SAW_REACH = 1.65  # the top of its disc at the top of the bob, above the surface
# How far the last box of a piece reaches past the piece's end where the head runs, in degrees.
OVERHANG = math.degrees(math.atan((helix.RAMP_OUTER * math.tan(math.radians(helix.STEP_DEGREES / 2)) + helix.OVERLAP)
                                  / PATH_RADIUS)) - helix.STEP_DEGREES / 2
BLOCK_RADIUS = 2.6  # timed blocks span the ramp from the pillar (1.8) to the rim (3.4)
BLOCK_SPACING = 6.0  # degrees between the blocks of a crossing
BLOCK_THICKNESS = 0.5  # the crumbling blocks' (the beep blocks are 0.4)

# kind: (template, degrees, rise in the direction the piece is laid)
PIECES = {
    "flat": ("course/helix_flat", STRIDE, 0.0),
    "short": ("course/helix_flat_short", SHORT, 0.0),
    "up": ("course/helix_up", STRIDE, GENTLE),
    "down": ("course/helix_down", STRIDE, -GENTLE),
    "steep": ("course/helix_up_steep", STRIDE, STEEP),
    "steep_down": ("course/helix_down_steep", STRIDE, -STEEP),
}
# Laid the other way round, a climb is a descent piece placed back from the snake.
MIRROR = {"flat": "flat", "short": "short", "up": "down", "down": "up", "steep": "steep_down",
          "steep_down": "steep"}


class Course:
    """A path of pieces laid from the spawn in the direction of travel, and the surface height
    along it (angles unwrapped: the spawn's angle plus `way` times the way travelled)."""

    def __init__(self, way=1):
        self.way = way
        self.angle = helix.spawn_angle()
        self.y = helix.SPAWN[1] - helix.HEAD_RADIUS - 0.05  # the body drops a few hundredths onto it
        self.children = []
        self.spans = []  # (from angle, to angle, height there, height here) of each piece
        self.blocks = []  # the same of each row of timed blocks across a hole
        # The start reaches 90 degrees back, under the body of a long snake laid out along -x.
        for i in range(3):
            self._put("flat", self.angle - STRIDE * (i + 1), self.y)
        if way < 0:
            self.angle -= 3 * STRIDE  # the snake turns round on the start and travels on from its end

    def _put(self, kind, start, y):
        template, degrees, rise = PIECES[kind]
        self.children.append(helix.place(template, wrap(start), y))
        self.spans.append((start, start + degrees, y, y + rise))

    def lay(self, kind, count=1):
        for _ in range(count):
            if self.way > 0:
                self._put(kind, self.angle, self.y)
                self.angle += PIECES[kind][1]
                self.y += PIECES[kind][2]
            else:
                mirrored = MIRROR[kind]
                self.angle -= PIECES[mirrored][1]
                self.y -= PIECES[mirrored][2]
                self._put(mirrored, self.angle, self.y)
        return self

    def flat(self, count=1):
        return self.lay("flat", count)

    def up(self, count=1):
        return self.lay("up", count)

    def steep(self, count=1):
        return self.lay("steep", count)

    def down(self, count=1):
        return self.lay("down", count)

    def short(self):
        return self.lay("short")

    def step(self, rise):
        """A ledge: the next piece starts `rise` higher (a step up needs up) or lower (a drop)."""
        self.y += rise
        return self

    def gap(self, degrees):
        """A hole across the ramp; at the path the boxes' ends leave about degrees - 6.4 open."""
        self.angle += self.way * degrees
        return self

    def ahead(self, degrees):
        return self.angle + self.way * degrees

    def surface(self, angle):
        for a0, a1, y0, y1 in self.spans:
            if a0 - 1e-6 <= angle <= a1 + 1e-6:
                return y0 + (y1 - y0) * (angle - a0) / (a1 - a0)
        raise ValueError(f"no course at {angle:.1f} degrees")

    def top(self, angle):
        """The surface as the boxes build it: each piece's end boxes reach a few degrees past its
        ends at the slope of the piece, so by a ledge or a change of slope the higher one shows."""
        reach = OVERHANG
        tops = [y0 + (y1 - y0) * (angle - a0) / (a1 - a0)
                for a0, a1, y0, y1 in self.spans if a0 - reach <= angle <= a1 + reach]
        if not tops:
            raise ValueError(f"no course at {angle:.1f} degrees")
        return max(tops)

    def span_block(self, first, last, y):
        """Timed blocks 0.4 thick that span the hole from `first` to `last` at height y: a floor the
        snake crosses, with the turns above and below it."""
        lo, hi = sorted((first, last))
        self.blocks.append((lo, hi, y, y))

    def floors(self):
        """What the snake crawls on, each with its thickness: the ramp and the timed blocks."""
        return [(*s, helix.THICKNESS) for s in self.spans] + [(*b, BLOCK_THICKNESS) for b in self.blocks]

    def floor(self, angle):
        """The height and thickness of the floor at `angle`; None over a hole."""
        for a0, a1, y0, y1, thickness in self.floors():
            if a0 - 1e-6 <= angle <= a1 + 1e-6:
                return y0 + (y1 - y0) * (angle - a0) / (a1 - a0), thickness
        return None

    def clearance(self, angle):
        """Room from the floor at `angle` up to the underside of the turn above it."""
        y = self.floor(angle)[0]
        room = 1e9
        for k in (-4, -3, -2, -1, 1, 2, 3, 4):
            above = self.floor(angle + 360 * k)
            if above and above[0] > y:
                room = min(room, above[0] - above[1] - y)
        return room

    def check_headroom(self, number):
        floors = self.floors()
        for a0, a1, y0, y1, _ in floors:
            for i in range(int(a1 - a0) + 1):
                a = a0 + i
                y = y0 + (y1 - y0) * i / (a1 - a0)
                for b0, b1, z0, z1, _ in floors:
                    for k in (-4, -3, -2, -1, 1, 2, 3, 4):
                        b = a + 360 * k
                        if b0 <= b <= b1:
                            z = z0 + (z1 - z0) * (b - b0) / (b1 - b0)
                            if abs(z - y) < HEADROOM:
                                raise SystemExit(f"level {number}: only {abs(z - y):.2f} between the path at "
                                                 f"{a:.0f} and {b:.0f} degrees")


def wrap(degrees):
    """The same direction in (-180, 180]."""
    return degrees - 360 * math.ceil((degrees - 180) / 360)


def at(angle, radius, y):
    a = math.radians(angle)
    return vec(AXIS[0] + radius * math.cos(a), y, AXIS[1] + radius * math.sin(a))


class Layer:
    """The fruits or the hazards of a level, placed along its course."""

    def __init__(self, course):
        self.course = course
        self.children = []
        self.beeps = []

    def along(self, angle):
        """Yaw that turns an element's +x along the path in the direction of travel; its +z then
        points towards the axis on a course laid the way right goes, away from it the other way."""
        return vec(0, wrap(-(angle + 90) + (0 if self.course.way > 0 else 180)), 0)

    def fruit_row(self, angle, count=3):
        step = self.course.way * math.degrees(FRUIT_SPACING / PATH_RADIUS)
        for i in range(count):
            a = angle + i * step
            holder = "food/holder_3" if i == count - 1 else "food/holder_5"
            self.children.append({"template": holder,
                                  "position": at(a, PATH_RADIUS, self.course.top(a) + FRUIT_LIFT)})
        return self

    def checkpoint(self, angle):
        """A checkpoint across the path. A revive lays the body along -x behind it, so it must
        stand where the path runs along +x: in front of the pillar on a course the way right
        goes, behind it on one the other way round. Its flag stands by the rim."""
        if abs(wrap(angle - (-90 if self.course.way > 0 else 90))) > 10:
            raise SystemExit(f"a checkpoint at {angle:.0f} degrees would revive the snake across the path")
        item = {"template": "level_end/checkpoint", "position": at(angle, 2.3, self.course.surface(angle) + 0.55),
                "rotation": self.along(angle)}
        if self.course.way > 0:
            item["rotation"][1] = wrap(item["rotation"][1] + 180)
        self.children.append(item)
        return self

    def needs_room(self, angle, reach, what):
        if self.course.clearance(angle) < reach + 0.1:
            raise SystemExit(f"{what} at {angle:.0f} degrees reaches into the turn above")

    def saw(self, angle, speed=0.8):
        """A saw on the path, turning in the camera's view (its up axis faces the camera); `speed`
        sets its bob, a cycle every 4.2 / speed seconds."""
        self.needs_room(angle, SAW_REACH, "a saw")
        rotation = self.along(angle)
        rotation[0] = 90.0
        self.children.append({"template": "blades/spinning",
                              "position": at(angle, PATH_RADIUS, self.course.surface(angle) + SAW_LIFT),
                              "rotation": rotation, "scale": vec(SAW_SCALE, SAW_SCALE, SAW_SCALE),
                              "set": {"Slicer.floatDir": vec(0, SAW_BOB, 0), "Slicer.moveSpeed": speed}})
        return self

    def crossing(self, kind, first, last):
        """Timed blocks across a hole of the ramp from angle `first` to `last`, level with the ramp
        before it: "red" or "blue" beep blocks, or "crumbling" ones."""
        lo, hi = sorted((first, last))
        y = self.course.surface(first - self.course.way * 0.5)
        self.course.span_block(first, last, y)
        count = int(round((hi - lo) / BLOCK_SPACING))
        for i in range(count):
            a = lo + (i + 0.5) * (hi - lo) / count
            pose = {"position": at(a, BLOCK_RADIUS, y), "rotation": self.along(a)}
            if kind == "crumbling":  # a block 0.34 along the path and 1.6 across the ramp
                self.children.append({"template": "elements/crumbling_block", **pose, "scale": vec(0.38, 1, 0.8)})
            else:
                initial = kind[0].upper()
                name = f"{initial}{sum(1 for b in self.beeps if b['name'][0] == initial)}"
                self.beeps.append({"template": f"elements/beep_{kind}", "name": name, **pose,
                                   "scale": vec(0.36, 1, 0.8)})
        return self

    def finish(self):
        """The layer's children, the beep blocks gathered under the one object that switches them."""
        children = list(self.children)
        if self.beeps:
            def named(initial):
                return [b["name"] for b in self.beeps if b["name"][0] == initial]
            children.append({"name": "BeepBlocks", "components": [
                {"type": "BeepBlocksBeeper", "blueMat": "beep_blue", "redMat": "beep_red",
                 "redBlocks": named("R"), "blueBlocks": named("B")}], "children": self.beeps})
        return children


def write_level(number, course, fruits, hazards, title, about):
    course.check_headroom(number)
    top = course.y
    end = course.angle - course.way * STRIDE  # a landing of two level pieces ends the course
    if top + 1.5 - PILLAR_HEIGHT > -0.5:
        raise SystemExit(f"level {number}: the pillar does not reach the ground from {top:.2f}")
    children = list(course.children)
    children.append(helix.place("course/helix_pillar_tall", wrap(end), top + 1.5))
    children += helix.course_end(wrap(end), top)
    children.append({"template": "scenery/interior_fog"})
    children.append({"template": f"fruits/levelsInterior/{number:02d}"})
    children.append({"template": f"hazards/levelsInterior/{number:02d}"})
    travelled = abs(course.angle - helix.spawn_angle())
    length = math.radians(travelled) * PATH_RADIUS
    head = (f"// levelsInterior, Level {number:02d}: {title}\n"
            + "".join(f"// {line}\n" for line in about)
            + f"// Made by scripts/content/make_winding.py: {travelled / 360:.1f} turns ({length:.0f} units along the\n"
            f"// path) {'the way right' if course.way > 0 else 'the other way round, the way left'} carries the snake, "
            f"up to y = {top:.2f}.\n")
    obj = {"name": f"Level {number:02d}", "components": [{"component": "LevelType", "type": 1}], "children": children}
    helix.write(f"levels/levelsInterior/{number:02d}.json", head, obj)
    helix.write(f"fruits/levelsInterior/{number:02d}.json",
                f"// levelsInterior, level {number:02d} fruits: rows along the path, {FRUIT_LIFT:g} above it where "
                "the head runs.\n", {"name": "Fruits", "children": fruits.finish()})
    helix.write(f"hazards/levelsInterior/{number:02d}.json",
                f"// levelsInterior, level {number:02d} hazards, along the path.\n",
                {"name": "Hazards", "children": hazards.finish()})


def rows(fruits, first, last, every):
    """Fruit rows from `first` to `last` (angles along the travel) every `every` degrees, skipping
    any spot over a hole."""
    c = fruits.course
    a = first
    while (last - a) * c.way > 0:
        try:
            for i in range(3):
                c.surface(a + c.way * i * math.degrees(FRUIT_SPACING / PATH_RADIUS))
            fruits.fruit_row(a)
        except ValueError:
            pass
        a += c.way * every


def steady_climb():
    """Four turns of the same climb, 2.1 a turn (room for a saw under the turn above), with two
    level rests in each, and the landing."""
    c = Course()
    for _ in range(4):
        c.up().steep(6).flat().up(3).flat()
    return c.flat(2)


def level_40():
    c = steady_climb()
    f, h = Layer(c), Layer(c)
    s = helix.spawn_angle()
    rows(f, s + 60, c.angle - 60, 190)
    h.saw(s + 2 * 360 + 15)
    h.saw(s + 3 * 360 - 75)
    write_level(40, c, f, h, "the long climb", [
        "Four turns of steady climb with a row of fruit every few units and two saws high up. Holding",
        "right wins it from a start at half a second, the saws rising as the snake comes; a later start",
        "waits on the level rest before a saw."])


def level_41():
    c = Course()
    c.up(2).steep(2).flat().step(0.3).flat().steep(3).flat().up(2)
    c.steep(4).flat().step(-0.4).flat().steep(3).flat().gap(30).steep(2)
    c.steep(3).flat().step(0.3).flat().steep(3).down(2).steep(2)
    c.steep(2).gap(30).steep(3).up(2).flat(2)
    f, h = Layer(c), Layer(c)
    s = helix.spawn_angle()
    rows(f, s + 40, c.angle - 60, 170)
    h.saw(s + 580)
    write_level(41, c, f, h, "steps and drops", [
        "Steps up the ramp that only a snake holding up climbs, ledges down, a descent, two holes to",
        "hop (a snake that misses drops to the turn below) and a saw: hold right and up, and before the",
        "saw let go, then crawl under it holding right alone."])


def level_42():
    c = steady_climb()
    f, h = Layer(c), Layer(c)
    s = helix.spawn_angle()
    rows(f, s + 60, c.angle - 60, 230)
    for angle, speed in ((380, 0.8), (615, 1.0), (740, 1.0), (975, 0.8), (1060, 1.2)):
        h.saw(s + angle, speed)  # on the climb after a level rest
    write_level(42, c, f, h, "saws on the ramp", [
        "Five saws bob on the climb, each just past a level rest: hold right, and stop on the rest",
        "before a saw until it rises."])


def level_43():
    c = Course(way=-1)
    c.steep(4)
    checkpoint = c.ahead(7)  # behind the pillar, where this way round the path runs along +x
    c.flat()
    c.gap(30).flat().step(0.3).steep().gap(30)
    c.steep().up(2).steep(3).flat(2).steep().up(3)
    c.steep(2).up(2).steep(3).flat(2).steep().up(2)
    c.steep(3).up(3).flat(2)
    f, h = Layer(c), Layer(c)
    s = helix.spawn_angle() - 90
    rows(f, s - 20, c.angle + 60, 200)
    h.checkpoint(checkpoint).saw(s - 490, 0.8).saw(s - 730, 1.0)
    write_level(43, c, f, h, "the other way round", [
        "The ramp winds the other way: holding left, the snake turns round on the start and climbs",
        "head first. Past the checkpoint behind the pillar a hole, a step and a hole lie over the drop",
        "(up hops them; a fall revives the snake at the checkpoint), then two saws to wait for."])


def level_44():
    c = Course()
    c.up().steep(6).flat().up(3).flat()
    c.steep(5).flat()
    red = (c.angle, c.ahead(60))
    c.gap(60).flat().steep(2).flat()
    c.steep(4).flat()
    crumbling = (c.angle, c.ahead(48))
    c.gap(48).flat().steep(3).flat()
    c.steep(4).flat()
    blue = (c.angle, c.ahead(60))
    c.gap(60).flat().steep(3)
    c.steep(2).up(2).flat(2)
    f, h = Layer(c), Layer(c)
    s = helix.spawn_angle()
    rows(f, s + 60, c.angle - 60, 230)
    h.crossing("red", *red).crossing("crumbling", *crumbling).crossing("blue", *blue)
    write_level(44, c, f, h, "timed blocks", [
        "Holes in the ramp spanned by red beep blocks, crumbling blocks and blue beep blocks: cross the",
        "beep blocks while their colour is solid and the crumbling ones without stopping. Holding right",
        "from half a second in meets each colour solid."])


def level_45():
    c = Course(way=-1)
    c.steep(4)
    checkpoint = c.ahead(7)
    c.flat()
    crumbling = (c.angle, c.ahead(60))
    c.gap(60).flat().step(0.3).steep().flat().gap(30).steep()
    c.steep(2).up(2).steep(2).flat(2).steep(3).up()
    c.steep(3).flat()
    red = (c.angle, c.ahead(60))
    c.gap(60).flat().steep(3).up().flat()
    c.up(2).steep(3).flat().step(-0.4).flat().steep(5).up().flat(2)
    f, h = Layer(c), Layer(c)
    s = helix.spawn_angle() - 90
    rows(f, s - 20, c.angle + 60, 200)
    h.checkpoint(checkpoint).crossing("crumbling", *crumbling).crossing("red", *red)
    for angle, speed in ((-360, 0.8), (-460, 1.0)):
        h.saw(s + angle, speed)
    write_level(45, c, f, h, "the tower the other way", [
        "Everything at once, winding the way left goes: past the checkpoint crumbling blocks and a",
        "step over the drop, then a hole to hop, two saws, red beep blocks and a ledge down. Holding",
        "left from half a second in wins it."])


def main():
    for kind in ("up", "down", "steep", "steep_down", "short"):
        template, degrees, rise = PIECES[kind]
        name = "Helix" + "".join(w.capitalize() for w in template.split("/")[1].split("_")[1:])
        comment = (f"// {degrees:g} degrees of ramp round the axis through the piece's origin, "
                   f"{'rising' if rise > 0 else 'falling' if rise < 0 else 'level'}"
                   f"{f' {abs(rise):g}' if rise else ''}, like a stretch of helix_turn.\n"
                   "// Made by scripts/content/make_winding.py.\n")
        helix.write(f"{template}.json", *helix.arc_piece(name, comment, degrees, rise))
    helix.write("course/helix_pillar_tall.json", *helix.pillar_piece("HelixPillarTall", PILLAR_HEIGHT))
    level_40()
    level_41()
    level_42()
    level_43()
    level_44()
    level_45()


if __name__ == "__main__":
    main()
