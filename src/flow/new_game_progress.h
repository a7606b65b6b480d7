// The saved progress the game starts from: a new game's, and a chosen level's for a designer who
// wants to play one level at once (`snake --level N`).
#pragma once

namespace snake {

// Level 1, template 1, a start length of 6, no gold, the first skin unlocked and equipped.
void WriteNewGameProgress();

// Progress at `level` (1 or more): a new game's first when the store holds none the game can
// play (no level reached or no start length); the start length, gold, skins and upgrades kept
// otherwise. The template choice follows the level, as the fixed order has it. Saved at once.
void WriteProgressAtLevel(int level);

}  // namespace snake
