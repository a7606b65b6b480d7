// The running game with helpers for gold, start length and skins: saved progress written before
// the scene starts, the interface manager's texts and buttons, and rewarded videos that are
// watched or closed (the headless video lasts 5 s).
#pragma once

#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "flow/progress_keys.h"
#include "platform/publisher/publisher.h"
#include "platform/ui/text.h"
#include "snake/snake_controller_vertical.h"
#include "ui/ui_manager.h"

namespace snake::testing {

class GoldFixture : public GameFixture {
 protected:
  struct Progress {
    int level = 1;
    int startSegments = 6;
    int gold = 0;
    int curSkin = 1;
    int equippedSkin = 0;
    std::vector<float> skins{1, 0, 0, 0, 0};
  };

  // Progress as a player who has reached `p.level` would have it saved.
  static void SaveProgress(const Progress& p) {
    for (const char* key : {keys::kLevel, keys::kCurLevel, keys::kLastLevel, keys::kPreLastLevel})
      Store::SetInt(key, p.level);
    Store::SetInt(keys::kStartSegments, p.startSegments);
    Store::SetInt(keys::kGold, p.gold);
    Store::SetInt(keys::kCurSkin, p.curSkin);
    Store::SetInt(keys::kEquippedSkin, p.equippedSkin);
    for (size_t i = 0; i < p.skins.size(); ++i) Store::SetFloat(SkinKey(static_cast<int>(i)), p.skins[i]);
    Store::Save();
  }
  static std::string SkinKey(int i) { return keys::kSkinPrefix + std::to_string(i); }

  SnakeControllerVertical& Snake() { return *Controller().SCV.Get(); }
  UIManager& Ui() { return *Singleton<UIManager>::Instance(); }
  static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "(no text)"; }
  static bool Shown(const Ref<SceneObject>& o) { return o && o->ActiveSelf(); }

  // Plays out a rewarded video that `show` asks for.
  template <typename Show>
  void Video(AdOutcome outcome, Show show) {
    Publisher::ScriptAd(outcome);
    show();
    Seconds(5.5);
  }

  // The level is won with `bonus` and the scene is left through the next button.
  void WinAndAdvance(int bonus = 1) {
    Controller().FinishLevel(bonus);
    Frames(1);
    Controller().NextLevel();
    Frames(2);
  }
};

// The same for tests that provoke errors on purpose: they stay in the log and off stderr.
class QuietGoldFixture : public GoldFixture {
 public:
  using Saved = Progress;

 protected:
  void SetUp() override {
    GoldFixture::SetUp();
    Log::SetEchoErrors(false);
  }
  void TearDown() override {
    Log::SetEchoErrors(true);
    GoldFixture::TearDown();
  }
};

}  // namespace snake::testing
