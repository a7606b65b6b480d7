// The player's experiment cohort and where it is kept between runs: a small text file of the
// publisher's own beside the settings store (never inside the game's store), e.g.
//   # publisher state
//   cohort=Blue
// A damaged or unreadable file is reported in the log and reads as the default cohort "".
#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/random.h"

namespace snake {

class PublisherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "<dir>/<stem>_publisher.txt" for a store at "<dir>/<stem>.<ext>".
std::string PublisherStatePathFor(const std::string& storePath);

// The cohort kept in the state file; "" when there is none or the file is damaged (logged).
std::string ReadKeptCohort(const std::string& statePath);
// Replaces the file atomically (write aside, then rename); false, logged, when it cannot be written.
bool KeepCohort(const std::string& statePath, const std::string& cohort);

struct CohortChoice {
  bool given = false;        // --cohort was on the command line
  std::string name;          // its value; "random" draws
  bool keep = false;         // --keep-cohort
};

// The cohort of this run: the given name, a fresh draw for "random" among the registered cohorts
// (cohort_registry.h; always kept), or the kept one. Throws PublisherError for a name that cannot be
// a cohort, "random" with no cohort registered, or --keep-cohort without a name.
std::string ResolveCohort(const CohortChoice& choice, const std::string& statePath, RandomStream& random);

}  // namespace snake
