// What stored progress the game can play, and the repair of what it cannot. The store is a file
// anyone can edit, and an old or damaged one can hold values no play produces: a negative level,
// gold or start length, a start length far past anything bought (thousands of segments take the
// scene tens of seconds to build), a negative skin progress. At each scene start such a value is
// reset for its key alone to its new-game value, with a log line; the rest of the progress stays.
// A start length of 0 is left for the controller's own rule (with a level reached, a new game).
#pragma once

namespace snake::progress {

// The longest start length the game keeps. Buying (gold, videos, the upgrade shop) stops here, so
// no play can pass it: at 500 segments the next one would cost 1,497 gold and the climb from the
// new game's 6 about 375,000 gold in all, while a 500-segment snake (505 with the extra-length
// video) still builds in a few frames and plays within the lengths the frame benchmark measures.
inline constexpr int kMaxStartSegments = 500;
inline constexpr int kNewGameStartSegments = 6;

// Whether the stored start length may grow by `more` segments for good.
bool CanGrowStartLength(int storedLength, int more);

// Resets each stored value the game cannot play ("Level", "StartSegments", "Gold", "Skin0" …
// "Skin4") to its new-game value, writing the store (durable at the next save) and logging it.
void RepairStoredProgress(int skinCount);

}  // namespace snake::progress
