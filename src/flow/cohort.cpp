/*
 * Hands the names in kAll to the cohort registry and answers questions about the publisher's
 * current cohort, whose name is asked for again on each call.
 */
#include "flow/cohort.h"

#include <iterator>

#include "platform/core/log.h"
#include "platform/publisher/cohort_registry.h"
#include "platform/publisher/publisher.h"

namespace snake::cohort {

void RegisterCohorts() {
  CohortRegistry::Register({std::begin(kAll), std::end(kAll)});
}

const std::string& Name() { return Publisher::Get().Cohort(); }
bool Is(const char* name) { return Name() == name; }
// One cohort belongs to both groups, so this and IsStarFever can be true together.
bool IsIncremental() { return Is(kNewIncremental) || Is(kStarFeverNewIncremental); }
bool IsStarFever() { return Is(kStarFever) || Is(kStarFeverNewIncremental); }
bool UsesHorizontalSnake() { return Is(kEnvironment) || Is(kAdFS); }

void WarnIfUnknown() {
  const std::string& name = Name();
  // No cohort means default play, so nothing is logged.
  if (name.empty()) return;
  std::string known;
  for (const char* k : kAll) {
    if (name == k) return;
    known += std::string(known.empty() ? "" : ", ") + "\"" + k + "\"";
  }
  Log::Warning("cohort \"" + name + "\" is not one the game knows; it plays as the default cohort \"\" (known: " +
               known + ")");
}

}  // namespace snake::cohort
