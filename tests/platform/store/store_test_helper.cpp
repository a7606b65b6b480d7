// Runs store operations given on the command line, then ends normally (returning from main) or
// dies on request, so that tests can check what a later process finds in the file.
//   store_test_helper PATH [int KEY V] [float KEY V] [save] [get KEY] [die] ...
// `get` prints "int V", "float V" or "absent"; `die` kills the process on the spot (SIGKILL).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/store.h"

int main(int argc, char** argv) {
  using snake::Store;
  if (argc < 2) {
    std::fprintf(stderr, "usage: store_test_helper PATH ops...\n");
    return 2;
  }
  try {
    Store::Open(argv[1]);
  } catch (const snake::StoreError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 3;
  }
  for (int i = 2; i < argc; ++i) {
    std::string op = argv[i];
    if (op == "int" && i + 2 < argc) {
      Store::SetInt(argv[i + 1], std::atoi(argv[i + 2]));
      i += 2;
    } else if (op == "float" && i + 2 < argc) {
      Store::SetFloat(argv[i + 1], std::strtof(argv[i + 2], nullptr));
      i += 2;
    } else if (op == "save") {
      Store::Save();
    } else if (op == "get" && i + 1 < argc) {
      auto v = Store::Get(argv[++i]);
      if (!v) std::printf("absent\n");
      else if (auto* n = std::get_if<int32_t>(&*v)) std::printf("int %d\n", *n);
      else std::printf("float %.9g\n", static_cast<double>(std::get<float>(*v)));
      std::fflush(stdout);
    } else if (op == "die") {
      std::fflush(stdout);
      std::raise(SIGKILL);
    } else {
      std::fprintf(stderr, "store_test_helper: unknown operation %s\n", op.c_str());
      return 2;
    }
  }
  return 0;  // a normal end: the store saves what is pending
}
