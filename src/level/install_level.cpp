#include "level/install_level.h"

#include "level/check_point.h"
#include "level/end_bonus.h"
#include "level/end_level_obstacle.h"
#include "level/end_level_obstacle_set.h"
#include "level/level_meshes.h"
#include "level/sliced_tail.h"
#include "level/slicer.h"
#include "platform/content/fields.h"

namespace snake {

void InstallLevel() {
  ComponentRegistry::Register<Slicer>();
  ComponentRegistry::Register<SlicedTail>();
  ComponentRegistry::Register<EndBonus>();
  ComponentRegistry::Register<EndLevelObstacle>();
  ComponentRegistry::Register<EndLevelObstacleSet>();
  ComponentRegistry::Register<CheckPoint>();
  RegisterLevelMeshes();
}

}  // namespace snake
