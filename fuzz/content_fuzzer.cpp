// The content loader over any text. The input is written twice into a content folder whose other
// templates are the shipped ones: as the scene file, and as a template that is then spawned into a
// scene. Loading either builds the objects or stops with a ContentError ("file: json path:
// problem"); nothing else may happen.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "flow/install_game.h"
#include "platform/app/area_wiring.h"
#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {

// A content folder of our own: the shipped templates beside a fuzz folder for the input.
fs::path MakeRoot() {
  std::string pattern = (fs::temp_directory_path() / "snake-content-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  fs::path root = pattern;
  const fs::path shipped = fs::path(SNAKE_SOURCE_DIR) / "content";
  fs::create_directories(root / "templates" / "fuzz");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "templates" && entry.path().filename() != "scene.json")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "templates"))
    fs::create_directory_symlink(entry.path(), root / "templates" / entry.path().filename());
  return root;
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

// Every area installed as the headless program installs it, then the game's components.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  snake::AppOptions options;
  options.headless = true;
  static snake::AreaServices areas = snake::InstallAreas(options, "");
  snake::InstallGame();
  snake::Log::SetEchoErrors(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = MakeRoot();
  snake::Content::SetRoot(root.string());
  snake::Content::ClearCache();
  Write(root / "scene.json", data, size);
  Write(root / "templates" / "fuzz" / "input.json", data, size);
  snake::Clock::Reset();
  try {
    auto scene = std::make_unique<snake::Scene>();
    snake::Content::LoadScene(*scene);
  } catch (const snake::ContentError&) {
  }
  try {
    auto scene = std::make_unique<snake::Scene>();
    snake::Spawn(snake::Content::Template("fuzz/input"));
  } catch (const snake::ContentError&) {
  }
  snake::Log::Clear();
  return 0;
}
