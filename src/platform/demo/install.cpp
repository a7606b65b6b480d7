/*
 * Adds the four demo component types to the component registry, so that content using them can be
 * loaded afterwards.
 */
#include "platform/demo/install.h"

#include "platform/demo/demo_components.h"
#include "platform/demo/publisher_demo.h"

namespace snake {

void InstallDemo() {
  ComponentRegistry::Register<DemoSpinner>();
  ComponentRegistry::Register<DemoSpawner>();
  ComponentRegistry::Register<DemoReloader>();
  ComponentRegistry::Register<PublisherDemo>();
}

}  // namespace snake
