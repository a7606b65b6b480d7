"""The flat levels that scripts/content/make_levels.py writes, one description each: the lesson,
the course (None keeps the course file as it is), the fruit and the hazards."""

from make_levels import (beep_row, bridges, checkpoint, crumbling, down, fan, flat, floating, hint, hole, ice,
                         pendulum, piece, piston, prop, row, rows, saw, turnstile,
                         stars, step, up)

LEVELS = []


def level(**kw):
    LEVELS.append(kw)


# --- levelsInterNewObst ----------------------------------------------------------------------------

level(
    set="levelsInterNewObst", number="04", title="gaps, and the first blades", about=[], course=None,
    fruit_about="rows on the flats, and one under each blade where a crawling head eats it.",
    fruit=rows(3, 8) + row(12.4) + rows(18, 29) + row(31.4) + rows(36, 45) + row(48.4) + row(56.4) + rows(61) +
    stars(6.2, 14.2, 22.2, 30.2, 38.2, 46.2, 54.2, 62.2),
    hazards_about="blades that a crawling snake passes under at any time, with fruit beneath them "
                  "(a snake that rears up meets them); a checkpoint before each hole.",
    hazards=[hint(8.2, "stay_low"), floating(13, "high"), checkpoint(23), saw(32, "high"), checkpoint(39.5),
             pendulum(49, "high"), floating(57, "high")],
)

# The climb and the step show blades before they are taught: each hangs where a snake that
# crawls or flicks up passes beneath it at any moment, away from the ramps and steps where up is
# pushed, so that only holding up rears into one.
level(
    set="levelsInterNewObst", number="02", title="climb", about=[], course=None, fruit=None,
    hazards_about="blades on the flats, out of reach of a snake that crawls or flicks up.",
    hazards=[floating(12, "preview"), floating(28, "preview"), floating(41, "preview"), floating(52, "preview")],
)
level(
    set="levelsInterNewObst", number="03", title="step", about=[], course=None, fruit=None,
    hazards_about="a blade on the last flat, out of reach of a snake that crawls or flicks up.",
    hazards=[floating(56, "preview")],
)
level(
    set="levelsInterior", number="02", title="step", about=[], course=None, fruit=None,
    hazards_about="blades on the flats, out of reach of a snake that crawls or flicks up.",
    hazards=[floating(12, "preview"), pendulum(29, "preview"), floating(45, "preview")],
)
level(
    set="levelsInterior", number="03", title="climb", about=[], course=None, fruit=None,
    hazards_about="blades on the flats and the raised runs, out of reach of a snake that crawls or "
                  "flicks up.",
    hazards=[floating(10, "preview"), floating(27, "preview"), pendulum(38.2, "preview"), saw(50, "preview"),
             saw(63, "preview")],
)

level(
    set="levelsInterior", number="04", title="gaps, and the first blades", about=[], course=None,
    fruit_about="rows on the runs between the holes, and one under each blade where a crawling head "
                "eats it.",
    fruit=rows(3, 8) + row(12.4) + rows(18, 28) + row(31.4) + rows(36, 42.5) + row(46.4) + rows(50, 57) +
    row(61.4) + rows(67, 72) +
    stars(6.2, 22.2, 38.2, 55.7, 70.2),
    hazards_about="blades that a crawling snake passes under at any time, with fruit beneath them "
                  "(a snake that rears up meets them); a checkpoint before each hole.",
    hazards=[hint(8.2, "stay_low"), floating(13, "high"), checkpoint(23), saw(32, "high"), checkpoint(37.5),
             pendulum(47, "high"), checkpoint(52), floating(62, "high")],
)

# Blades to time. The first of each level where they are taught bobs over a long flat behind a
# sign: the player stops, watches and goes while it is up. Later ones stand three units past the
# top of a step, where the head that has flicked up to climb is low again by the time it gets
# there, or on flats; a late pass there costs the tail (a cut behind segment 3 does not lose),
# not the run.
level(
    set="levelsInterNewObst", number="05", title="time the blade", about=[], course=None,
    fruit_about="rows on the flats, the slopes and the stairs, one under each blade, and one after each "
                "blade that regrows a cut tail.",
    fruit=rows(3) + row(7.4) + row(12) + row(16) + row(22) + row(29) + row(31.6) + row(35.3) + row(38) +
    row(42.2) + row(44) + row(49.6) + row(52.3) + row(56) + row(58.4) + row(61.5) + rows(69, 76.6) +
    row(81.4) + rows(84.5) +
    stars(6.2, 22.2, 38.7, 56.2, 71.2, 87.2),
    hazards_about="a blade to review that a crawling snake passes under; then blades to time: a saw on "
                  "the first flat behind a sign (its slow bob leaves a long gap), a saw past the step on "
                  "the raised run, a floating blade on the flat before the stairs, a pendulum on the "
                  "highest stair and a floating blade before the hole; a checkpoint before the hole.",
    hazards=[floating(8, "high"), hint(10.4, "wait"), saw(15), saw(29.6), floating(41), hint(44.6, "swing"),
             pendulum(50.2), floating(59), checkpoint(64), saw(82, "high")],
)
level(
    set="levelsInterior", number="05", title="stairs and blades to time", about=[], course=None,
    fruit_about="rows on the flats and the stairs, one under each blade, and one after each blade that "
                "regrows a cut tail.",
    fruit=rows(3) + row(7.4) + row(12) + row(15.4) + row(18.8) + row(24.4) + row(27) + row(31) + row(34.4) +
    row(36.4) + row(39) + row(44.4) + row(47.1) + row(51) + row(53.4) + row(55.6) + rows(63, 68) +
    row(72.4) + rows(77.5) +
    stars(6.2, 22.7, 38.7, 54.2, 70.2),
    hazards=[saw(8, "high"), hint(9.6, "wait"), floating(14.2), floating(25), floating(35), hint(39.2, "swing"),
             pendulum(45), saw(54), checkpoint(59), floating(73, "high")],
    hazards_about="a saw to review that a crawling snake passes under; then blades to time: a floating "
                  "blade on the first flat behind a sign, blades past the highest stairs and on the "
                  "flats between them; a checkpoint before the hole.",
)
level(
    set="levelsInterNewObst", number="06", title="blades on the stairs and the raised run", about=[],
    course=None,
    fruit_about="rows on the flats, the stairs and the raised run, each blade followed by a row.",
    fruit=rows(3, 7) + row(12.2) + row(16.5) + rows(24, 28) + row(31.5) + row(36) + row(40) + row(44) +
    row(52) + row(55.3) + row(58.4) + row(61.6) + row(68) + row(72.6) + row(76) + rows(83) + row(86.4) +
    rows(91, 96) +
    stars(6.2, 22.7, 39.7, 54.7, 70.7, 86.7),
    hazards_about="blades to time on the flat, over the highest stair, on both halves of the raised run "
                  "and on the last flats; checkpoints before the holes.",
    hazards=[floating(11), checkpoint(19), saw(37.6), floating(54.2), checkpoint(56.3), pendulum(61),
             saw(72), checkpoint(77.5), floating(87, "high")],
)
level(
    set="levelsInterior", number="06", title="blades on the raised run", about=[], course=None,
    fruit_about="rows on the flats and the raised run, each blade followed by a row.",
    fruit=rows(3, 7) + row(12) + row(18.8) + row(21.5) + row(29) + row(31.5) + row(38) + row(41.6) +
    row(44) + row(49) + row(53.6) + row(56) + rows(61) + row(64.4) + rows(69, 75) +
    stars(6.2, 22.2, 41.2, 57.2, 73.2),
    hazards_about="blades to time on the flat, over the step on the raised run (wait at its foot), on "
                  "the raised run after its hole and on the flat after it; checkpoints before the holes.",
    hazards=[floating(11), pendulum(29.6), checkpoint(35), saw(41), floating(53), checkpoint(57),
             saw(65, "high")],
)
level(
    set="levelsInterNewObst", number="07", title="long mix", about=[], course=None,
    fruit_about="rows all along: on the flats, the raised runs and the stairs, each blade followed by "
                "a row.",
    fruit=rows(3, 7.5) + row(12) + row(17) + row(19.2) + row(25.0) + row(27.4) + row(32) + row(36.3) +
    row(38.6) + row(42) + row(47.6) + row(50) + row(55) + row(59.6) + row(66) + row(71) + row(77) +
    row(81.4) + row(90) + row(93.4) + rows(99, 104) +
    stars(6.2, 21.7, 39.2, 57.2, 73.2, 89.7, 105.2),
    hazards_about="everything so far: blades to time on the flats, over the step on the raised run and "
                  "the highest stair, between the holes and on the last climb, two to rest under; a "
                  "checkpoint before every hole.",
    hazards=[floating(11), saw(25.6), checkpoint(29.5), floating(33.5, "high"), pendulum(39.2),
             floating(48.2), saw(58.5), checkpoint(62.5), floating(70), checkpoint(73), pendulum(82, "high"),
             floating(92.5)],
)
level(
    set="levelsInterior", number="07", title="mix", about=[], course=None,
    fruit_about="rows all along: on the flats, the stairs and the raised run, each blade followed by a "
                "row.",
    fruit=rows(3, 7.5) + row(12) + row(16.5) + row(23) + row(28) + row(33.5) + row(39) + row(41.5) +
    row(46) + row(54) + row(59.6) + row(66.5) + row(71.5) + row(76) + row(85) + row(88.4) +
    rows(93, 99) +
    stars(6.2, 22.7, 41.7, 56.2, 73.7, 89.7),
    hazards_about="blades to time on the flats, over the highest stair and the step on the raised run, "
                  "and between the last holes, one to rest under; a checkpoint before every hole.",
    hazards=[saw(11), checkpoint(19), floating(27), pendulum(39.6), floating(60.2), checkpoint(64), saw(75),
             checkpoint(80.5), floating(89, "high")],
)


# --- new levels: each combines what the earlier ones taught in a course of its own shape --------

level(
    set="levelsInterNewObst", number="23", title="ice",
    about=["Runs of ice, which give the snake no grip: it slides on and cannot stop, so a blade on the",
           "ice is timed before the snake gets onto it, from the ground at its edge."],
    course=[
        flat(22, row(3), row(8), floating(13, "high"), row(12.4), row(17.5), hint(17.8, "ice")),
        ice(14, row(1.5), floating(7), row(6.4), row(10.5)),
        flat(14, row(2.5), saw(7), row(8.5), row(11.5)),
        step(0.4), flat(4, row(1.2)),
        ice(12, row(1.5), pendulum(6), row(9)),
        step(-0.4), flat(16, row(3), row(8), row(12.5)),
    ],
    fruit=[], auto_stars=True, hazards=[],
    fruit_about="rows on the ground and on the ice, one under each blade.",
    hazards_about="a blade to pass under at the start; then a floating blade on the first ice, a saw "
                  "on the ground between, and a pendulum on the raised ice: wait at the ice's edge, "
                  "since the snake cannot stop on it.",
)

level(
    set="levelsInterNewObst", number="24", title="terraces",
    about=["Stairs up to a terrace with a hole in it, ledges down, a ramp to a raised run and down",
           "again: blades to time on each level of it."],
    course=[
        flat(16, row(3), row(8), saw(12, "high"), row(11.4)),
        step(0.4), flat(5, row(1.5)),
        step(0.4), flat(5, row(1.5)),
        step(0.4), flat(10, row(1), floating(4.5), row(6), checkpoint(8.6)),
        hole(0.6),
        flat(8, row(1), pendulum(4.5), row(6)),
        step(-0.6), flat(8, row(2), saw(5)),
        step(-0.6), flat(6, row(2)),
        up(1.5), flat(10, row(1), floating(5), row(7)),
        down(1.5), flat(16, row(3), row(8), row(12.5)),
    ],
    fruit=[], auto_stars=True, hazards=[],
    fruit_about="rows on every stair and terrace, one after each blade.",
    hazards_about="a saw to pass under; then blades to time on the terrace before its hole (a "
                  "checkpoint before it), on the terrace after it, on the ledge below, and on the "
                  "raised run.",
)

level(
    set="levelsInterNewObst", number="25", title="pistons and saws",
    about=["Pistons, saws, a turnstile and a pendulum on a course of flats and a step: each with room",
           "before it to stop and watch."],
    course=[
        flat(14, row(3), row(7.5), piston(11)),
        flat(12, row(1), saw(5), row(6.5), row(9.5)),
        flat(12, turnstile(4), row(6), row(9), checkpoint(10.6)),
        hole(0.6),
        flat(12, row(1.5), piston(4.5), row(7), floating(9.5)),
        step(0.4), flat(8, row(1), pendulum(4.5), row(6)),
        step(-0.4), flat(16, piston(3.5), row(6), row(10), row(13)),
    ],
    fruit=[], auto_stars=True, hazards=[],
    fruit_about="rows between the elements, and one after each.",
    hazards_about="three pistons (pass under while they are up), a saw, a turnstile (go right after "
                  "a tip has swept by), a floating blade and a pendulum; a checkpoint before the hole.",
)

level(
    set="levelsInterNewObst", number="26", title="towers and blades",
    about=["Two towers that fans lift the snake onto, blades on their tops and between them, and a",
           "hole closed by sliding bridges."],
    course=[
        flat(20, row(3), row(8), floating(14), row(15.5)),
        piece("course/tower", 4, 2.4, fan(0), row(1.5)),
        flat(6, saw(3, "high"), row(2.4)),
        step(-2.4), flat(12, row(2), pendulum(6), row(8), checkpoint(10.6)),
        hole(2.4, bridges(0, 2.4)),
        flat(10, row(1.5), floating(5.5), row(7)),
        piece("course/tower", 4, 2.4, fan(0), row(1.2)),
        flat(4, row(1)),
        step(-2.4), flat(16, row(3), row(8), row(12.5)),
    ],
    fruit=[], auto_stars=True, hazards=[prop("windmill", 20, 0, 2.6), prop("gem", 45.7, 1.6, 1.2)],
    fruit_about="rows on the ground and the towers' tops, one after each blade.",
    hazards_about="a floating blade before the first tower, a saw to pass under on its top, a "
                  "pendulum after it, sliding bridges over the hole, a floating blade before the second "
                  "tower; a checkpoint before the hole.",
)

level(
    set="levelsInterNewObst", number="27", title="blades between the beeps",
    about=["Beep bridges over holes with islands between them, and blades on the islands and the",
           "runs: wait for the colour, then for the blade."],
    course=[
        flat(20, row(3), row(8), saw(13, "high"), row(12.4), checkpoint(18.5)),
        hole(3, beep_row("red", 3)), flat(3, row(0.8)),
        hole(3, beep_row("blue", 3)), flat(12, row(1.5), floating(5.5), row(7), checkpoint(10.5)),
        hole(3, beep_row("blue", 3)), flat(4, row(1.2)),
        hole(3, beep_row("red", 3)), flat(10, row(1.5), pendulum(5), row(7)),
        flat(16, saw(4), row(5.5), row(9), row(13)),
    ],
    fruit=[], auto_stars=True, hazards=[prop("gem", 24.5, 1.8, 0.9), prop("windmill", 34, 0, 2.7)],
    fruit_about="rows on the runs and the islands, one after each blade.",
    hazards_about="a saw to pass under, red and blue beep bridges in turn over four holes (the solid "
                  "colour flashes white three times before the colours swap), a floating blade between "
                  "the pairs, a pendulum and a saw after them; checkpoints before each pair of bridges.",
)

level(
    set="levelsInterNewObst", number="28", title="crumbling stairs",
    about=["Holes spanned by crumbling blocks on the ground and on stairs, ice between them, and",
           "blades after each: crawl across without stopping, then time the blade."],
    course=[
        flat(18, row(3), row(8), floating(13, "high"), row(12.4), checkpoint(16.5)),
        hole(4, crumbling(0, 4, "A")),
        flat(10, row(1.5), saw(6), row(7.5)),
        step(0.4), flat(5, row(1.2), checkpoint(4)),
        hole(3, crumbling(0, 3, "B")),
        flat(8, row(1.5), pendulum(5)),
        step(-0.4), ice(10, row(2), row(6)),
        flat(8, floating(3), row(4.5), checkpoint(7)),
        hole(3, crumbling(0, 3, "C")),
        flat(16, row(3), row(8), row(12.5)),
    ],
    fruit=[], auto_stars=True, hazards=[],
    fruit_about="rows on the runs between the holes, one after each blade.",
    hazards_about="three rows of crumbling blocks over holes (a block the snake rests on for two "
                  "seconds shakes and drops), a saw, a pendulum and a floating blade after them; a "
                  "checkpoint before each hole.",
)

level(
    set="levelsInterNewObst", number="29", title="the gauntlet",
    about=["The longest course of the set: a piston, stairs, a tower, ice, beep and sliding bridges,",
           "crumbling blocks and a blade of every kind, each with a checkpoint before it."],
    course=[
        flat(13, row(3), row(7.5), piston(10.5)),
        flat(7, row(0.5), saw(4), row(5.5)),
        step(0.4), flat(4, row(1)),
        step(0.4), flat(8, row(1), floating(4.5), row(6), checkpoint(7.6)),
        hole(0.6),
        flat(6, row(1.5)),
        step(-0.8), flat(8, row(1.5), turnstile(5)),
        piece("course/tower", 4, 2.4, fan(0), row(1.2)),
        flat(5, pendulum(2.8, "high"), row(2.4)),
        step(-2.4), flat(8, row(1.5), checkpoint(6.5)),
        hole(2.4, bridges(0, 2.4)),
        flat(2),
        ice(9, row(1.5), floating(6)),
        flat(7, row(1.5), checkpoint(5.5)),
        hole(3, crumbling(0, 3, "C")),
        flat(9, row(1.5), saw(4.5), checkpoint(8)),
        hole(3, beep_row("red", 3)), flat(3, row(0.8)),
        hole(3, beep_row("blue", 3)), flat(14, row(2), pendulum(6.5), row(8.5), row(11.5)),
    ],
    fruit=[], auto_stars=True, hazards=[],
    fruit_about="rows all along, one after each element.",
    hazards_about="everything the set has: a piston, a saw, a floating blade on the stairs, a "
                  "turnstile, a fan onto a tower with a pendulum to pass under, sliding bridges, a "
                  "floating blade on the ice, crumbling blocks, a saw, beep bridges and a last pendulum; "
                  "a checkpoint before every hole.",
)

level(
    set="levelsInterior", number="27", title="ice and towers",
    about=["Ice with a blade on it, crumbling blocks, a fan onto a tower and beep blocks from its top",
           "to the next, a turnstile and sliding bridges: the set's elements in one course."],
    course=[
        flat(16, row(3), row(8), saw(12, "high"), row(11.4)),
        ice(12, row(1.5), floating(7), row(8.4)),
        flat(8, row(1.5), checkpoint(6.5)),
        hole(4, crumbling(0, 4, "A")),
        flat(10, row(2), pendulum(6), row(8)),
        piece("course/tower", 4, 2.4, fan(0), row(1.2)),
        hole(3, beep_row("red", 3)),
        flat(5, saw(2.5, "high"), row(1.9)),
        step(-2.4), flat(12, row(2), turnstile(6), row(9), checkpoint(10.6)),
        hole(2.4, bridges(0, 2.4)),
        flat(16, row(3), row(8), row(12.5)),
    ],
    fruit=[], auto_stars=True, hazards=[prop("windmill", 30, 0, 2.7), prop("gem", 58.5, 1.7, 1.2)],
    fruit_about="rows on the ground, the ice and the towers' tops, one after each element.",
    hazards_about="a saw to pass under, a floating blade on the ice (wait at its edge), crumbling "
                  "blocks over a hole, a pendulum, a fan onto a tower, red beep blocks to the next "
                  "tower, a saw to pass under on it, a turnstile and sliding bridges; a checkpoint before "
                  "each hole on the ground.",
)
