#!/usr/bin/env python3
"""Draws the interface sprites: the skin bar's picture for each of the four skins to be earned
(a striped snake body in the skin's colours), the five fruit images that fly to the gold
counter in the bonus animation, the in-level restart button's circular arrow, the sound switch's
two faces (a speaker with sound waves, and one struck out), the settings button's gear and the
hand that shows the start screen's drag.

Writes content/sprites/ui_skin_bar_1.png ... ui_skin_bar_4.png, ui_fruit_0.png ...
ui_fruit_4.png, ui_restart.png, ui_sound_on.png, ui_sound_off.png, ui_gear.png and ui_hand.png. Run it from the repository root; the output is deterministic. Plain Python: the
PNGs are written with zlib, antialiased by 4 x 4 supersampling.
"""

import math
import struct
import zlib

OUT = "content/sprites"

# Skins 1 to 4: body colour and stripe colour.
SKINS = {
    1: ((0.95, 0.55, 0.10), (0.55, 0.20, 0.05)),
    2: ((0.30, 0.55, 0.95), (0.95, 0.95, 1.00)),
    3: ((0.85, 0.20, 0.55), (0.25, 0.05, 0.20)),
    4: ((0.95, 0.85, 0.20), (0.10, 0.10, 0.10)),
}

# Fruit kinds 0 to 4, as the food content colours them: apple, orange, plum, lemon, lime.
FRUITS = [
    (0.90, 0.15, 0.15),
    (1.00, 0.55, 0.05),
    (0.55, 0.20, 0.70),
    (1.00, 0.90, 0.20),
    (0.45, 0.85, 0.20),
]
LEAF = (0.20, 0.60, 0.15)


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..1, y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def supersampled(shade, n=4):
    """Averages shade(u, v) over n x n samples of each pixel; shade returns rgba or None."""

    def pixel(x, y):
        acc = [0.0, 0.0, 0.0, 0.0]
        for i in range(n):
            for j in range(n):
                c = shade(x + (i + 0.5) / n, y + (j + 0.5) / n)
                if c is None:
                    continue
                a = c[3] if len(c) > 3 else 1.0
                for k in range(3):
                    acc[k] += c[k] * a
                acc[3] += a
        if acc[3] == 0:
            return (0, 0, 0, 0)
        return (acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] / (n * n))

    return pixel


def skin_bar(body, stripe, width=320, height=64):
    """A rounded bar the length of the sprite with diagonal stripes and a shaded top edge."""
    r = height / 2 - 2

    def shade(u, v):
        cx = min(max(u, r + 2), width - r - 2)
        if math.hypot(u - cx, v - height / 2) > r:
            return None
        base = stripe if int((u + v) / 18) % 2 else body
        light = 1.15 - 0.45 * (v / height)
        return tuple(c * light for c in base) + (1.0,)

    return supersampled(shade)


def fruit(colour, size=64):
    """A round fruit with a highlight, a stalk and a leaf."""
    cx, cy, r = size / 2, size / 2 + 4, size / 2 - 8

    def shade(u, v):
        # leaf: an ellipse tilted up to the right of the stalk
        lx, ly = u - (cx + 9), v - (cy - r - 1)
        a = math.radians(-30)
        ex, ey = lx * math.cos(a) - ly * math.sin(a), lx * math.sin(a) + ly * math.cos(a)
        if (ex / 10) ** 2 + (ey / 4.5) ** 2 <= 1:
            return LEAF + (1.0,)
        if abs(u - cx) <= 1.6 and cy - r - 7 <= v <= cy - r + 3:
            return (0.35, 0.22, 0.1, 1.0)
        d = math.hypot(u - cx, v - cy)
        if d > r:
            return None
        h = math.hypot(u - (cx - r * 0.35), v - (cy - r * 0.35)) / r
        light = 0.75 + 0.25 * (1 - d / r) + (0.35 if h < 0.22 else 0.0)
        return tuple(min(1.0, c * light) for c in colour) + (1.0,)

    return supersampled(shade)


def restart_arrow(size=96):
    """A white ring open at the top right, its clockwise end an arrowhead: "play again"."""
    c = size / 2
    r_mid, half_width = size * 0.30, size * 0.075
    gap_from, gap_to = math.radians(20), math.radians(75)  # angles from +x, counter-clockwise, y up
    tip = math.radians(75)  # the arrowhead sits where the ring ends, pointing clockwise
    head_len, head_half = size * 0.20, size * 0.17

    def in_head(u, v):
        # triangle: its base across the ring at `tip`, its point further on clockwise
        bx, by = c + r_mid * math.cos(tip), c - r_mid * math.sin(tip)
        tx, ty = math.sin(tip), math.cos(tip)  # clockwise tangent in image coordinates (y down)
        nx, ny = math.cos(tip), -math.sin(tip)  # outward normal
        px, py = bx + tx * head_len, by + ty * head_len
        a, b = (bx + nx * head_half, by + ny * head_half), (bx - nx * head_half, by - ny * head_half)
        tri = (a, b, (px, py))

        def side(p, q, r):
            return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])

        s1, s2, s3 = side(tri[0], tri[1], (u, v)), side(tri[1], tri[2], (u, v)), side(tri[2], tri[0], (u, v))
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)

    def shade(u, v):
        if in_head(u, v):
            return (1.0, 1.0, 1.0, 1.0)
        d = math.hypot(u - c, v - c)
        if abs(d - r_mid) > half_width:
            return None
        angle = math.atan2(c - v, u - c) % (2 * math.pi)
        if gap_from <= angle <= gap_to:
            return None
        return (1.0, 1.0, 1.0, 1.0)

    return supersampled(shade)


def capsule_distance(u, v, a, b):
    """Distance from (u, v) to the segment a-b."""
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(u - (ax + t * dx), v - (ay + t * dy))


def speaker(muted, size=96):
    """A white speaker: a box and its cone, then two sound waves, or a cross when muted."""
    s = size / 96

    def in_speaker(u, v):
        x, y = u / s, v / s
        if 14 <= x <= 30 and 36 <= y <= 60:
            return True
        # the cone widens from the box (half height 12) to half height 26 at x = 50
        if 30 <= x <= 50:
            half = 12 + (x - 30) / 20 * 14
            return abs(y - 48) <= half
        return False

    def in_waves(u, v):
        x, y = u / s, v / s
        d = math.hypot(x - 46, y - 48)
        angle = abs(math.degrees(math.atan2(y - 48, x - 46)))
        return angle <= 48 and (abs(d - 20) <= 4 or abs(d - 34) <= 4)

    def in_cross(u, v):
        x, y = u / s, v / s
        return min(capsule_distance(x, y, (60, 34), (84, 62)), capsule_distance(x, y, (60, 62), (84, 34))) <= 4.5

    def shade(u, v):
        if in_speaker(u, v) or (in_cross(u, v) if muted else in_waves(u, v)):
            return (1.0, 1.0, 1.0, 1.0)
        return None

    return supersampled(shade)


def gear(size=96, teeth=8):
    """A white gear: a ring with square-ish teeth round it and a hole in the middle."""
    c = size / 2
    body, tooth, hole = size * 0.30, size * 0.42, size * 0.13

    def shade(u, v):
        d = math.hypot(u - c, v - c)
        if d < hole:
            return None
        if d <= body:
            return (1.0, 1.0, 1.0, 1.0)
        if d > tooth:
            return None
        # a tooth where the angle lies within the middle of its sector, a little narrower outwards
        sector = (math.atan2(v - c, u - c) / (2 * math.pi) * teeth) % 1.0
        half = 0.24 - 0.06 * (d - body) / (tooth - body)
        return (1.0, 1.0, 1.0, 1.0) if abs(sector - 0.5) <= half else None

    return supersampled(shade)


def hand(size=128):
    """A white hand pointing up with its index finger, outlined in dark grey: drag here."""
    s = size / 128
    finger = ((50, 24), (50, 74))
    knuckles = [((70, 64), (70, 82)), ((88, 68), (88, 86)), ((104, 74), (104, 90))]
    thumb = ((30, 78), (44, 96))

    def distance(x, y):
        d = capsule_distance(x, y, *finger) - 12
        for k in knuckles:
            d = min(d, capsule_distance(x, y, *k) - 9.5)
        d = min(d, capsule_distance(x, y, *thumb) - 10)
        # the palm: a rounded box below the fingers
        px, py = max(abs(x - 76) - 24, 0), max(abs(y - 100) - 12, 0)
        return min(d, math.hypot(px, py) - 12)

    def shade(u, v):
        d = distance(u / s, v / s)
        if d <= -3:
            return (1.0, 1.0, 1.0, 1.0)
        if d <= 0:
            return (0.15, 0.15, 0.2, 1.0)
        return None

    return supersampled(shade)


def main():
    for skin, (body, stripe) in SKINS.items():
        write_png(f"{OUT}/ui_skin_bar_{skin}.png", 320, 64, skin_bar(body, stripe))
    for kind, colour in enumerate(FRUITS):
        write_png(f"{OUT}/ui_fruit_{kind}.png", 64, 64, fruit(colour))
    write_png(f"{OUT}/ui_restart.png", 96, 96, restart_arrow())
    write_png(f"{OUT}/ui_sound_on.png", 96, 96, speaker(muted=False))
    write_png(f"{OUT}/ui_sound_off.png", 96, 96, speaker(muted=True))
    write_png(f"{OUT}/ui_gear.png", 96, 96, gear())
    write_png(f"{OUT}/ui_hand.png", 128, 128, hand())


if __name__ == "__main__":
    main()
