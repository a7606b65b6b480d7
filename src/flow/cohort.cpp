#include "flow/cohort.h"

#include "platform/publisher/publisher.h"

namespace snake::cohort {

const std::string& Name() { return Publisher::Get().Cohort(); }
bool Is(const char* name) { return Name() == name; }
bool IsIncremental() { return Is(kNewIncremental) || Is(kStarFeverNewIncremental); }
bool IsStarFever() { return Is(kStarFever) || Is(kStarFeverNewIncremental); }
bool UsesHorizontalSnake() { return Is(kEnvironment) || Is(kAdFS); }

}  // namespace snake::cohort
