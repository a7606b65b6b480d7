#include "level/install_level.h"

#include "level/sliced_tail.h"
#include "level/slicer.h"
#include "platform/content/fields.h"

namespace snake {

void InstallLevel() {
  ComponentRegistry::Register<Slicer>();
  ComponentRegistry::Register<SlicedTail>();
}

}  // namespace snake
