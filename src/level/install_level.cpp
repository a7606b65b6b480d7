/*
 * Makes the level's building blocks known by name to the rest of the program: first the component
 * types, one registration each, then the mesh shapes through RegisterLevelMeshes.
 */
#include "level/install_level.h"

#include "level/beep_blocks_beeper.h"
#include "level/check_point.h"
#include "level/crumbling_block_crumbler.h"
#include "level/end_bonus.h"
#include "level/end_level_obstacle.h"
#include "level/end_level_obstacle_set.h"
#include "level/fan.h"
#include "level/float.h"
#include "level/in_out.h"
#include "level/level_meshes.h"
#include "level/obstacle.h"
#include "level/rotate.h"
#include "level/sliced_tail.h"
#include "level/slicer.h"
#include "platform/content/fields.h"

namespace snake {

void InstallLevel() {
  // A new level component needs its header included above and a line in this list.
  ComponentRegistry::Register<Slicer>();
  ComponentRegistry::Register<SlicedTail>();
  ComponentRegistry::Register<EndBonus>();
  ComponentRegistry::Register<EndLevelObstacle>();
  ComponentRegistry::Register<EndLevelObstacleSet>();
  ComponentRegistry::Register<CheckPoint>();
  ComponentRegistry::Register<Obstacle>();
  ComponentRegistry::Register<Fan>();
  ComponentRegistry::Register<Float>();
  ComponentRegistry::Register<InOut>();
  ComponentRegistry::Register<Rotate>();
  ComponentRegistry::Register<BeepBlocksBeeper>();
  ComponentRegistry::Register<CrumblingBlockCrumbler>();
  // Shapes go to a registry of their own, so a new mesh is added in RegisterLevelMeshes, not here.
  RegisterLevelMeshes();
}

}  // namespace snake
