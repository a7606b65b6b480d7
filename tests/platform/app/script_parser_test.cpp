// The script's line format: one table of good lines with what they mean, one of bad lines with the
// message each must give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/script.h"

namespace snake {
namespace {

// Feeds short script texts to ParseScript and compares the parsed ScriptCommand, or the text of
// the ScriptError, with what a table row expects. Good and bad rows go through two parameterized
// suites, so a new one-line case is a new row and needs no new test body. The plain tests after
// them cover what one line cannot show: numbering across lines, several errors in one exception,
// the cap on listed errors, empty input and unreadable files. Columns a good row leaves out take
// the defaults here and are still compared, so a parser that fills an unrelated field fails the
// row.
struct GoodLine {
  const char* text;
  ScriptCommandKind kind;
  bool atFrame;
  // Holds both units: compared as seconds when atFrame is false, cast to int64_t when it is true,
  // so a frame row needs a whole number.
  double when;  // seconds or frame
  float x = 0, y = 0;
  // Key name or button path. A path keeps its inner spaces and loses those before the comment:
  // "/Canvas/Menu/Next Button  # the win screen" gives "/Canvas/Menu/Next Button".
  const char* name = "";
  // One flag with three uses: down for a key, applies for consent, on for regional. Touch rows
  // leave it false even for "down", because their state goes into the phase.
  bool on = false;
  TouchPhase touch = TouchPhase::Began;
  AdOutcome ad = AdOutcome::Watch;
};

// Rows are filled by position, so an ad row has to spell out x, y, name, on and touch to reach its
// outcome. The odd spacing, the tab and the \r after a comment are part of the cases.
const GoodLine kGood[] = {
    {"at 0 joystick 0.5 -1", ScriptCommandKind::Joystick, false, 0, 0.5f, -1},
    {"frame 12 joystick -0.25 0", ScriptCommandKind::Joystick, true, 12, -0.25f, 0},
    {"  at 1.5\tkey left down  ", ScriptCommandKind::Key, false, 1.5, 0, 0, "left", true},
    {"frame 3 key space up", ScriptCommandKind::Key, true, 3, 0, 0, "space", false},
    {"at 2 touch down 360 640", ScriptCommandKind::Touch, false, 2, 360, 640, "", false, TouchPhase::Began},
    {"at 2.1 touch move 400.5 600", ScriptCommandKind::Touch, false, 2.1, 400.5f, 600, "", false, TouchPhase::Moved},
    {"at 2.2 touch up 0 0", ScriptCommandKind::Touch, false, 2.2, 0, 0, "", false, TouchPhase::Ended},
    {"at 3 press /Canvas/Menu/Next Button  # the win screen", ScriptCommandKind::Press, false, 3, 0, 0,
     "/Canvas/Menu/Next Button"},
    {"frame 0 ad watch", ScriptCommandKind::Ad, true, 0, 0, 0, "", false, TouchPhase::Began, AdOutcome::Watch},
    {"at 4 ad close", ScriptCommandKind::Ad, false, 4, 0, 0, "", false, TouchPhase::Began, AdOutcome::Close},
    {"at 4 ad unavailable", ScriptCommandKind::Ad, false, 4, 0, 0, "", false, TouchPhase::Began,
     AdOutcome::Unavailable},
    {"at 0 consent applies", ScriptCommandKind::Consent, false, 0, 0, 0, "", true},
    {"at 0 consent not", ScriptCommandKind::Consent, false, 0, 0, 0, "", false},
    {"at 0 regional on", ScriptCommandKind::Regional, false, 0, 0, 0, "", true},
    {"at 0 regional off", ScriptCommandKind::Regional, false, 0, 0, 0, "", false},
    {"at 10 quit", ScriptCommandKind::Quit, false, 10},
    {"frame 600 quit # done\r", ScriptCommandKind::Quit, true, 600},
};

class GoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLineTest, Parses) {
  const GoodLine& g = GetParam();
  Script s = ParseScript(g.text, "t.script");
  // Fatal on purpose: with no command parsed, commands[0] below would be out of range.
  ASSERT_EQ(s.commands.size(), 1u);
  const ScriptCommand& c = s.commands[0];
  EXPECT_EQ(c.line, 1);
  EXPECT_EQ(c.kind, g.kind);
  EXPECT_EQ(c.atFrame, g.atFrame);
  // Checks the field that belongs to the form used; the other one is left unchecked.
  if (g.atFrame) {
    EXPECT_EQ(c.frame, static_cast<int64_t>(g.when));
  } else {
    EXPECT_DOUBLE_EQ(c.seconds, g.when);
  }
  EXPECT_FLOAT_EQ(c.x, g.x);
  EXPECT_FLOAT_EQ(c.y, g.y);
  EXPECT_EQ(c.name, g.name);
  EXPECT_EQ(c.on, g.on);
  EXPECT_EQ(c.touch, g.touch);
  EXPECT_EQ(c.ad, g.ad);
}

// GoogleTest numbers the rows from 0, so a failure in Lines/GoodLineTest.Parses/2 points at the
// third row of kGood.
INSTANTIATE_TEST_SUITE_P(Lines, GoodLineTest, ::testing::ValuesIn(kGood));

struct BadLine {
  const char* text;
  const char* message;  // the whole message for a one-line script
};

// Messages are compared whole, so rewording one in the parser means editing its row here. Near
// misses are told apart: "-1" is read as a time and refused for its sign, while "nan" is refused
// as no time at all.
const BadLine kBad[] = {
    {"joystick 0 0", "t.script:1: expected 'at SECONDS' or 'frame N' at the start of the line, found 'joystick'"},
    {"at", "t.script:1: at: expected a time in seconds"},
    {"frame", "t.script:1: frame: expected a frame number"},
    {"at soon quit", "t.script:1: expected a time in seconds after 'at', found 'soon'"},
    {"at -1 quit", "t.script:1: at: the time cannot be negative, found '-1'"},
    {"at nan quit", "t.script:1: expected a time in seconds after 'at', found 'nan'"},
    {"frame 1.5 quit", "t.script:1: frame: expected a frame number, 0 or more, found '1.5'"},
    {"frame -2 quit", "t.script:1: frame: expected a frame number, 0 or more, found '-2'"},
    {"at 1", "t.script:1: expected a command after the time"},
    {"at 1 jump", "t.script:1: unknown command 'jump' (expected joystick, key, touch, press, ad, consent, regional or quit)"},
    {"at 1 Quit", "t.script:1: unknown command 'Quit' (expected joystick, key, touch, press, ad, consent, regional or quit)"},
    {"at 1 joystick", "t.script:1: joystick: expected X and Y axes"},
    {"at 1 joystick 0.5", "t.script:1: joystick: expected a Y axis"},
    {"at 1 joystick left 0", "t.script:1: expected joystick: an X axis in [-1, 1], found 'left'"},
    {"at 1 joystick 1.5 0", "t.script:1: joystick: the axes must lie in [-1, 1]"},
    {"at 1 joystick 0 0 0", "t.script:1: joystick: unexpected '0' at the end of the line"},
    {"at 1 key", "t.script:1: key: expected a key name and down or up"},
    {"at 1 key left", "t.script:1: key: expected down or up"},
    {"at 1 key left pressed", "t.script:1: key: expected down or up, found 'pressed'"},
    {"at 1 touch tap 1 2", "t.script:1: touch: expected down, move or up, found 'tap'"},
    {"at 1 touch down 1", "t.script:1: touch: expected a Y position in pixels"},
    {"at 1 touch down -1 2", "t.script:1: touch: a position in screen pixels cannot be negative"},
    {"at 1 press", "t.script:1: press: expected the path of a button"},
    {"at 1 press   # nothing", "t.script:1: press: expected the path of a button"},
    {"at 1 ad skip", "t.script:1: ad: expected watch, close or unavailable, found 'skip'"},
    {"at 1 ad", "t.script:1: ad: expected watch, close or unavailable"},
    {"at 1 consent yes", "t.script:1: consent: expected applies or not, found 'yes'"},
    {"at 1 regional maybe", "t.script:1: regional: expected on or off, found 'maybe'"},
    {"at 1 quit now", "t.script:1: quit: unexpected 'now' at the end of the line"},
};

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLineTest, NamesTheLineAndTheProblem) {
  const BadLine& b = GetParam();
  try {
    ParseScript(b.text, "t.script");
    // Reached when nothing was thrown. An exception of another type passes the catch below, and
    // GoogleTest reports it as a failure.
    FAIL() << "parsed: " << b.text;
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), b.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, BadLineTest, ::testing::ValuesIn(kBad));

TEST(ScriptTest, CommentsAndBlankLinesKeepTheLineNumbers) {
  Script s = ParseScript("# a replay\n\n   \nat 0 joystick 1 0 # right\n# end\nframe 5 quit\n", "r.script");
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 4);
  EXPECT_EQ(s.commands[1].line, 6);
  EXPECT_EQ(s.Where(s.commands[1]), "r.script:6");
  EXPECT_TRUE(s.HasQuit());
}

TEST(ScriptTest, EveryBadLineIsReportedAtOnce) {
  try {
    ParseScript("at 0 joystick 0 0\nat 1 jump\nat 2 quit\nframe x quit\n", "r.script");
    FAIL();
  } catch (const ScriptError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("r.script:2: unknown command 'jump'"), std::string::npos) << m;
    EXPECT_NE(m.find("r.script:4: frame: expected a frame number"), std::string::npos) << m;
    EXPECT_EQ(m.find("r.script:1"), std::string::npos) << m;
  }
}

TEST(ScriptTest, AFileOfNoiseStopsBeingListed) {
  std::string text;
  // Of 50 bad lines the first 20 are listed and the remaining 30 are summed up in one closing
  // line.
  for (int i = 0; i < 50; ++i) text += "noise\n";
  try {
    ParseScript(text, "n.script");
    FAIL();
  } catch (const ScriptError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("n.script:20:"), std::string::npos);
    EXPECT_EQ(m.find("n.script:21:"), std::string::npos);
    EXPECT_NE(m.find("n.script: 30 more lines do not parse"), std::string::npos) << m;
  }
}

TEST(ScriptTest, UnreadableFileIsAScriptError) {
  EXPECT_THROW(LoadScript("/no/such/file.script"), ScriptError);
  // A folder does exist, so checking for existence alone would not be enough to refuse it.
  EXPECT_THROW(LoadScript(std::filesystem::temp_directory_path().string()), ScriptError);
  // Needs no FAIL of its own: the first EXPECT_THROW above already demands a throw for this path.
  try {
    LoadScript("/no/such/file.script");
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "/no/such/file.script: cannot read the script file");
  }
}

TEST(ScriptTest, EmptyScriptHasNoCommandsAndNoQuit) {
  Script s = ParseScript("", "e.script");
  EXPECT_TRUE(s.commands.empty());
  EXPECT_FALSE(s.HasQuit());
}

}  // namespace
}  // namespace snake
