// The input facade: the floating stick read from drags, the keyboard and gamepad axes, the
// virtual touch they begin, the mouse as a touch and the language cases.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/clock.h"
#include "platform/input/input.h"
#include "platform/input/install.h"
#include "platform/input/script_input.h"
#include "platform/input/sdl_input.h"
#include "platform/input/system_language.h"

namespace snake {
namespace {

// Feeds touches, keys and controller events as a script or an SDL window would, then checks what
// Input reports. The fixture installs a 720 x 1280 input and resets the clock before each test,
// and installs again afterwards so that held keys and touches do not carry over. Tests queue
// events through ScriptInput or SdlInput and run Frame before reading the result. The language
// tests at the end stand outside the fixture and reset Language themselves.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallInput(720, 1280);
    Clock::Reset();
  }
  void TearDown() override { InstallInput(720, 1280); }

  // One frame: feed, then begin it.
  static void Frame() {
    // The clock moves on before the input does, so the queued events are taken up under the new
    // frame's time.
    Clock::BeginFrame(1.0f / 60.0f);
    Input::BeginFrame();
  }
  // A failed ASSERT_TRUE here returns from this helper alone; the calling test carries on.
  static void Touch(TouchPhase phase, float x, float y) {
    ASSERT_TRUE(ScriptInput::Touch(phase, x, y));
    Frame();
  }
  static SDL_Event PadAxis(SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
  }
  static SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
  }
};

TEST_F(InputTest, DragFromWhereTheTouchBeganGivesTheAxes) {
  Input::Stick().SetTravel(100);
  Touch(TouchPhase::Began, 300, 400);
  EXPECT_TRUE(Input::Stick().Engaged());
  EXPECT_EQ(Input::Stick().Origin(), (Vector2{300, 400}));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);

  Touch(TouchPhase::Moved, 350, 400);  // half the travel to the right
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0, 1e-5);

  Touch(TouchPhase::Moved, 300, 200);  // far below: clamped to the unit disc
  EXPECT_NEAR(Input::GetAxis("Vertical"), -1, 1e-5);
  // The handle is held to the travel as well: the touch is 200 px below the origin, the travel is
  // 100, so the handle rests at 400 - 100 = 300.
  EXPECT_EQ(Input::Stick().HandlePosition(), (Vector2{300, 300}));

  Touch(TouchPhase::Ended, 300, 200);
  // The ended touch still has its own frame, so one more passes before the stick is expected to be
  // free.
  Frame();
  EXPECT_FALSE(Input::Stick().Engaged());
  EXPECT_EQ(Input::Axes(), Vector2{});
  // An axis name that is not known reads as 0.
  EXPECT_EQ(Input::GetAxis("Sideways"), 0);
}

TEST_F(InputTest, DeadZoneAndTravelFromTheWidgetSize) {
  struct Case { float travel; float dx; float expected; };
  // The expected value is dx / travel, capped at 1: 60 / 75 = 0.8, while 200 / 75 is cut to 1. The
  // dead zone cuts small values without rescaling the rest, so 10 / 100 gives 0.1 at its edge, not
  // 0.
  const Case cases[] = {
      {100, 5, 0},        // inside the 10% dead zone
      {100, 10, 0.1f},    // at its edge
      {100, 60, 0.6f},
      {75, 60, 0.8f},     // the 150 x 150 widget: 75 px of travel
      {75, 200, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "travel " << c.travel << " dx " << c.dx);
    Input::Stick().SetTravel(c.travel);
    Touch(TouchPhase::Began, 100, 100);
    Touch(TouchPhase::Moved, 100 + c.dx, 100);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected, 1e-5);
    Touch(TouchPhase::Ended, 100 + c.dx, 100);
  }
}

TEST_F(InputTest, MouseIsOneTouchAndATapWithinOneFrameStillBegins) {
  ASSERT_TRUE(ScriptInput::Touch(TouchPhase::Began, 10, 20));
  // Both events are queued before a single frame. The end has to be held over to the next frame,
  // or a quick tap would show no beginning to the game.
  ASSERT_TRUE(ScriptInput::Touch(TouchPhase::Ended, 10, 20));
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(ScriptInput::Touch(TouchPhase::Stationary, 0, 0));  // not something a pointer does
}

TEST_F(InputTest, WindowEventsArePixelsFromTheBottomLeft) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 0;
  SdlInput::HandleEvent(e);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 77;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  SdlInput::HandleEvent(f);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  // SDL counts mouse rows down from the top, so row 0 becomes 1280 - 1 - 0 = 1279.
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 1279}));
  // SDL gives finger positions as fractions of the window from the top left: 0.5 * 720 = 360 and
  // (1 - 0.25) * 1280 = 960.
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{360, 960}));
  EXPECT_GT(Input::GetTouch(1).id, 0);
}

TEST_F(InputTest, KeyboardGamepadAndScriptDriveTheSameAxes) {
  struct Case { const char* what; std::vector<SDL_Event> events; float h, v; };
  // SDL's stick y grows downwards, so -32768 must come out as +1, and 16384 is half of the range.
  // Both axes may be full at once: "a and w" gives {-1, 1}, which is not shortened to the unit
  // disc as a drag is.
  const Case cases[] = {
      {"right arrow", {Key(SDLK_RIGHT, true)}, 1, 0},
      {"a and w", {Key(SDLK_a, true), Key(SDLK_w, true)}, -1, 1},
      {"left and right cancel", {Key(SDLK_LEFT, true), Key(SDLK_RIGHT, true)}, 0, 0},
      {"stick up-right", {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 16384), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768)}, 0.5f, 1},
      {"stick at rest inside its dead zone", {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000)}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new install for each row lets go of the keys and sticks the previous row left held, which
    // would otherwise add to this one.
    InstallInput(720, 1280);
    for (const SDL_Event& e : c.events) SdlInput::HandleEvent(e);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.h, 1e-3);
    EXPECT_NEAR(Input::GetAxis("Vertical"), c.v, 1e-3);
  }
  InstallInput(720, 1280);
  // Each axis is clamped by itself: -2 becomes -1 while 0.25 stays as it is.
  ScriptInput::Joystick(0.25f, -2);
  Frame();
  EXPECT_EQ(Input::Axes(), (Vector2{0.25f, -1}));
  Frame();  // held until changed
  EXPECT_EQ(Input::Axes(), (Vector2{0.25f, -1}));
  EXPECT_TRUE(ScriptInput::Key("Left_Shift", true));
  EXPECT_FALSE(ScriptInput::Key("no such key", true));
}

TEST_F(InputTest, FirstKeyPressBeginsAVirtualTouchAtTheCentreThatFollowsTheAxes) {
  ASSERT_TRUE(ScriptInput::Key("right", true));
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  // The type needs its namespace here because the fixture's Touch helper hides it.
  const snake::Touch& began = Input::GetTouch(0);
  EXPECT_TRUE(began.isVirtual);
  EXPECT_EQ(began.phase, TouchPhase::Began);
  // Half of 720 x 1280, the size the fixture installed.
  EXPECT_EQ(began.position, (Vector2{360, 640}));
  EXPECT_FALSE(Input::Stick().Engaged());  // keys steer directly, not through the stick
  EXPECT_FALSE(Input::GetMouseButton(0));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_GT(Input::GetTouch(0).position.x, 360);
  EXPECT_EQ(Input::GetTouch(0).position.y, 640);

  ASSERT_TRUE(ScriptInput::Key("right", false));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);

  // A real touch keeps the first place; the virtual one comes last.
  ScriptInput::Joystick(0, 1);
  Frame();
  ASSERT_TRUE(ScriptInput::Touch(TouchPhase::Began, 5, 5));
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_FALSE(Input::GetTouch(0).isVirtual);
  EXPECT_TRUE(Input::GetTouch(1).isVirtual);
}

TEST_F(InputTest, TheMouseSecondaryButtonsShowTheirEdgesForOneFrame) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  SdlInput::HandleEvent(e);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::TouchCount(), 0) << "only the left button is the mouse's touch";
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  // The same event is sent again as a release; its button field still names the right button.
  e.type = SDL_MOUSEBUTTONUP;
  SdlInput::HandleEvent(e);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  ASSERT_TRUE(ScriptInput::Key("space", true));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("Space"));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("space"));
  // A repeated press and the release arrive in one frame. The release has to win, leaving the key
  // up.
  SDL_Event repeat = Key(SDLK_SPACE, true);
  repeat.key.repeat = 1;
  SdlInput::HandleEvent(repeat);
  SdlInput::HandleEvent(Key(SDLK_SPACE, false));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("space"));
  EXPECT_FALSE(Input::GetKey("space"));
}

TEST(SystemLanguageTest, LocalesAndTagsMapToTheFourCases) {
  using L = SystemLanguage;
  struct Case { const char* tag; std::optional<L> expected; };
  // Without a region or script, "zh" means Chinese, and a script outranks a region, so
  // "zh-Hans-TW" is simplified. Well-formed tags of other languages give Other, while malformed
  // ones give no value, which lets a caller tell the two apart.
  const Case cases[] = {
      {"zh", L::Chinese},           {"zh-Hant", L::Chinese},      {"zh_TW.UTF-8", L::Chinese},
      {"zh_HK", L::Chinese},        {"zh-Hans", L::ChineseSimplified},
      {"zh_CN.UTF-8", L::ChineseSimplified}, {"zh-Hans-TW", L::ChineseSimplified},
      {"zh_SG", L::ChineseSimplified},       {"ja", L::Japanese}, {"ja_JP.UTF-8", L::Japanese},
      {"en_US.UTF-8", L::Other},    {"fr", L::Other},             {"de_DE@euro", L::Other},
      {"C", L::Other},              {"POSIX", L::Other},          {"C.UTF-8", L::Other},
      {"", L::Other},               {"12", std::nullopt},         {"e n", std::nullopt},
      {"zh_T!W", std::nullopt},     {"englishish", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(ParseLanguage(c.tag), c.expected);
  }
}

TEST(SystemLanguageTest, OptionOverridesTheEnvironment) {
  Language::Reset();
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(Language::Current(), SystemLanguage::Japanese);
  EXPECT_TRUE(Language::SetFromOption("zh-Hans"));
  EXPECT_EQ(Language::Current(), SystemLanguage::ChineseSimplified);
  // A refused option returns false and leaves the earlier choice standing, as the check after
  // these two shows.
  EXPECT_FALSE(Language::SetFromOption("42"));
  EXPECT_FALSE(Language::SetFromOption(""));
  EXPECT_EQ(Language::Current(), SystemLanguage::ChineseSimplified);
  // Resetting drops the option, so that the environment counts again. LC_ALL is removed as well
  // because it takes precedence over LANG.
  Language::Reset();
  unsetenv("LC_ALL");
  setenv("LANG", "zh_TW.UTF-8", 1);
  EXPECT_EQ(Language::Current(), SystemLanguage::Chinese);
  EXPECT_TRUE(IsChinese(Language::Current()));
  unsetenv("LANG");
}

}  // namespace
}  // namespace snake
