/*
 * Turns a run's options into a PublisherConfig and installs a LocalPublisher built from it as the
 * publisher in use.
 */
#include "platform/publisher/publisher_setup.h"

#include <random>

namespace snake {
namespace {

// Keeps the publisher's stream apart from the game's stream seeded with the same number.
constexpr uint64_t kStreamSalt = 0x9D1B5A7C3E2F4061ull;

}  // namespace

PublisherConfig PublisherConfigFrom(const PublisherOptions& options, const std::string& storePath, bool overlayDrawn) {
  PublisherConfig config;
  config.cohort = options.cohort;
  config.statePath = storePath.empty() ? "" : PublisherStatePathFor(storePath);
  if (options.seed) {
    // Xor with a fixed salt maps seeds one to one: equal run seeds give equal publisher seeds, and
    // different ones stay different.
    config.seed = *options.seed ^ kStreamSalt;
  } else {
    std::random_device device;
    // One draw fills the high 32 bits, the next the low ones.
    config.seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  }
  config.playerControlsAds = overlayDrawn && !options.headless;
  return config;
}

void SetUpPublisher(const PublisherOptions& options, const std::string& storePath, bool overlayDrawn) {
  Publisher::Set(std::make_unique<LocalPublisher>(PublisherConfigFrom(options, storePath, overlayDrawn)));
}

}  // namespace snake
