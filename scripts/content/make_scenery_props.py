#!/usr/bin/env python3
"""Builds props of the sceneries:

- the beds: low props that stand on the valley floor just behind and under the course, where a
  camera that looks along the course sees the floor below the path (the lower part of a portrait
  screen), so that it shows a garden, a stony desert or snowy scrub rather than a bare band.
  Nothing rises above y = -1.2, so nothing stands between the camera and the snake. Written as
  content/templates/scenery/bed_meadow.json, bed_desert.json and bed_snow.json, placed by the three
  alternatives of the new scenery (whose camera looks along the course);
- the clouds: a ring of puffy clouds high round the course, content/templates/scenery/clouds.json,
  which a SkyRandomizer turns to a random side at each level load.

Run it from the repository root; the output is deterministic (seeded random draws). Visual only:
no colliders, everything static and fogged like the rest of the scenery.
"""

import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates", "scenery")
FLOOR_Y = -3.0
X_FROM, X_TO = -25.0, 175.0  # the courses and the end runs lie within this stretch
Z_FROM, Z_TO = 0.6, 5.0      # behind the course's front edge, before the scenery's trees


def r3(v):
    return round(v, 3)


def prop(name, position, scale, mesh, colour, material="scenery"):
    return {"name": name, "position": [r3(v) for v in position], "scale": [r3(v) for v in scale],
            "components": [{"type": "MeshRenderer", "material": material, "mesh": mesh, "meshSize": [1, 1, 1],
                            "color": [r3(c) for c in colour] + [1], "isStatic": True},
                           {"type": "ObjectFogController", "overridedFromGlobalController": True}]}


def jitter(rng, colour, amount=0.06):
    return [min(1.0, max(0.0, c + rng.uniform(-amount, amount))) for c in colour]


def meadow(rng, x, z):
    parts = []
    if rng.random() < 0.55:
        r = rng.uniform(0.5, 0.9)
        parts.append(prop("Bush", (x, FLOOR_Y + r * 0.55, z), (r * 1.6, r * 1.2, r * 1.4), "sphere",
                          jitter(rng, (0.33, 0.62, 0.25))))
    for _ in range(rng.randint(1, 2)):
        fx, fz = x + rng.uniform(-0.6, 0.6), z + rng.uniform(-0.5, 0.5)
        h = rng.uniform(0.6, 1.4)
        parts.append(prop("Stem", (fx, FLOOR_Y + h / 2, fz), (0.06, h, 0.06), "cylinder", (0.3, 0.58, 0.2)))
        petal = rng.choice([(1, 0.45, 0.6), (1, 0.85, 0.3), (0.95, 0.95, 1), (0.75, 0.5, 1), (1, 0.55, 0.25)])
        s = rng.uniform(0.3, 0.45)
        parts.append(prop("Blossom", (fx, FLOOR_Y + h, fz), (s, s * 0.7, s), "sphere", jitter(rng, petal, 0.04)))
    return parts


def desert(rng, x, z):
    parts = []
    for _ in range(rng.randint(1, 2)):
        s = rng.uniform(0.35, 0.9)
        parts.append(prop("Stone", (x + rng.uniform(-0.7, 0.7), FLOOR_Y + s * 0.3, z + rng.uniform(-0.6, 0.6)),
                          (s * 1.5, s * 0.8, s * 1.2), "sphere", jitter(rng, (0.72, 0.52, 0.36))))
    if rng.random() < 0.45:
        h = rng.uniform(0.9, 1.6)
        cx, cz = x + rng.uniform(-0.5, 0.5), z + rng.uniform(-0.4, 0.4)
        parts.append(prop("Cactus", (cx, FLOOR_Y + h / 2, cz), (0.34, h, 0.34), "capsule", jitter(rng, (0.3, 0.56, 0.29))))
        parts.append(prop("Bloom", (cx, FLOOR_Y + h + 0.05, cz), (0.16, 0.12, 0.16), "sphere", (1, 0.4, 0.55)))
    return parts


def snow(rng, x, z):
    parts = []
    r = rng.uniform(0.5, 1.0)
    parts.append(prop("Drift", (x, FLOOR_Y + r * 0.25, z), (r * 2.2, r * 0.7, r * 1.6), "sphere",
                      jitter(rng, (0.93, 0.96, 1.0), 0.03)))
    if rng.random() < 0.5:
        h = rng.uniform(0.8, 1.5)
        px, pz = x + rng.uniform(-0.6, 0.6), z + rng.uniform(-0.4, 0.4)
        green = jitter(rng, (0.16, 0.4, 0.3), 0.04)
        for k, w in enumerate((0.9, 0.65, 0.4)):
            parts.append(prop("Pine", (px, FLOOR_Y + h * (0.25 + 0.27 * k), pz), (w * h, 0.3 * h, w * h), "cylinder", green))
        parts.append(prop("SnowCap", (px, FLOOR_Y + h * 0.95, pz), (0.28 * h, 0.16 * h, 0.28 * h), "sphere", (0.97, 0.98, 1)))
    return parts


def bed(name, comment, make, seed):
    rng = random.Random(seed)
    children = []
    x = X_FROM
    while x < X_TO:
        children += make(rng, x, rng.uniform(Z_FROM, Z_TO))
        x += rng.uniform(2.2, 3.4)
    text = comment + json.dumps({"name": name})[:-1] + ', "children": [\n'
    text += ",\n".join("  " + json.dumps(c, separators=(", ", ": ")) for c in children) + "\n] }\n"
    with open(os.path.join(ROOT, f"bed_{name.lower()}.json"), "w") as f:
        f.write(text)


CLOUD_CENTRE = (70.0, 0.0, 20.0)  # the middle of the courses; the ring turns about it


def clouds(seed=21, count=14):
    """Clusters of flattened spheres on a ring 95 to 125 from the centre, 22 to 40 up."""
    rng = random.Random(seed)
    children = []
    for k in range(count):
        angle = 2 * math.pi * (k + rng.uniform(-0.3, 0.3)) / count
        radius, height = rng.uniform(95, 125), rng.uniform(22, 40)
        cx, cz = radius * math.cos(angle), radius * math.sin(angle)
        size = rng.uniform(7, 12)
        for _ in range(rng.randint(3, 5)):
            off = rng.uniform(-1.2, 1.2) * size
            s = size * rng.uniform(0.55, 1.0)
            # along the ring's tangent, so a cloud spreads sideways as the camera sees it
            px, pz = cx - math.sin(angle) * off, cz + math.cos(angle) * off
            children.append(prop("Puff", (px, height + rng.uniform(-0.25, 0.35) * s, pz), (s * 1.6, s * 0.75, s * 1.3),
                                 "sphere", (1, 1, 1), material="cloud"))
    root = {"name": "Clouds", "position": list(CLOUD_CENTRE), "components": [{"type": "SkyRandomizer"}]}
    text = ("// Made by scripts/content/make_scenery_props.py: puffy clouds on a ring high round the course,\n"
            "// turned to a random side at each level load by its SkyRandomizer.\n")
    text += json.dumps(root)[:-1] + ', "children": [\n'
    text += ",\n".join("  " + json.dumps(c, separators=(", ", ": ")) for c in children) + "\n] }\n"
    with open(os.path.join(ROOT, "clouds.json"), "w") as f:
        f.write(text)


def main():
    head = "// Made by scripts/content/make_scenery_props.py: low props on the valley floor behind and\n// under the course, "
    bed("Meadow", head + "bushes and flowers on stems.\n", meadow, 11)
    bed("Desert", head + "stones and small cacti in flower.\n", desert, 12)
    bed("Snow", head + "snow drifts and small snowy pines.\n", snow, 13)
    clouds()


if __name__ == "__main__":
    main()
