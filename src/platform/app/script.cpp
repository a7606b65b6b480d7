/*
 * Turns script text into a list of timed commands, or into one error that names the bad lines.
 * LoadScript reads the file and passes its text to ParseScript, which cuts it into lines, strips
 * comments and splits each line into words. ParseTime then fills in when a command is due and
 * ParseCommand what it does. Both report a problem by throwing LineError, which ParseScript
 * catches line by line so that parsing goes on to the end. One bad line is enough for a
 * ScriptError, so a caller never gets part of a script.
 */
#include "platform/app/script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace snake {
namespace {

// Lines are reported together, but a file of noise stops being listed after this many.
constexpr int kMaxReportedLines = 20;

// Holds the problem of one line without its position; ParseScript adds the file and line number
// when it catches it.
class LineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Carriage returns count as blanks, so files with CRLF line ends parse the same. The views point
// into the characters of `line`, which must outlive them; `press` also relies on this to find its
// place in the line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Blanks at the end of the line leave i equal to start, so no empty word is added.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string Quote(std::string_view word) { return "'" + std::string(word) + "'"; }

// The whole word must be a finite number. from_chars stops at the first character it cannot use,
// so "1.5x" leaves ptr short of end and is rejected. It does accept "inf" and "nan", hence the
// isfinite test. A leading plus sign is refused.
double Number(std::string_view word, const std::string& what) {
  double v = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v))
    throw LineError("expected " + what + ", found " + Quote(word));
  return v;
}

// The line's words from `first` on, with the count the command takes.
class Cursor {
 public:
  // Keeps a reference to the words, so they must outlive the cursor.
  Cursor(const std::vector<std::string_view>& words, size_t first, std::string_view command)
      : words_(words), next_(first), command_(command) {}

  std::string_view Next(const std::string& what) {
    if (next_ >= words_.size()) throw LineError(std::string(command_) + ": expected " + what);
    return words_[next_++];
  }
  // Reports the first word the command did not take: "at 1 quit now" fails with "quit: unexpected
  // 'now'".
  void End() {
    if (next_ < words_.size())
      throw LineError(std::string(command_) + ": unexpected " + Quote(words_[next_]) + " at the end of the line");
  }

 private:
  const std::vector<std::string_view>& words_;
  size_t next_;
  std::string_view command_;
};

bool Choice(std::string_view word, std::string_view yes, std::string_view no, const std::string& command) {
  if (word == yes) return true;
  if (word == no) return false;
  throw LineError(command + ": expected " + std::string(yes) + " or " + std::string(no) + ", found " + Quote(word));
}

// Needs at least one word; ParseScript skips blank lines before calling it. Sets either `seconds`
// or `atFrame` with `frame`, never both.
void ParseTime(const std::vector<std::string_view>& words, ScriptCommand& c) {
  std::string_view head = words[0];
  if (head != "at" && head != "frame")
    throw LineError("expected 'at SECONDS' or 'frame N' at the start of the line, found " + Quote(head));
  if (words.size() < 2) throw LineError(std::string(head) + ": expected " + (head == "at" ? "a time in seconds" : "a frame number"));
  std::string_view value = words[1];
  if (head == "at") {
    c.seconds = Number(value, "a time in seconds after 'at'");
    if (c.seconds < 0) throw LineError("at: the time cannot be negative, found " + Quote(value));
    if (c.seconds > kMaxScriptSeconds)
      throw LineError("at: the time must be at most 1e9 seconds (the longest run), found " + Quote(value));
    return;
  }
  c.atFrame = true;
  const char* end = value.data() + value.size();
  // Parsed as an integer, so "1.5" stops at the point and is rejected. A number too large for
  // int64_t sets ec and gets this message, not the one about the longest run.
  auto [ptr, ec] = std::from_chars(value.data(), end, c.frame);
  if (ec != std::errc() || ptr != end || c.frame < 0)
    throw LineError("frame: expected a frame number, 0 or more, found " + Quote(value));
  if (c.frame > kMaxScriptFrames)
    throw LineError("frame: the frame must be at most 60000000000 (1e9 seconds, the longest run), found " + Quote(value));
}

// `words` must be views into `line` itself, because `press` works out an offset from their
// addresses. Arguments start at the fourth word, after the time and the command.
void ParseCommand(std::string_view line, const std::vector<std::string_view>& words, ScriptCommand& c) {
  if (words.size() < 3) throw LineError("expected a command after the time");
  std::string_view command = words[2];
  std::string name(command);
  Cursor args(words, 3, command);
  if (command == "joystick") {
    c.kind = ScriptCommandKind::Joystick;
    c.x = static_cast<float>(Number(args.Next("X and Y axes"), "joystick: an X axis in [-1, 1]"));
    c.y = static_cast<float>(Number(args.Next("a Y axis"), "joystick: a Y axis in [-1, 1]"));
    if (std::fabs(c.x) > 1 || std::fabs(c.y) > 1) throw LineError("joystick: the axes must lie in [-1, 1]");
  } else if (command == "key") {
    c.kind = ScriptCommandKind::Key;
    c.name = std::string(args.Next("a key name and down or up"));
    c.on = Choice(args.Next("down or up"), "down", "up", name);
  } else if (command == "touch") {
    c.kind = ScriptCommandKind::Touch;
    std::string_view phase = args.Next("down, move or up and a position");
    if (phase == "down") c.touch = TouchPhase::Began;
    else if (phase == "move") c.touch = TouchPhase::Moved;
    else if (phase == "up") c.touch = TouchPhase::Ended;
    else throw LineError("touch: expected down, move or up, found " + Quote(phase));
    c.x = static_cast<float>(Number(args.Next("X and Y in pixels"), "touch: an X position in pixels"));
    c.y = static_cast<float>(Number(args.Next("a Y position in pixels"), "touch: a Y position in pixels"));
    if (c.x < 0 || c.y < 0) throw LineError("touch: a position in screen pixels cannot be negative");
  } else if (command == "press") {
    c.kind = ScriptCommandKind::Press;
    // The path is the rest of the line: object names may hold spaces.
    size_t start = static_cast<size_t>(words[2].data() + words[2].size() - line.data());
    // In "at 2 press Main Menu/Play" the word "press" ends at offset 10, so the rest is " Main
    // Menu/Play". Trimming takes blanks off the ends only; those inside the path stay as written.
    std::string_view rest = line.substr(start);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
    if (rest.empty()) throw LineError("press: expected the path of a button");
    c.name = std::string(rest);
    // Returns before args.End(), which would report the path as surplus words since the cursor has
    // taken none of them.
    return;
  } else if (command == "ad") {
    c.kind = ScriptCommandKind::Ad;
    std::string_view outcome = args.Next("watch, close or unavailable");
    if (!ParseAdOutcome(outcome, c.ad)) throw LineError("ad: expected watch, close or unavailable, found " + Quote(outcome));
  } else if (command == "consent") {
    c.kind = ScriptCommandKind::Consent;
    c.on = Choice(args.Next("applies or not"), "applies", "not", name);
  } else if (command == "regional") {
    c.kind = ScriptCommandKind::Regional;
    c.on = Choice(args.Next("on or off"), "on", "off", name);
  } else if (command == "quit") {
    c.kind = ScriptCommandKind::Quit;
  } else {
    throw LineError("unknown command " + Quote(command) +
                    " (expected joystick, key, touch, press, ad, consent, regional or quit)");
  }
  args.End();
}

}  // namespace

const char* CommandName(ScriptCommandKind kind) {
  switch (kind) {
    case ScriptCommandKind::Joystick: return "joystick";
    case ScriptCommandKind::Key: return "key";
    case ScriptCommandKind::Touch: return "touch";
    case ScriptCommandKind::Press: return "press";
    case ScriptCommandKind::Ad: return "ad";
    case ScriptCommandKind::Consent: return "consent";
    case ScriptCommandKind::Regional: return "regional";
    case ScriptCommandKind::Quit: return "quit";
  }
  // Reached only by a value outside the enum, as each kind returns above.
  return "?";
}

bool Script::HasQuit() const {
  for (const auto& c : commands)
    if (c.kind == ScriptCommandKind::Quit) return true;
  return false;
}

std::string Script::Where(const ScriptCommand& command) const {
  return file + ":" + std::to_string(command.line);
}

// Commands keep the order of the file and are not sorted by time; ScriptPlayer copes with lines
// out of order. Empty text gives a script with no commands.
Script ParseScript(std::string_view text, const std::string& file) {
  Script script;
  script.file = file;
  std::string errors;
  int reported = 0, failed = 0;
  int number = 0;
  size_t pos = 0;
  // pos passes text.size() only after the last line. For "a\nb", size 3, pos goes 0, 2, 4 and the
  // loop stops. Text ending in a newline gives one more, empty line, which is skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so the numbers match those an editor
    // shows.
    ++number;
    // A '#' cuts the line wherever it stands, even inside a `press` path, so a path cannot contain
    // one.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto words = Words(line);
    if (words.empty()) continue;
    ScriptCommand c;
    c.line = number;
    try {
      ParseTime(words, c);
      ParseCommand(line, words, c);
      // Reached only when both the time and the command parsed.
      script.commands.push_back(std::move(c));
    } catch (const LineError& e) {
      ++failed;
      if (++reported <= kMaxReportedLines) errors += file + ":" + std::to_string(number) + ": " + e.what() + "\n";
    }
  }
  // With 23 bad lines, 20 are listed and this adds "3 more lines do not parse".
  if (failed > kMaxReportedLines)
    errors += file + ": " + std::to_string(failed - kMaxReportedLines) + " more lines do not parse\n";
  if (!errors.empty()) {
    // Drops the newline after the last message.
    errors.pop_back();
    throw ScriptError(errors);
  }
  return script;
}

Script LoadScript(const std::string& path) {
  std::error_code ec;
  // Checked apart because opening a folder as a stream succeeds on some platforms. The error code
  // overload does not throw, so a missing path gives false here and fails at the open below.
  if (std::filesystem::is_directory(path, ec)) throw ScriptError(path + ": is a folder, not a script file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(path + ": cannot read the script file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ScriptError(path + ": cannot read the script file");
  return ParseScript(text.str(), path);
}

}  // namespace snake
