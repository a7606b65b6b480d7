/*
 * Turns argc and argv into a CommandLine that says what to do: run a tool, the store command or
 * the game, or print something and exit. A tool name as first argument is settled before CLI11
 * sees the line. Otherwise CLI11 splits the line into the strings of RawArguments, and
 * BuildStoreCommand or BuildOptions converts them and checks how they fit together. The converters
 * throw on a bad value, and ParseCommandLine turns parse errors and these exceptions alike into an
 * Exit result with status 2. Nothing is printed here; the texts travel in the result.
 */
#include "platform/app/command_line.h"

#include "platform/app/app_extensions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/build_kind.h"

namespace snake {
namespace {

// A bad value: the option, the value as given, and what was expected.
class BadValue : public std::runtime_error {
 public:
  BadValue(const std::string& option, const std::string& value, const std::string& expected)
      : std::runtime_error(option + " " + (value.empty() ? "''" : value) + ": " + expected) {}
};

// True only when the whole text is one number that fits T. from_chars skips no spaces and takes no
// plus sign, and it stops at the first odd character, so "12a" leaves ptr short of the end. An
// unsigned T refuses a minus sign.
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// from_chars also reads "inf" and "nan", which isfinite turns away; "1e3" is accepted.
bool ParseReal(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(value);
}

int64_t Frames(const std::string& text) {
  int64_t n = 0;
  if (!ParseWhole(text, n) || n < 0) throw BadValue("--frames", text, "expected a whole number of frames, 0 or more");
  return n;
}

double Seconds(const std::string& text) {
  double s = 0;
  if (!ParseReal(text, s) || s < 0) throw BadValue("--seconds", text, "expected a number of seconds, 0 or more");
  if (s > 1e9) throw BadValue("--seconds", text, "expected at most 1e9 seconds");
  return s;
}

uint64_t Seed(const std::string& text) {
  uint64_t n = 0;
  if (!ParseWhole(text, n)) throw BadValue("--seed", text, "expected a whole number from 0 to 18446744073709551615");
  return n;
}

FrameFile ParseFrameFile(const std::string& option, const std::string& text, const char* example) {
  const std::string expected = std::string("expected FRAME:FILE, a frame number 0 or more and a file name, e.g. ") + example;
  // The first colon splits the text, so the file name may hold more of them: "60:a:b.png" is frame
  // 60 and file "a:b.png". Both ":a.png" and "60:" are refused.
  size_t colon = text.find(':');
  if (colon == std::string::npos) throw BadValue(option, text, expected);
  FrameFile ff;
  if (!ParseWhole(std::string_view(text).substr(0, colon), ff.frame) || ff.frame < 0)
    throw BadValue(option, text, expected);
  ff.file = text.substr(colon + 1);
  if (ff.file.empty()) throw BadValue(option, text, expected);
  return ff;
}

ScreenSize Size(const std::string& text) {
  const std::string expected = "expected WIDTHxHEIGHT in pixels, each 1 to 16384, e.g. 720x1280";
  // For "720x1280" x is 3, leaving "720" and "1280". A second x fails, as ParseWhole would not
  // reach the end of "1280x2". The npos test comes first because the substr calls rely on a real
  // position.
  size_t x = text.find('x');
  ScreenSize size;
  if (x == std::string::npos || !ParseWhole(std::string_view(text).substr(0, x), size.width) ||
      !ParseWhole(std::string_view(text).substr(x + 1), size.height) || size.width < 1 || size.height < 1 ||
      size.width > 16384 || size.height > 16384)
    throw BadValue("--size", text, expected);
  return size;
}

float RenderScaleOf(const std::string& text) {
  double v = 0;
  if (!ParseReal(text, v) || !(v >= 0.5 && v <= 1.0))
    throw BadValue("--render-scale", text, "expected a share of the screen from 0.5 to 1, e.g. 0.75");
  return static_cast<float>(v);
}

// A language tag: a two- or three-letter language, then subtags ("zh-Hans", "en-GB").
std::string Language(const std::string& text) {
  const std::string expected = "expected a language tag such as en, zh, zh-Hans, zh-Hant or ja";
  std::istringstream parts(text);
  std::string part;
  bool first = true;
  // getline yields no empty part after a final '-', so the loop would let "en-" through; an empty
  // part elsewhere, as in "en--GB", is caught by the length test.
  if (text.empty() || text.back() == '-') throw BadValue("--language", text, expected);
  while (std::getline(parts, part, '-')) {
    bool ok = first ? part.size() >= 2 && part.size() <= 3 : !part.empty() && part.size() <= 8;
    // Digits are allowed only after the first part, as in "es-419". The casts matter because
    // isalpha and isdigit are undefined for negative char values.
    for (char c : part) ok = ok && (std::isalpha(static_cast<unsigned char>(c)) || (!first && std::isdigit(static_cast<unsigned char>(c))));
    if (!ok) throw BadValue("--language", text, expected);
    first = false;
  }
  return text;
}

std::string NotEmpty(const std::string& option, const std::string& text, const std::string& what) {
  if (text.empty()) throw BadValue(option, text, "expected " + what);
  return text;
}

// The raw strings, checked and converted once CLI11 has split the line.
struct RawArguments {
  bool headless = false, keepCohort = false;
  std::string store, content, cohort, language, seed, script, frames, seconds, events, size, record, renderScale,
      monkey;
  std::vector<std::string> dumps, screenshots;
  std::map<std::string, std::string> extensions;
  std::string key, kind, value;
};

// Optional values are converted only when count says the option was given, which tells "--seed 0"
// from no seed at all. The checks between options come once the values they compare are converted.
AppOptions BuildOptions(const CLI::App& app, const RawArguments& raw) {
  AppOptions o;
  o.headless = raw.headless;
  o.storePath = raw.store;
  // Only a check: storePath is already set, and when the option is absent it stays empty, which
  // makes RunGame use the default path.
  if (app.count("--store")) NotEmpty("--store", raw.store, "the path of a settings store file");
  if (app.count("--content")) o.contentDir = NotEmpty("--content", raw.content, "a content folder");
  // Not passed through NotEmpty, because an empty name is a valid choice here: the default cohort.
  if (app.count("--cohort")) o.cohort = raw.cohort;
  o.keepCohort = raw.keepCohort;
  if (app.count("--language")) o.language = Language(raw.language);
  if (app.count("--seed")) o.seed = Seed(raw.seed);
  if (app.count("--script")) o.scriptFile = NotEmpty("--script", raw.script, "a script file");
  if (app.count("--frames")) o.frames = Frames(raw.frames);
  if (app.count("--seconds")) o.seconds = Seconds(raw.seconds);
  if (app.count("--events")) o.eventsFile = NotEmpty("--events", raw.events, "a file for the event log");
  for (const auto& d : raw.dumps) o.dumps.push_back(ParseFrameFile("--dump", d, "60:scene.json"));
  for (const auto& s : raw.screenshots) o.screenshots.push_back(ParseFrameFile("--screenshot", s, "60:frame.png"));
  if (app.count("--size")) o.size = Size(raw.size);
  if (app.count("--render-scale")) o.renderScale = RenderScaleOf(raw.renderScale);
  if (app.count("--record")) o.recordFile = NotEmpty("--record", raw.record, "a file for the recorded script");
  // Only options actually given are copied, so ExtensionValue returns nullptr for the rest. The at
  // call finds its key because ParseCommandLine made an entry for each registered option.
  for (const RunOption& option : AppExtensions::RunOptions())
    if (app.count(option.name)) o.extensions[option.name] = raw.extensions.at(option.name);

  if (app.count("--monkey")) {
    o.monkeySeed = Seed(raw.monkey);
    if (!o.headless || (!o.frames && !o.seconds) || !o.scriptFile.empty())
      throw std::runtime_error("--monkey plays headless for --frames or --seconds, without a --script");
  }
  if (o.headless && !o.recordFile.empty())
    throw std::runtime_error("--record records a windowed session and cannot be used with --headless");
  // A script is enough at this point because its text has not been read yet; CheckFiles in app.cpp
  // loads it and insists on a quit line when no other limit is given.
  if (o.headless && !o.frames && !o.seconds && o.scriptFile.empty() && !o.monkeySeed)
    throw std::runtime_error("--headless needs --frames, --seconds or a --script that ends with quit");
  // A run of --seconds steps more frames than that when an ad pauses it, so only --frames bounds
  // the captures beforehand.
  if (o.frames) {
    auto checkWithinRun = [&](const char* option, const FrameFile& ff) {
      // The last frame itself is allowed: with --frames 60 a dump at 60 passes and one at 61 is
      // refused.
      if (ff.frame > *o.frames)
        throw std::runtime_error(std::string(option) + " " + std::to_string(ff.frame) + ":" + ff.file +
                                 ": frame " + std::to_string(ff.frame) + " is past the end of the run (" +
                                 std::to_string(*o.frames) + " frames)");
    };
    for (const auto& d : o.dumps) checkWithinRun("--dump", d);
    for (const auto& s : o.screenshots) checkWithinRun("--screenshot", s);
  }
  return o;
}

// Called only when the store subcommand was parsed. That requires exactly one of list, get and
// set, so the last branch can only mean set.
StoreCommand BuildStoreCommand(const CLI::App& list, const CLI::App& get, const RawArguments& raw) {
  StoreCommand c;
  c.storePath = raw.store;
  c.key = raw.key;
  if (list.parsed()) {
    c.action = StoreCommand::Action::List;
  } else if (get.parsed()) {
    c.action = StoreCommand::Action::Get;
  } else {
    c.action = StoreCommand::Action::Set;
    if (raw.kind == "int") {
      c.kind = StoreCommand::Kind::Int;
      if (!ParseWhole(raw.value, c.intValue))
        throw BadValue("store set " + raw.key + " int", raw.value, "expected a whole number from -2147483648 to 2147483647");
    } else if (raw.kind == "float") {
      c.kind = StoreCommand::Kind::Float;
      double v = 0;
      // 1e39 is a finite double but lies beyond the largest float, about 3.4e38, so it is refused
      // before the cast, whose result would be undefined.
      if (!ParseReal(raw.value, v) || std::fabs(v) > std::numeric_limits<float>::max())
        throw BadValue("store set " + raw.key + " float", raw.value, "expected a finite number");
      c.floatValue = static_cast<float>(v);
    } else {
      throw BadValue("store set " + raw.key, raw.kind, "expected the kind int or float");
    }
  }
  return c;
}

// Used to refuse game options given before the word store, as in "snake --headless store list". A
// new built-in option belongs here too, or it would be accepted there and ignored. Each name must
// be registered on the app, since count throws for an unknown one. --store is absent because both
// uses take it.
const char* const kGameOptions[] = {"--headless", "--content", "--cohort", "--keep-cohort", "--language",
                                    "--seed", "--script", "--frames", "--seconds", "--events", "--dump",
                                    "--screenshot", "--size", "--render-scale", "--record", "--monkey"};

// The program's own commands, one a line, for the help's footer.
std::string ToolsHelp() {
  if (AppExtensions::Tools().empty()) return "";
  std::string text = "Tools (snake NAME --help for each):\n";
  for (const ToolCommand& t : AppExtensions::Tools()) text += "  snake " + t.name + ": " + t.summary + "\n";
  return text + "\n";
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  if (argc > 1) {
    // Only the first argument can name a tool, and the test comes before CLI11, so that everything
    // after the name, --help included, reaches the tool untouched. A tool called store would hide
    // the built-in command.
    if (const ToolCommand* tool = AppExtensions::FindTool(argv[1])) {
      result.kind = CommandLine::Kind::Tool;
      result.tool = tool->name;
      result.toolArgs.assign(argv + 2, argv + argc);
      return result;
    }
  }
  // CLI11 keeps references to these fields and fills them during the parse, so the object must
  // live at least that long.
  RawArguments raw;
  CLI::App app{"The snake game. Without --headless it opens a window; with it, it runs at a fixed\n"
               "frame time with no window or audio, driven by a script, and writes an event log,\n"
               "scene dumps and screenshots.",
               "snake"};
  app.footer(
      "Saved progress:\n"
      "  snake store list|get KEY|set KEY int|float VALUE [--store PATH]\n\n" +
      ToolsHelp() +
      "A script has one command per line, each after its time (at SECONDS or frame N):\n"
      "  joystick X Y | key NAME down|up | touch down|move|up X Y | press PATH |\n"
      "  ad watch|close|unavailable | consent applies|not | regional on|off | quit\n\n"
      "Exit status: 0 normal end, 1 error, 2 bad arguments.");
  // A development build says so, so that a bug report tells which kind of build it came from.
  std::string version = std::string("snake ") + SNAKE_VERSION;
  if (BuildKind::BuiltForDevelopment()) version += " (development build)";
  app.set_version_flag("--version", version, "Print the version and exit");
  app.add_flag("--headless", raw.headless, "Run with no window or audio device at 1/60 s a frame");
  app.add_option("--store", raw.store, "Settings store file (default $XDG_DATA_HOME/snake/settings.db)")
      ->type_name("PATH");
  app.add_option("--content", raw.content,
                 "Content folder (default: content beside the executable, else the installed ../share/snake)")
      ->type_name("DIR");
  auto* cohort = app.add_option("--cohort", raw.cohort, "Experiment cohort to use (\"\" the default one), or random")
                     ->type_name("NAME|random");
  app.add_flag("--keep-cohort", raw.keepCohort, "Keep the cohort stored from an earlier run")->needs(cohort);
  app.add_option("--language", raw.language, "System language")->type_name("en|zh|zh-Hans|zh-Hant|ja|...");
  app.add_option("--seed", raw.seed, "Seed of the game's random numbers")->type_name("N");
  app.add_option("--script", raw.script, "Script of inputs and ad outcomes")->type_name("FILE");
  auto* frames = app.add_option("--frames", raw.frames, "Stop after N frames, those paused by an ad included")
                     ->type_name("N");
  auto* seconds =
      app.add_option("--seconds", raw.seconds, "Stop after S seconds of game time (it stands still during an ad)")
          ->type_name("S");
  // Giving both is a parse error, so at most one of the two limits reaches BuildOptions.
  frames->excludes(seconds);
  app.add_option("--events", raw.events, "Write the event log (JSON lines) to FILE")->type_name("FILE");
  // By default a vector option could take several values in a row and swallow the words after it;
  // with allow_extra_args(false) each --dump takes one.
  app.add_option("--dump", raw.dumps, "Write the scene as JSON at a frame (repeatable)")
      ->type_name("FRAME:FILE.json")
      ->allow_extra_args(false);
  app.add_option("--screenshot", raw.screenshots, "Write a PNG of a frame (repeatable)")
      ->type_name("FRAME:FILE.png")
      ->allow_extra_args(false);
  app.add_option("--size", raw.size, "Screen size in pixels")->type_name("WxH");
  app.add_option("--render-scale", raw.renderScale,
                 "Draw the scene at S of the screen size, 0.5 to 1 (default: chosen from the frame time)")
      ->type_name("S");
  app.add_option("--record", raw.record, "Record the windowed session as a script")->type_name("FILE");
  app.add_option("--monkey", raw.monkey, "Play headless with seeded random input, failing on a soft-lock")
      ->type_name("SEED");
  // Each option keeps a reference to its map entry until the parse. Entries of a std::map stay in
  // place as more are added; a container that moves its elements would break the references.
  for (const RunOption& option : AppExtensions::RunOptions())
    app.add_option(option.name, raw.extensions[option.name], option.help)->type_name(option.valueName);

  auto* store = app.add_subcommand("store", "Inspect or edit saved progress");
  store->require_subcommand(1);
  const char* storeHelp = "Settings store file (default $XDG_DATA_HOME/snake/settings.db)";
  store->add_option("--store", raw.store, storeHelp)->type_name("PATH");
  auto* list = store->add_subcommand("list", "Print every key, its kind and its value");
  auto* get = store->add_subcommand("get", "Print the value of KEY");
  auto* set = store->add_subcommand("set", "Store VALUE under KEY as an int or a float, and save");
  get->add_option("KEY", raw.key, "Key")->required();
  set->add_option("KEY", raw.key, "Key")->required();
  set->add_option("KIND", raw.kind, "int or float")->required();
  set->add_option("VALUE", raw.value, "Value")->required();
  // All three levels write the same field, so --store may stand before store, after it, or after
  // list, get or set.
  for (CLI::App* leaf : {list, get, set}) leaf->add_option("--store", raw.store, storeHelp)->type_name("PATH");

  // Success derives from ParseError in CLI11, so its handler has to come first, or --help would
  // end with status 2.
  try {
    app.parse(argc, argv);
    if (store->parsed()) {
      for (const char* option : kGameOptions)
        if (app.count(option)) throw std::runtime_error(std::string("snake store does not take ") + option);
      result.kind = CommandLine::Kind::Store;
      result.store = BuildStoreCommand(*list, *get, raw);
    } else {
      // BuildOptions may still throw; the handlers below then replace the kind with Exit.
      result.kind = CommandLine::Kind::Run;
      result.options = BuildOptions(app, raw);
    }
  } catch (const CLI::Success& e) {  // --help or --version: printed, status 0
    std::ostringstream out, err;
    result.exitStatus = app.exit(e, out, err);
    result.out = out.str();
    result.err = err.str();
    result.kind = CommandLine::Kind::Exit;
  } catch (const CLI::ParseError& e) {
    result.kind = CommandLine::Kind::Exit;
    // CLI11 has its own exit codes for the different errors; they are dropped so that a bad
    // command line ends with the one status promised for it.
    result.exitStatus = kExitBadArguments;
    result.err = std::string("snake: ") + e.what() + "\nRun with --help for more information.\n";
  } catch (const std::exception& e) {
    result.kind = CommandLine::Kind::Exit;
    result.exitStatus = kExitBadArguments;
    result.err = std::string("snake: ") + e.what() + "\nRun with --help for more information.\n";
  }
  return result;
}

}  // namespace snake
