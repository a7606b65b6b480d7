// The upgrade shop's manager, one per scene: three upgrades (start length, fever time, fruit
// variety), each with a level that only rises, a gold price per level and a cap given by the length
// of its price table. Length and fever share `prices`; fruits have `fruitsPrices`. An upgrade is
// bought with gold through the level controller, or taken for a rewarded video, which grants it
// however the video ends. The levels live in the store ("incrementalLength", "incrementalFever",
// "incrementalFruits"); their effects are applied where they act: the start length here (through
// the level controller's rebuild), fever time in the fever gauge, fruit variety in fruit holders.
// The shop's buttons and their refresh belong to the interface manager.
// Reached with Singleton<IncrementalManager>::Instance().
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/scene.h"

namespace snake {

class LevelController;
class SnakeController;
class SnakeControllerVertical;

enum class INCREMENTAL_TYPE : int { LENGTH = 1, FEVER = 2, FRUITS = 3 };

class IncrementalManager : public Component {
  SNAKE_COMPONENT(IncrementalManager)
 public:
  int lengthLevel = 0;
  int feverLevel = 0;
  int fruitsLevel = 0;
  std::vector<int> prices;        // next length or fever level's price, by level; its length caps both
  std::vector<int> fruitsPrices;  // next fruit level's price, by level; its length caps fruits
  Ref<LevelController> lvlC;
  Ref<SnakeController> SC;           // no operation uses them
  Ref<SnakeControllerVertical> SCV;

  // The start length a length level gives: the new game's 6 plus one per level.
  static constexpr int kBaseStartSegments = 6;

  static void DeclareFields(Fields<IncrementalManager>& f);

  void OnCreate() override;

  // Buys one level of `type` with gold, or for a rewarded video when `isFree`. A level at its cap
  // is not bought.
  void Purchase(INCREMENTAL_TYPE type, bool isFree);
  // Price of the next level of `type`; -1 for a value outside the enumeration or a level outside
  // its price table (at the cap).
  int GetPrice(INCREMENTAL_TYPE type) const;
  int Level(INCREMENTAL_TYPE type) const;
  int Cap(INCREMENTAL_TYPE type) const;

  // The video's placement tag: "BuyIncremental" and the kind ("BuyIncrementalFever").
  static std::string PlacementTag(INCREMENTAL_TYPE type);

 private:
  void Unlock(INCREMENTAL_TYPE type);
  void Load();
};

}  // namespace snake
