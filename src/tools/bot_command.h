// `snake bot [--content DIR] [--set NAME] [--level N] [--seeds K] [--jobs N] [--markdown]
//            [--json FILE]`: the automatic player (bot_player.h) plays each level K times, one
// seed a run, each run one attempt from the level's start (revives at checkpoints included, a
// restart ends it), and the table gives per level the win rate, the median time to win, and the
// median fruit eaten and cuts over all runs. A line a level as its runs end, then the table
// (Markdown with --markdown); --json writes the figures for scripts/difficulty.
#pragma once

#include <string>
#include <vector>

namespace snake {

int BotCommand(const std::vector<std::string>& args);

}  // namespace snake
