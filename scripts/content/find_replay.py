#!/usr/bin/env python3
"""Finds a replay that wins a level: the joystick held right, with as few and as plain changes as
will do (a pause before a blade, a flick or a push of up before a step or a hole), written as the
level's replay under content/replays.

    scripts/content/find_replay.py levelsInterior 04 [--out content/replays/levelsInterior/04.script]
    scripts/content/find_replay.py levelsInterNewObst 05 --check   # how plain inputs fare, no search

It plays the built game headless (build/release/apps/snake/snake) at the level's place in the
set's list in content/scene.json, in the cohort that plays the set ("OldControl" for
levelsInterior, the default cohort for levelsInterNewObst), with seed 1 and 6 start segments, as
`snake check-levels` plays a replay. Each round plays the current plan; where it loses (a cut at
the neck or a fall) or stops getting anywhere, it tries pauses and pushes of up shortly before that
moment, keeps the one that carries the snake furthest (a win ends the search) and goes on from there. Plain
changes are tried first: a pause before a push of up, short ones before long ones.

With --check it plays only the plain inputs a new player tries (right held from a few different
moments, so blades meet the snake at different phases; right with flicks of up; right and up held)
and prints how many win. A level that only a long, exact plan wins is a level a player cannot.
"""

import argparse
import concurrent.futures
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

from make_levels import read_json  # the content's JSON, with its comments

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
COHORT = {"levelsInterior": "OldControl", "levelsInterNewObst": ""}
AXIS = (-1.5, 2.0)  # the winding courses' axis (x, z): the snake's `center`
QUIT_AFTER = 150.0  # seconds of game time; a course with its end run takes well under it
HEAD_POSITION = re.compile(r'"path": "/SnakeHead",\s*"position": \[\s*([-0-9.e]+),\s*([-0-9.e]+),\s*([-0-9.e]+)')


def level_number(content, level_set, file_number):
    scene = read_json(os.path.join(content, "scene.json"))
    name = f"levels/{level_set}/{file_number}"
    for obj in scene["objects"]:
        for comp in obj.get("components", []):
            if comp.get("type") == "LevelController":
                for i, entry in enumerate(comp.get(level_set, [])):
                    if entry.get("template") == name:
                        return i + 1
    raise SystemExit(f"{name} is in no list of content/scene.json")


class Plan:
    """Joystick right from `start`, with pauses (x 0) and pushes of up (y > 0) over it."""

    def __init__(self, start=0.5, changes=()):
        self.start = start
        self.changes = tuple(sorted(changes))  # (from, to, x, y)

    def plus(self, change):
        return Plan(self.start, self.changes + (change,))

    def cost(self):
        return sum(1 + (t1 - t0) * (0.2 if x == 0 else 1.0) for t0, t1, x, y in self.changes)

    def lines(self):
        edges = sorted({self.start} | {t for c in self.changes for t in c[:2]})
        out = []
        last = None
        for t in edges:
            if t < self.start:
                continue
            axis = (1.0, 0.0)
            for t0, t1, x, y in self.changes:
                if t0 <= t < t1:
                    axis = (x, y)
            if axis != last:
                out.append((t, axis))
                last = axis
        return out

    def script(self, quit_at=QUIT_AFTER, comment=None):
        text = "".join(f"# {line}\n" for line in (comment or []))
        for t, (x, y) in self.lines():
            text += f"at {t:.2f} joystick {x:g} {y:g}\n"
        return text + f"at {quit_at:g} quit\n"

    def describe(self):
        parts = [f"right from {self.start:g} s"]
        for t0, t1, x, y in self.changes:
            if x == 0:
                parts.append(f"pause {t0:.2f}-{t1:.2f} s")
            else:
                parts.append(f"up {y:g} {t0:.2f}-{t1:.2f} s")
        return ", ".join(parts)


class Game:
    def __init__(self, binary, content, level_set, file_number, segments=6):
        self.binary = binary
        self.content = content
        self.cohort = COHORT[level_set]
        self.level = level_number(content, level_set, file_number)
        self.segments = segments
        marker = [c for c in read_json(os.path.join(content, "templates", "levels", level_set, file_number + ".json"))
                  .get("components", []) if c.get("component") == "LevelType"]
        self.winding = bool(marker) and marker[0].get("type") == 1
        self.root = tempfile.mkdtemp(prefix="find_replay_")
        self.store = os.path.join(self.root, "base.db")
        for key, value in (("Level", self.level), ("curLevel", self.level), ("StartSegments", segments)):
            subprocess.run([binary, "store", "set", key, "int", str(value), "--store", self.store],
                           check=True, stdout=subprocess.DEVNULL)

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def play(self, script_text, watch_from=0.0, watch_to=QUIT_AFTER):
        """Plays a script; returns a dict: won (time), lost (time, fall), cuts, fruit, and the head's
        track (time, position) once a second from `watch_from` to `watch_to`."""
        run = tempfile.mkdtemp(dir=self.root)
        try:
            with open(os.path.join(run, "a.script"), "w") as f:
                f.write(script_text)
            shutil.copy(self.store, os.path.join(run, "s.db"))
            args = [self.binary, "--headless", "--content", self.content, "--script", "a.script",
                    "--store", "s.db", "--events", "e.jsonl", "--seed", "1", "--cohort", self.cohort]
            frames = list(range(max(60, int(watch_from) * 60), int(watch_to * 60), 60))
            for fr in frames:
                args += ["--dump", f"{fr}:d{fr}.json"]
            subprocess.run(args, cwd=run, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            result = {"won": None, "lost": None, "fall": None, "cuts": [], "fruit": 0, "track": [],
                      "winding": self.winding}
            with open(os.path.join(run, "e.jsonl")) as f:
                for line in f:
                    e = json.loads(line)
                    name = e["event"]
                    if name == "level_won" and result["won"] is None:
                        result["won"] = e["t"]
                    elif name == "level_lost" and result["lost"] is None:
                        result["lost"] = e["t"]
                        result["fall"] = e.get("fall")
                    elif name == "snake_cut" and result["won"] is None:
                        result["cuts"].append((e["t"], e["kept"]))
                    elif name == "fruit_eaten" and result["won"] is None:
                        result["fruit"] += 1
            for fr in frames:
                path = os.path.join(run, f"d{fr}.json")
                if not os.path.exists(path):
                    break
                with open(path) as f:
                    text = f.read()
                # A scene dump is large; only the head's position is wanted, which follows its path.
                at = HEAD_POSITION.search(text)
                if at:
                    result["track"].append((fr / 60.0, [float(v) for v in at.groups()]))
            return result
        finally:
            shutil.rmtree(run, ignore_errors=True)


def moving_until(r, winding=False):
    """When the head first stopped getting on along the course (less than 0.4 over the next 3 s):
    where a snake is held at a step's foot, or lies dead. The end of the track if it never did."""
    track = unwrapped(r["track"], winding)
    for i, (t, a) in enumerate(track):
        later = [b for (u, b) in track[i:] if u <= t + 3]
        if track[-1][0] >= t + 3 and max(later) - a <= 0.4:
            return t
    return track[-1][0] if track else 0.0


def unwrapped(track, winding):
    """(time, how far along the course) for each point of a head's track."""
    out, total, prev = [], 0.0, None
    for t, p in track:
        a = along(p, winding)
        if prev is not None:
            step = a - prev
            if winding:
                step = math.remainder(step, 4 * math.pi)
            total += step
        else:
            total = a
        prev = a
        out.append((t, total))
    return out


def outcome(r):
    if r["won"] is not None:
        return f"won at {r['won']:.1f} s, {r['fruit']} fruit, {len(r['cuts'])} cuts"
    if r["lost"] is not None:
        return f"lost at {r['lost']:.1f} s ({'fall' if r['fall'] else 'cut'})"
    if r["track"]:
        return f"held up at {moving_until(r, r.get('winding', False)):.1f} s"
    return "neither won nor lost"


def fail_time(r, winding=False):
    """When the run went wrong: the loss, or the moment the head stopped getting anywhere."""
    end = moving_until(r, winding)
    return min(end, r["lost"]) if r["lost"] is not None else end


def along(p, winding):
    """How far along the course a point is: x on a flat course; round the axis, the way right
    carries the snake, on a winding one (2 units a radian, about the path's length)."""
    if not winding:
        return p[0]
    return 2.0 * math.atan2(p[2] - AXIS[1], p[0] - AXIS[0])


def progress(r, winding):
    """How far the head got before the run went wrong (the track read between its samples)."""
    t_end = fail_time(r, winding)
    best, last = -1e9, None
    for t, u in unwrapped(r["track"], winding):
        if t > t_end:
            if last is not None:
                t0, u0 = last
                best = max(best, u0 + (u - u0) * (t_end - t0) / max(t - t0, 1e-6))
            break
        best = max(best, u)
        last = (t, u)
    return best


def score(r, winding):
    """Larger is better: a win that never held the snake up beats everything (the sooner the
    better); then the further the snake got before it lost or was held up."""
    if r["won"] is not None and moving_until(r, winding) >= r["won"] - 1:
        return 1e6 - r["won"]
    return progress(r, winding)


def pauses(plan, t_fail):
    """Letting go of the joystick for a while shortly before the trouble, short pauses first."""
    out = []
    lo = max(plan.start + 0.1, t_fail - 4.5)
    for width in (0.6, 1.2, 2.0, 3.0):
        starts = []
        t = t_fail - 0.3
        while t >= lo:
            starts.append(round(t, 2))
            t -= 0.3
        out += [(t, round(t + width, 2), 0.0, 0.0) for t in sorted(starts, key=lambda t: abs(t_fail - 1.5 - t))]
    return out


def pushes(plan, t_fail):
    """A push of up (with right) about the trouble, short ones first."""
    out = []
    lo = max(plan.start + 0.1, t_fail - 3.0)
    for width in (0.4, 0.8, 1.2):
        for y in (1.0, 0.7):
            starts = []
            t = t_fail + 0.5
            while t >= lo:
                starts.append(round(t, 2))
                t -= 0.25
            out += [(t, round(t + width, 2), 1.0, y) for t in sorted(starts, key=lambda t: abs(t_fail - 0.5 - t))]
    return out


def stages(plan, t_fail, fall):
    """Plain changes around `t_fail`, in the order to try them: pauses first before a cut, pushes
    of up first before a fall or where the snake is held up."""
    if fall is None or fall:
        return [pushes(plan, t_fail), pauses(plan, t_fail)]
    return [pauses(plan, t_fail), pushes(plan, t_fail)]


def search(game, jobs, rounds, log):
    plan = Plan()
    best = game.play(plan.script())
    log(f"start: {plan.describe()}: {outcome(best)}")
    winding = game.winding
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for _ in range(rounds):
            # A win after the snake was held up for a while (it creeps over a step in the end) is
            # not a player's win: the push of up it waited for is still wanting.
            stalled = best["won"] is not None and moving_until(best, winding) < best["won"] - 1
            if best["won"] is not None and not stalled:
                return plan, best
            t_fail = fail_time(best, winding)
            lost_here = best["lost"] is not None and best["lost"] <= t_fail + 0.5
            fall = bool(best["fall"]) if lost_here else None
            # Candidates play on only a while past the trouble: getting that far is enough to choose.
            quit_at = min(QUIT_AFTER, t_fail + 14)
            top_plan, top = plan, best
            # Plainest first, a pool's worth at a time: stop at the first batch that gets well past
            # the trouble.
            done = False
            for changes in stages(plan, t_fail, fall):
                for k in range(0, len(changes), jobs):
                    tried = [plan.plus(c) for c in changes[k:k + jobs]]
                    results = list(pool.map(lambda p: game.play(p.script(quit_at), t_fail - 6, quit_at), tried))
                    ranked = sorted(zip(tried, results), key=lambda pr: (-score(pr[1], winding), pr[0].cost()))
                    if score(ranked[0][1], winding) > score(top, winding):
                        top_plan, top = ranked[0]
                    if score(top, winding) >= score(best, winding) + 3.0:
                        done = True
                        break
                if done:
                    break
            if score(top, winding) <= score(best, winding) + 0.5:
                log(f"no change around {t_fail:.1f} s helps; giving up")
                return plan, best
            plan = top_plan
            best = game.play(plan.script())
            log(f"{plan.describe()}: {outcome(best)}")
    return plan, best


def steady(game, plan, jobs, log):
    """Moves each change of a winning plan to the middle of the shifts that still win, so that the
    replay does not hang on a hundredth of a second: the physics' numbers move a little whenever
    content elsewhere changes."""
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for i in range(len(plan.changes)):
            t0, t1, x, y = plan.changes[i]
            shifts = [round(0.15 * k, 2) for k in range(-3, 4)]
            tried = []
            for d in shifts:
                changes = list(plan.changes)
                changes[i] = (round(t0 + d, 2), round(t1 + d, 2), x, y)
                tried.append(Plan(plan.start, changes))
            wins = [d for d, r in zip(shifts, pool.map(lambda p: game.play(p.script()), tried)) if r["won"] is not None]
            if wins:
                # The longest run of neighbouring shifts that win, and its middle.
                runs, current = [], [wins[0]]
                for d in wins[1:]:
                    if round(d - current[-1], 2) <= 0.15:
                        current.append(d)
                    else:
                        runs.append(current)
                        current = [d]
                runs.append(current)
                best_run = max(runs, key=len)
                d = best_run[len(best_run) // 2]
                changes = list(plan.changes)
                changes[i] = (round(t0 + d, 2), round(t1 + d, 2), x, y)
                plan = Plan(plan.start, changes)
                log(f"change {i + 1}: wins shifted by {', '.join(f'{w:+g}' for w in wins)} s; moved {d:+g} s")
    return plan


def plain_inputs():
    """The inputs a new player tries, as (name, script)."""
    out = []
    for start in (0.5, 1.3, 2.1, 2.9, 3.7):
        out.append((f"right from {start:g} s", f"at {start} joystick 1 0\nat {QUIT_AFTER} quit\n"))
    for period in (2.0, 3.0):
        text = "at 0.5 joystick 1 0\n"
        t = 0.5 + period
        while t < QUIT_AFTER - 1:
            text += f"at {t:.2f} joystick 1 1\nat {t + 0.3:.2f} joystick 1 0\n"
            t += period
        out.append((f"right, flick up every {period:g} s", text + f"at {QUIT_AFTER} quit\n"))
    out.append(("right and up held", f"at 0.5 joystick 1 1\nat {QUIT_AFTER} quit\n"))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("set", choices=sorted(COHORT))
    ap.add_argument("file", help="the level file's number, as in levels/<set>/NN.json")
    ap.add_argument("--out", help="write the winning script here")
    ap.add_argument("--check", action="store_true", help="only play the plain inputs")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--rounds", type=int, default=14)
    ap.add_argument("--binary", default=os.path.join(REPO, "build/release/apps/snake/snake"))
    ap.add_argument("--content", default=os.path.join(REPO, "content"))
    a = ap.parse_args()
    number = f"{int(a.file):02d}"
    game = Game(a.binary, a.content, a.set, number)
    log = lambda s: print(f"{a.set} {number} (level {game.level}): {s}", flush=True)
    try:
        if a.check:
            with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
                inputs = plain_inputs()
                results = list(pool.map(lambda ns: game.play(ns[1]), inputs))
            wins = 0
            for (name, _), r in zip(inputs, results):
                wins += r["won"] is not None
                log(f"{name}: {outcome(r)}")
            log(f"{wins} of {len(inputs)} plain inputs win")
            return 0
        plan, best = search(game, a.jobs, a.rounds, log)
        if best["won"] is None:
            log("no replay found")
            return 1
        plan = steady(game, plan, a.jobs, log)
        best = game.play(plan.script())
        if best["won"] is None:
            log("the steadied plan loses; no replay found")
            return 1
        comment = [f"{a.set} {number}: won by {plan.describe()}",
                   f"({outcome(best)}; found by scripts/content/find_replay.py)"]
        text = plan.script(quit_at=round(best["won"] + 2), comment=comment)
        if a.out:
            with open(a.out, "w") as f:
                f.write(text)
            log(f"wrote {a.out}")
        else:
            sys.stdout.write(text)
        return 0
    finally:
        game.close()


if __name__ == "__main__":
    sys.exit(main())
