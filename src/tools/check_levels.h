// `snake check-levels [--content DIR] [--set NAME [--level N]] [--jobs N]`: every level of every
// set (or of one, or one level) loaded through the normal loader with its fruit and hazard layers, checked against the
// level rules (level_rules.h), then played headless by its replay (level_sets.h says where
// replays live), which must win it. Before the levels: the content as a whole (every file used or
// kept on purpose, every listed template there). One line a level as each finishes ("pass" with
// the time to win, fruit eaten, cuts and gold, or "FAIL" and below it each problem as
// "file: place: problem"), then a summary. Exit status 0 when everything passes, 1 otherwise.
// `--missing-replays FILE` names levels known to have no replay yet: their rules are checked all
// the same, and a listed level whose replay wins fails until it is taken off the list, so the list
// only ever shrinks.
#pragma once

#include <string>
#include <vector>

namespace snake {

int CheckLevelsCommand(const std::vector<std::string>& args);

}  // namespace snake
