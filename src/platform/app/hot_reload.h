// Hot reload while the game runs in a window: the content folder is looked at twice a second, and
// when a file under it has been saved the scene is tried first in a scene of its own (the scene
// file loaded, and each changed template placed in it) so that a broken file never reaches play.
// A good edit reloads the running scene through its reload path (the store and the process-wide
// state stay as they are, so the same level comes back in place); a broken one leaves the old
// scene playing and shows the loader's "file: place: problem" on screen until the file is saved
// again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/loop.h"

namespace snake {

// The files under a folder and when each was last written.
class FileTimes {
 public:
  explicit FileTimes(std::string root);
  // The files (relative to the root) written, added or removed since the last call (or since
  // construction).
  std::vector<std::string> Changed();

 private:
  std::map<std::string, std::filesystem::file_time_type> Scan() const;
  std::string root_;
  std::map<std::string, std::filesystem::file_time_type> times_;
};

class HotReloadHook : public FrameHook {
 public:
  static constexpr int kPollFrames = 30;  // twice a second at 60 frames a second
  // Empty when the last try loaded; the loader's message otherwise.
  static constexpr const char* kErrorObject = "ContentError";

  explicit HotReloadHook(std::string contentRoot);
  void EndFrame(Scene& scene) override;
  void SceneLoaded(Scene& scene) override;
  // Looks at the files now (tests; the frame loop does it every kPollFrames frames).
  void Poll(Scene& scene);
  const std::string& LastError() const { return error_; }
  int Reloads() const { return reloads_; }

 private:
  // The scene file and the changed templates built in a scene of their own; the error, or "".
  std::string Try(const std::vector<std::string>& changed);
  void ShowError(Scene& scene);

  FileTimes files_;
  int64_t frames_ = 0;
  std::string error_;
  bool reloading_ = false;
  int reloads_ = 0;
};

}  // namespace snake
