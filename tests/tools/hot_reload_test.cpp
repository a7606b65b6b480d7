// Hot reload on the real game, headless: saving the level's file reloads the level in place
// through the scene's reload path, keeping the store; a broken file keeps the old level playing
// and shows the loader's message on screen, until a good save reloads.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/app/hot_reload.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"
#include "tools/snake_run.h"

namespace snake::testing {
namespace {

const char* kLevelFile = "templates/levels/levelsInterNewObst/01.json";

class HotReload : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    content_ = folder_.Path() / "content";
    ContentWithFixture(content_, "");
    Content::SetRoot(content_.string());
    hook_ = std::make_unique<HotReloadHook>(content_.string());
    StartGame();
    loop_->AddHook(hook_.get());
  }
  void TearDown() override {
    GameFixture::TearDown();
    Content::SetRoot(std::string(SNAKE_SOURCE_DIR) + "/content");
  }

  // Writes the level file and makes sure its time differs from what was seen (coarse clocks).
  void Save(const std::string& text) {
    const fs::path file = content_ / kLevelFile;
    auto before = fs::last_write_time(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    fs::last_write_time(file, before + std::chrono::seconds(1));
  }
  std::string Original() { return ReadFile(fs::path(SNAKE_SOURCE_DIR) / "content" / kLevelFile); }
  // The level file with one more child, an empty object of that name.
  std::string WithMarker(const std::string& name) {
    std::string text = Original();
    text.insert(text.rfind("]"), ", { \"name\": \"" + name + "\" }\n  ");
    return text;
  }
  void PollAndStep() {
    hook_->Poll(CurrentScene());
    Frames(2);
  }

  TempFolder folder_;
  fs::path content_;
  std::unique_ptr<HotReloadHook> hook_;
};

TEST_F(HotReload, SavingTheLevelFileReloadsThatLevelInPlaceKeepingTheStore) {
  const int loads = CountEvents("level_loaded");
  Store::SetInt("Gold", 40);
  Save(WithMarker("EditedHere"));
  PollAndStep();
  EXPECT_EQ(CountEvents("level_loaded"), loads + 1);
  SceneObject* level = PlacedLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_NE(level->Find("EditedHere"), nullptr) << "the level is built from the saved file";
  EXPECT_EQ(Store::GetInt("Level"), 1) << "the same level comes back";
  EXPECT_EQ(Store::GetInt("Gold"), 40);
  EXPECT_EQ(hook_->Reloads(), 1);
  EXPECT_TRUE(hook_->LastError().empty());
}

TEST_F(HotReload, ABrokenFileKeepsTheOldLevelAndShowsItsErrorUntilAGoodSave) {
  const int loads = CountEvents("level_loaded");
  SceneObject* before = PlacedLevel();
  ASSERT_NE(before, nullptr);
  std::string broken = Original();
  broken.replace(broken.find("\"course/straight\""), 17, "\"course/nowhere\"");
  Save(broken);
  PollAndStep();
  EXPECT_EQ(CountEvents("level_loaded"), loads) << "no reload";
  EXPECT_EQ(PlacedLevel(), before) << "the old level plays on";
  EXPECT_NE(hook_->LastError().find(kLevelFile), std::string::npos) << hook_->LastError();
  EXPECT_NE(hook_->LastError().find("template 'course/nowhere' not found"), std::string::npos) << hook_->LastError();
  SceneObject* panel = Find("/Canvas/ContentError");
  ASSERT_NE(panel, nullptr) << "the error is on screen";
  Text* text = panel->GetComponentInChildren<Text>(true);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->text.find(kLevelFile), std::string::npos) << text->text;
  EXPECT_NE(text->text.find("'course/nowhere'"), std::string::npos) << text->text;

  Save(WithMarker("Mended"));
  PollAndStep();
  EXPECT_EQ(CountEvents("level_loaded"), loads + 1);
  ASSERT_NE(PlacedLevel(), nullptr);
  EXPECT_NE(PlacedLevel()->Find("Mended"), nullptr);
  EXPECT_EQ(Find("/Canvas/ContentError"), nullptr) << "the message goes with the old scene";
}

TEST_F(HotReload, AFileNobodyChangedReloadsNothing) {
  const int loads = CountEvents("level_loaded");
  PollAndStep();
  Frames(HotReloadHook::kPollFrames * 2);
  EXPECT_EQ(CountEvents("level_loaded"), loads);
  EXPECT_EQ(hook_->Reloads(), 0);
}

}  // namespace
}  // namespace snake::testing
