#include "flow/cohort.h"

#include "platform/publisher/cohort_registry.h"
#include "platform/publisher/publisher.h"

namespace snake::cohort {

void RegisterCohorts() {
  CohortRegistry::Register({kOldControl, kLevelEnd, kFeverHelix, kEnvironment, kAdFS, kNewIncremental, kStarFever,
                            kStarFeverNewIncremental, kNoFever, kSkins});
}

const std::string& Name() { return Publisher::Get().Cohort(); }
bool Is(const char* name) { return Name() == name; }
bool IsIncremental() { return Is(kNewIncremental) || Is(kStarFeverNewIncremental); }
bool IsStarFever() { return Is(kStarFever) || Is(kStarFeverNewIncremental); }
bool UsesHorizontalSnake() { return Is(kEnvironment) || Is(kAdFS); }

}  // namespace snake::cohort
