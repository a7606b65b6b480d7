/*
 * Registers the publisher demo component on the first call and lets repeated calls return without
 * doing anything.
 */
#include "platform/publisher/install.h"

#include "platform/content/fields.h"
#include "platform/publisher/publisher_demo.h"

namespace snake {

void InstallPublisher() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ComponentRegistry::Register<PublisherDemo>();
}

}  // namespace snake
