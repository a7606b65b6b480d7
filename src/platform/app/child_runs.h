// Runs this program again in child processes, a few at a time: the long tools (a level check or
// an automatic player over every level) play one level per process, so that they use every core
// while the game itself stays single-threaded. Each child's standard output and error are
// collected whole; the caller hears of each child as it ends, in the order they end.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace snake {

struct ChildRun {
  int status = -1;  // the exit status; 128 + the signal when killed by one
  std::string out;
  std::string err;
};

// Cores to use when the caller does not say: every core the machine offers.
int DefaultParallelRuns();

// Runs this program (RunningExecutable(), content_folder.h) with `args` for each entry of `runs`, at most `parallel` at a time, and calls
// `ended(index, run)` as each ends. Throws std::runtime_error when a child cannot be started.
void RunChildren(const std::vector<std::vector<std::string>>& runs, int parallel,
                 const std::function<void(size_t index, const ChildRun& run)>& ended);

}  // namespace snake
