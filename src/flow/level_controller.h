// The game-flow manager of the one scene. At scene start it reads the saved progress, chooses and
// places the level template, applies the experiment cohort (which builds the player's snake) and
// starts the publisher services. During the level it counts play time, starts and finishes the
// level, raises the five level events and fades the interface panels. Advancing saves progress and
// reloads the scene; its static fields carry the working values across that reload.
#pragma once

#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/event.h"
#include "platform/core/scene.h"

namespace snake {

class Camera;
class FadingGroup;
class SnakeController;
class SnakeControllerVertical;
class UIManager;

class LevelController : public Component {
  SNAKE_COMPONENT(LevelController)
 public:
  // --- process-wide state (survives a scene reload)
  static inline int Level = 0;
  static inline int curLevel = 0;
  static inline int Gold = 0;
  static inline int levelFailsRoll = 0;
  static inline int levelTime = 0;
  static inline std::vector<float> skins = std::vector<float>(5, 0.0f);
  static inline int curSkin = 0;
  static inline int equippedSkin = 0;
  static inline int totalSkins = 0;  // declared by the scene contract; nothing reads it

  // --- level events; the payload is the level number (OnNextLevel: the next template choice)
  static inline Event<int> OnLevelLoaded;
  static inline Event<int> OnLevelStarted;
  static inline Event<int> OnLevelWon;
  static inline Event<int> OnLevelLost;
  static inline Event<int> OnNextLevel;

  // --- per-scene state
  bool levelStarted = false;
  bool levelFinished = false;
  Ref<SceneObject> checkPoint;
  std::vector<int> fruitsCollectedN = std::vector<int>(5, 0);
  Ref<SnakeController> SC;
  Ref<SnakeControllerVertical> SCV;

  // --- scene content
  Ref<FadingGroup> inGame, controls, tapToStart, menu, endGame;
  Ref<SceneObject> PrivacyPolicyBtn, NoThankYou, SkipBtn, RestartBtnEnd, SkipBtnInGame;
  Ref<SceneObject> deathBg, startBg;
  TemplateRef headVertical;
  Ref<SceneObject> verticalSpawn;
  Ref<SceneObject> OldEnvironment, NewEnvironment;
  std::vector<TemplateRef> levelsInterior = std::vector<TemplateRef>(1);
  std::vector<TemplateRef> levelsInterNewObst = std::vector<TemplateRef>(1);
  std::vector<TemplateRef> levels = std::vector<TemplateRef>(1);
  std::vector<TemplateRef> levelsNew;
  std::vector<TemplateRef> fruitSprites = std::vector<TemplateRef>(5);
  std::vector<AssetRef> snakeSkins = std::vector<AssetRef>(5);
  std::vector<Color> snakeColors = std::vector<Color>(5, Color::White());
  // References the scene contract declares and no operation reads.
  Ref<SceneObject> settings, levelN, curStartLength, curStartLengthPrice, goldText, ExtraBtnInGame;
  std::vector<TemplateRef> levelsNewVertOnly, levelsLong, levelsNewObst;

  static void DeclareFields(Fields<LevelController>& f);
  // Statics back to their process-start values (tests).
  static void ResetStatics();

  void OnStart() override;

  // --- operations called by the snakes and bound to buttons
  void StartLevel();
  void FinishLevel(int bonusVal);
  void NextLevel();
  void Restart();
  void DisableControlsTip();
  void DisableSkipBtn();

  // --- losing, skipping and restarting (level_controller_losing.cpp)
  void Death(bool isfall);
  void NoThankYouBtn();
  void SkipLevel();
  void RestartInGame();
  void MyRewardedVideoCompleteCallback(bool watched);

  // --- gold and start length (level_controller_gold.cpp)
  void AddGold(int value);
  // Asks the store, not the in-memory gold.
  bool CanBuy(int price);
  void Buy(int price);
  void BuyLength();
  void BuyLengthWithAd();
  void ExtraLengthAd();
  // The upgrade shop has written a new "StartSegments": the snake takes the new length.
  void forceAddSegment();
  void GetBonus();
  void RewardedBuyLengthCallback(bool watched);
  void RewardedExtraLengthCallback(bool watched);
  void RewardedGetBonusCallback(bool watched);

  // --- skins (level_controller_skins.cpp)
  void GetIt();
  void LoseIt();
  void ChangeSkin();
  void RewardedSkinCallback(bool watched);

  // --- steps, public for tests
  void LoadData();
  void StartNewGame();
  void LoadLevel(int l);
  void ABTesting();
  void SetUpKelboStuff();
  // Chooses curLevel for the level just raised to `Level`, over `levels` or `levelsNew`.
  void ChooseNextLevel();
  void UpdatePricesGold();
  void LoadSkins();

  int BonusValue() const { return bonusValue; }
  bool DeathByFall() const { return deathByFall; }
  Camera* MainCamera() const;

  // --- timed routines
  Routine StartAnim();
  Routine TimeCount();
  Routine DelayedFS();
  Routine EnableC(Ref<FadingGroup> en, float time);
  Routine DisableC(Ref<FadingGroup> dis, float time);
  Routine DeathAnim();
  Routine NoThankYouPressed();
  // The bonus video's fruits burst from the centre and fly off to the top right.
  Routine AnimateFruits();

 private:
  bool deathByFall = false;
  bool runLost_ = false;  // from a loss until the respawn brings the snake back
  int bonusValue = 3;
  Ref<Camera> mainCam;
  Ref<UIManager> _uiManager;
  static inline bool Adfrequency = false;
  static inline bool cohortNameChecked_ = false;  // an unknown cohort is reported once per process
  bool levelCreated_ = false;  // start-up creates the level exactly once

  void ShowObject(const Ref<SceneObject>& o, bool show);
  void ShowBuiltSnakeInMenu();
  void ShowSkipInGameIfAllowed();
  void ResetFeverUnlessStarCohort();
  void RestartAfterLoss();
  void PlaceVerticalAtCheckpoint(SnakeControllerVertical& scv);
  Ref<FadingGroup> LossPanel() const;

  // Gold and skins
  // Replaces the vertical snake by a fresh copy of `headVertical` with `length` segments, not yet
  // initialized; nullptr while the horizontal snake plays.
  SnakeControllerVertical* RebuildVertical(int length);
  void CreditWinGold(int fruits);
  void AddSkinProgress();
  // The equipped skin's texture on the vertical snake's body tube.
  void WearSkin();
};

}  // namespace snake
