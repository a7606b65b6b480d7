// A component that writes every hook it receives into a shared journal, so tests can assert the
// order in which the scene calls them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace snake::testing {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
  SNAKE_COMPONENT(Recorder)
 public:
  std::string tag = "r";
  std::function<void(Recorder&)> onFrame;
  std::function<void(Recorder&)> onStart;
  std::function<void(Recorder&)> onCreate;

  void OnCreate() override { Note("create"); if (onCreate) onCreate(*this); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); if (onStart) onStart(*this); }
  void OnPhysicsStep() override { Note("step"); }
  void OnFrame() override { Note("frame"); if (onFrame) onFrame(*this); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) { Journal().push_back(tag + ":" + hook); }
};

}  // namespace snake::testing
