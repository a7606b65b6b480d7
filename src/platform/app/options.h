// What the command line asks for, as plain values. The app acts on what its own pieces serve (store,
// content, seed, script, frames, events, dumps); its wiring of the other areas (area_wiring.h)
// hands each area the values it acts on (cohort and seed: publisher; language: interface;
// screenshots and size: renderer and input; record: input).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace snake {

// "--dump 60:d.json", "--screenshot 60:s.png": a game frame (as numbered in the event log; 0 is the
// scene as loaded, before the first frame) and the file to write.
struct FrameFile {
  int64_t frame = 0;
  std::string file;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

struct AppOptions {
  bool headless = false;
  std::string storePath;               // the default location when empty
  // --content; when empty the game looks beside the executable, then in the installed data folder.
  std::string contentDir;
  std::optional<std::string> cohort;   // a cohort name ("" is the default cohort), or "random"
  bool keepCohort = false;
  std::optional<std::string> language;  // a language tag: en, zh, zh-Hans, zh-Hant, ja, ...
  std::optional<uint64_t> seed;
  std::string scriptFile;
  // --frames: frames the runner steps, those paused by an ad included; unlimited when absent.
  std::optional<int64_t> frames;
  // --seconds: seconds of game time, which stands still while an ad is shown.
  std::optional<double> seconds;
  std::string eventsFile;
  std::vector<FrameFile> dumps;
  std::vector<FrameFile> screenshots;
  std::optional<ScreenSize> size;
  // The scene drawn at this share of the screen's size (0.5 to 1); when absent, a window chooses it
  // from the frame time and a headless run draws at full size.
  std::optional<float> renderScale;
  std::string recordFile;
  // Values of the options registered by the program (app_extensions.h), by option name.
  std::map<std::string, std::string> extensions;
  // Seeded random play instead of a script (--monkey SEED), headless, for --frames or --seconds.
  std::optional<uint64_t> monkeySeed;
};

// `snake store list|get KEY|set KEY int|float VALUE [--store PATH]`.
struct StoreCommand {
  enum class Action { List, Get, Set };
  enum class Kind { Int, Float };
  Action action = Action::List;
  std::string key;
  Kind kind = Kind::Int;
  int intValue = 0;
  float floatValue = 0;
  std::string storePath;  // the default location when empty
};

}  // namespace snake
