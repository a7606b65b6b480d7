/*
 * Holds the three upgrade levels in memory, mirrors them in the store and sells the next one.
 * OnCreate reads the stored levels, and Purchase checks the cap and then either pays through the
 * level controller or shows a video. Both ways end in Unlock, which raises the level, writes it
 * and refreshes the shop's buttons. The level owned doubles as the index into its price table, so
 * price and cap both follow from it.
 */
#include "ui/incremental_manager.h"

#include <string>

#include "flow/level_controller.h"
#include "flow/progress_keys.h"
#include "platform/core/log.h"
#include "platform/publisher/publisher.h"
#include "platform/store/store.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"
#include "ui/ui_manager.h"

namespace snake {
namespace {

// A stored level below 0 is no level the shop can price: it is read as 0.
int LoadLevel(const char* key) {
  const int level = Store::GetInt(key);
  if (level >= 0) return level;
  Log::Message(std::string("Stored ") + key + " " + std::to_string(level) + " is below 0; reading it as 0");
  return 0;
}

// The level owned is the index of the next level's price: with a table of {50, 80}, level 0 costs
// 50, level 1 costs 80, and level 2 is past the end and gives -1.
int PriceAt(const std::vector<int>& table, int level) {
  if (level < 0 || level >= static_cast<int>(table.size())) return -1;
  return table[static_cast<size_t>(level)];
}

void RefreshButtons() {
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->UpdateIncrementalButtons();
}

}  // namespace

void IncrementalManager::DeclareFields(Fields<IncrementalManager>& f) {
  f.Field("lengthLevel", &IncrementalManager::lengthLevel)
      .Field("feverLevel", &IncrementalManager::feverLevel)
      .Field("fruitsLevel", &IncrementalManager::fruitsLevel)
      .Field("prices", &IncrementalManager::prices)
      .Field("fruitsPrices", &IncrementalManager::fruitsPrices)
      .Field("lvlC", &IncrementalManager::lvlC)
      .Field("SC", &IncrementalManager::SC)
      .Field("SCV", &IncrementalManager::SCV);
}

void IncrementalManager::OnCreate() {
  // Replaces any level controller reference that the declared field brought from content.
  lvlC = Singleton<LevelController>::Instance();
  Load();
}

void IncrementalManager::Load() {
  lengthLevel = LoadLevel(keys::kIncrementalLength);
  feverLevel = LoadLevel(keys::kIncrementalFever);
  fruitsLevel = LoadLevel(keys::kIncrementalFruits);
}

int IncrementalManager::Level(INCREMENTAL_TYPE type) const {
  switch (type) {
    case INCREMENTAL_TYPE::LENGTH: return lengthLevel;
    case INCREMENTAL_TYPE::FEVER: return feverLevel;
    case INCREMENTAL_TYPE::FRUITS: return fruitsLevel;
  }
  return 0;
}

int IncrementalManager::Cap(INCREMENTAL_TYPE type) const {
  return static_cast<int>(type == INCREMENTAL_TYPE::FRUITS ? fruitsPrices.size() : prices.size());
}

int IncrementalManager::GetPrice(INCREMENTAL_TYPE type) const {
  switch (type) {
    case INCREMENTAL_TYPE::FRUITS: return PriceAt(fruitsPrices, fruitsLevel);
    case INCREMENTAL_TYPE::FEVER: return PriceAt(prices, feverLevel);
    case INCREMENTAL_TYPE::LENGTH: return PriceAt(prices, lengthLevel);
  }
  return -1;
}

std::string IncrementalManager::PlacementTag(INCREMENTAL_TYPE type) {
  switch (type) {
    case INCREMENTAL_TYPE::LENGTH: return "BuyIncrementalLength";
    case INCREMENTAL_TYPE::FEVER: return "BuyIncrementalFever";
    case INCREMENTAL_TYPE::FRUITS: return "BuyIncrementalFruits";
  }
  return "BuyIncrementalERROR";
}

void IncrementalManager::Purchase(INCREMENTAL_TYPE type, bool isFree) {
  // Must come before the gold path: at the cap GetPrice gives -1, and Buy would be handed that as
  // a price.
  if (Level(type) >= Cap(type)) return;
  if (isFree) {
    // The free upgrade is granted however the video ends, unlike the level controller's videos.
    Ref<IncrementalManager> self(this);
    // The callback holds a reference instead of `this`, because the video can end after this
    // manager is gone; nothing is unlocked then.
    Publisher::Get().ShowRewardedVideo(
        [self, type](bool) {
          if (IncrementalManager* shop = self.Get()) shop->Unlock(type);
        },
        PlacementTag(type));
    return;
  }
  LevelController* lc = lvlC.Get();
  if (!lc) return;
  const int price = GetPrice(type);
  // Whether Buy took the money is read from the gold itself: with 100 before and a price of 30,
  // only a remainder of exactly 70 unlocks the level.
  const int before = LevelController::Gold;
  lc->Buy(price);
  // Buy refuses (and logs) when the gold is short; nothing is unlocked unpaid.
  if (LevelController::Gold == before - price) Unlock(type);
}

void IncrementalManager::Unlock(INCREMENTAL_TYPE type) {
  // Written, not saved: the next save of the game makes the levels durable.
  switch (type) {
    case INCREMENTAL_TYPE::FRUITS:
      ++fruitsLevel;
      Store::SetInt(keys::kIncrementalFruits, fruitsLevel);
      break;
    case INCREMENTAL_TYPE::FEVER:
      ++feverLevel;
      Store::SetInt(keys::kIncrementalFever, feverLevel);
      break;
    case INCREMENTAL_TYPE::LENGTH:
      ++lengthLevel;
      // The level sets the start length outright, whatever was bought or won before.
      Store::SetInt(keys::kStartSegments, kBaseStartSegments + lengthLevel);
      // Called after the write above, so the new start length is already stored: length level 3
      // gives 6 + 3 = 9 segments.
      if (LevelController* lc = lvlC.Get()) lc->forceAddSegment();
      Store::SetInt(keys::kIncrementalLength, lengthLevel);
      break;
  }
  // Comes last because the refreshed labels and prices read the raised level and the stored start
  // length.
  RefreshButtons();
}

}  // namespace snake
