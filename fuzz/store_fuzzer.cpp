// The store's reader over any file: the input is written as settings.db and opened as the game
// opens it. A file that is no store is kept aside and a fresh one made; a store whose values are
// not 32-bit integers or floats has them read as absent; either way the store then saves.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (snake::Log::SetEchoErrors(false), true);
  (void)quiet;
  std::string pattern = (fs::temp_directory_path() / "snake-store-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 0;
  const fs::path store = fs::path(pattern) / "settings.db";
  {
    std::ofstream out(store, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    snake::Store::Open(store.string());
    for (const auto& entry : snake::Store::Entries()) (void)entry;
    snake::Store::SetInt("Gold", 1);
    snake::Store::Save();
    if (snake::Store::PendingWrites() != 0) __builtin_trap();  // a fresh or valid store must save
  } catch (const snake::StoreError&) {
  }
  snake::Store::Close();
  snake::Log::Clear();
  std::error_code ec;
  fs::remove_all(pattern, ec);
  return 0;
}
