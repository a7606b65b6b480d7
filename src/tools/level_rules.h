// The rules a level must meet before it is played, checked on the level as the game placed it
// (through the normal loader, with its fruit and hazard layers, the snake built at its spawn):
//   - the level file has its fruit and hazard layers and its CourseEnd;
//   - the snake's spawn stands above the ground, and no part of the snake starts inside a solid;
//   - the course-end gate stands on the course at CourseEnd; a flat level's row of bonus zones
//     lies on ground, its last zone holds the final finish, and no zone holds more numbered
//     blocks than a new game's start length can number (the start length + 1);
//   - checkpoints stand on the course (0.55 above it), between the spawn and CourseEnd, in the
//     order the snake meets them;
//   - no fruit and no body of the hazards that physics moves starts inside another solid.
// Each problem reads "file: place: problem", the place an object's path in the scene (or a JSON
// path in the file).
#pragma once

#include <string>
#include <vector>

#include "platform/core/loop.h"

namespace snake {

class SceneObject;

class LevelRules : public FrameHook {
 public:
  // `levelFile`: the level template's file relative to `contentDir` ("templates/levels/x/01.json").
  LevelRules(std::string contentDir, std::string levelFile);
  void EndFrame(Scene& scene) override;
  const std::vector<std::string>& Problems() const { return problems_; }
  bool Checked() const { return checked_; }

 private:
  void Problem(const std::string& place, const std::string& problem);
  void CheckFile();
  void CheckSpawn(Scene& scene, SceneObject& level);
  void CheckGate(SceneObject& level, int kind);
  void CheckZones(SceneObject& level);
  void CheckCheckpoints(SceneObject& level, int kind);
  void CheckOverlaps(SceneObject& level);

  std::string contentDir_, levelFile_;
  std::vector<std::string> problems_;
  bool checked_ = false;
  float spawnS_ = 0, endS_ = 0;
};

}  // namespace snake
