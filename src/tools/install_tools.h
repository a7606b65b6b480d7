// Registers the level tools with the app: the commands `snake level-run`, `check-levels`, `bot`
// and `course-picture`, and the game's run options `--level N` (start at level N of the cohort's
// set) and `--bot SEED` (the automatic player plays, level after level).
#pragma once

namespace snake {
void InstallTools();
}
