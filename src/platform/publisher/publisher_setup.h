// Builds the service in use from what a run asks of it: the cohort choice (--cohort,
// --keep-cohort), the publisher's state file beside the settings store, and a random stream of its
// own derived from the run's seed (so a seeded run repeats, and never shares the game's draws).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/publisher/local_publisher.h"

namespace snake {

struct PublisherOptions {
  CohortChoice cohort;
  std::optional<uint64_t> seed;  // the run's seed; a fresh stream when absent
  bool headless = false;         // ads end as the script says
};

// `storePath` is the settings store's file as resolved by the app (its default location included).
// With `overlayDrawn` (windowed, DrawPublisherOverlay called each frame) the player ends ads with
// the overlay's buttons; otherwise ads end by themselves as a headless run's script says.
// Throws PublisherError for a cohort name that cannot be one.
PublisherConfig PublisherConfigFrom(const PublisherOptions& options, const std::string& storePath, bool overlayDrawn);
void SetUpPublisher(const PublisherOptions& options, const std::string& storePath, bool overlayDrawn);

}  // namespace snake
