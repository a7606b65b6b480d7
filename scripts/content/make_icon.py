#!/usr/bin/env python3
"""Draws the game's icon for the desktop: a green striped snake curling over a round sky-blue
tile, its head with an eye at the upper right.

Writes apps/snake/snake.png (256 x 256). Run it from the repository root; the output is
deterministic. Uses the PNG writer and supersampling of make_ui_sprites.py.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_sprites import supersampled, write_png  # noqa: E402

SIZE = 256
SKY = (0.45, 0.70, 0.95)
BODY = (0.35, 0.75, 0.30)
STRIPE = (0.20, 0.50, 0.17)


def body_point(t):
    """The body's centre line for t in [0, 1], tail to head: a wave that rises to the right."""
    x = 40 + 170 * t
    y = 170 - 60 * t + 34 * math.sin(t * 2.4 * math.pi)
    return x, y


def icon():
    c, r_tile = SIZE / 2, SIZE / 2 - 6
    samples = [body_point(i / 200) for i in range(201)]
    head = body_point(1.0)

    def nearest(u, v):
        best, best_t = 1e9, 0.0
        for i, (x, y) in enumerate(samples):
            d = (u - x) ** 2 + (v - y) ** 2
            if d < best:
                best, best_t = d, i / 200
        return math.sqrt(best), best_t

    def shade(u, v):
        if math.hypot(u - c, v - c) > r_tile:
            return None
        hx, hy = head
        if math.hypot(u - (hx + 8), v - (hy - 10)) < 7:
            return (0.05, 0.05, 0.08, 1.0) if math.hypot(u - (hx + 10), v - (hy - 11)) < 3.5 else (1, 1, 1, 1)
        if math.hypot(u - hx, v - hy) < 30:
            light = 1.1 - 0.3 * ((v - hy + 30) / 60)
            return tuple(min(1.0, k * light) for k in BODY) + (1.0,)
        d, t = nearest(u, v)
        radius = 12 + 12 * t
        if d < radius:
            colour = STRIPE if int(t * 14) % 2 else BODY
            light = 1.1 - 0.35 * (d / radius)
            return tuple(min(1.0, k * light) for k in colour) + (1.0,)
        return SKY + (1.0,)

    return supersampled(shade, n=3)


def main():
    write_png("apps/snake/snake.png", SIZE, SIZE, icon())


if __name__ == "__main__":
    main()
