/*
 * Keeps one list for the whole process behind static functions, created empty on first use so that
 * it is ready whenever Register is called.
 */
#include "platform/publisher/cohort_registry.h"

#include <algorithm>

namespace snake {
namespace {

std::vector<std::string>& Known() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

void CohortRegistry::Register(std::vector<std::string> names) { Known() = std::move(names); }

// Refers to the live list, so a later Register changes what the holder sees.
const std::vector<std::string>& CohortRegistry::Names() { return Known(); }

bool CohortRegistry::IsKnown(std::string_view name) {
  return name.empty() || std::find(Known().begin(), Known().end(), name) != Known().end();
}

std::string CohortRegistry::Listed() {
  if (Known().empty()) return "none";
  std::string out;
  for (const std::string& name : Known()) out += (out.empty() ? "\"" : ", \"") + name + "\"";
  return out;
}

}  // namespace snake
