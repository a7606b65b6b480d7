// Registers the publisher area's component types (the publisher demo). The service itself is not
// per scene: the app sets it (Publisher::Set) and adds a PublisherHook to the frame loop.
#pragma once

namespace snake {

void InstallPublisher();

}  // namespace snake
