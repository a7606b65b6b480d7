// `snake find-replay --set NAME --level N [--content DIR] [--jobs N] [--rounds R] [--write]`:
// looks for a script that wins a level: first the automatic player's run over a dozen seeds (at
// the game seed replays are played with), recorded; failing that, by playing it over and over:
// from holding right, each
// round takes the moment the last try was lost (or stopped getting anywhere) and tries, all at
// once in child runs, the plan up to a little before it followed by a wait of every length, a
// push up, or a step back, and keeps the try that got furthest. A win is printed as a script
// (and, with --write, saved as the level's replay under the content folder); no win after R
// rounds says how far the best try got, which marks a level that asks for more than timing.
#pragma once

#include <string>
#include <vector>

namespace snake {

int FindReplayCommand(const std::vector<std::string>& args);

}  // namespace snake
