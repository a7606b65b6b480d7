/*
 * Runs this executable again in child processes and gathers what they print. RunChildren keeps up
 * to the given number going: Start spawns a child with two pipes, poll tells which pipes are
 * ready, Drain reads them, and once both have ended Wait fetches the status and the callback gets
 * the result. It all happens on the calling thread, so a slow callback holds up the reading of the
 * other children.
 */
#include "platform/app/child_runs.h"

#include "platform/app/content_folder.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace snake {
namespace {

struct Running {
  size_t index = 0;
  pid_t pid = -1;
  int outFd = -1, errFd = -1;
  ChildRun run;
};

void ClosePipe(int fds[2]) {
  for (int i = 0; i < 2; ++i)
    if (fds[i] >= 0) ::close(fds[i]);
}

Running Start(size_t index, const std::vector<std::string>& args) {
  // -1 marks an end not opened, so ClosePipe can clean up when only the first pipe could be made.
  int out[2] = {-1, -1}, err[2] = {-1, -1};
  if (::pipe(out) != 0 || ::pipe(err) != 0) {
    ClosePipe(out);
    ClosePipe(err);
    throw std::runtime_error(std::string("cannot open a pipe to a child run: ") + std::strerror(errno));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out the actions in the order added: the write ends are copied onto stdout
  // and stderr before the originals are closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);

  std::string program = RunningExecutable().string();
  if (program.empty()) program = "/proc/self/exe";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Running r;
  r.index = index;
  int rc = ::posix_spawn(&r.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  // Next the parent gives up its write ends, whether or not the spawn worked: while it held one,
  // read would never report the end of the pipe.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  // posix_spawn returns the error number itself, so rc and not errno goes into the message.
  if (rc != 0) {
    ::close(out[0]);
    ::close(err[0]);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
  }
  r.outFd = out[0];
  r.errFd = err[0];
  return r;
}

// Reads what is there; closes the pipe at its end.
void Drain(int& fd, std::string& into) {
  char buffer[65536];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<size_t>(n));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    ::close(fd);
    fd = -1;
  }
}

int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child killed by signal 9 gives 128 + 9 = 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

// hardware_concurrency may return 0 when the count is unknown.
int DefaultParallelRuns() { return std::max(1u, std::thread::hardware_concurrency()); }

void RunChildren(const std::vector<std::vector<std::string>>& runs, int parallel,
                 const std::function<void(size_t index, const ChildRun& run)>& ended) {
  parallel = std::max(1, parallel);
  std::vector<Running> running;
  size_t next = 0;
  while (next < runs.size() || !running.empty()) {
    while (next < runs.size() && static_cast<int>(running.size()) < parallel) {
      running.push_back(Start(next, runs[next]));
      ++next;
    }
    std::vector<pollfd> fds;
    for (const Running& r : running) {
      if (r.outFd >= 0) fds.push_back({r.outFd, POLLIN, 0});
      if (r.errFd >= 0) fds.push_back({r.errFd, POLLIN, 0});
    }
    if (!fds.empty() && ::poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR)
      throw std::runtime_error(std::string("waiting for child runs: ") + std::strerror(errno));
    for (const pollfd& p : fds) {
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      for (Running& r : running) {
        if (r.outFd == p.fd) Drain(r.outFd, r.run.out);
        else if (r.errFd == p.fd) Drain(r.errFd, r.run.err);
      }
    }
    for (auto it = running.begin(); it != running.end();) {
      if (it->outFd >= 0 || it->errFd >= 0) {
        ++it;
        continue;
      }
      // Waiting only after both pipes have ended lets the child finish writing; waiting earlier
      // could leave it stuck on a full pipe.
      it->run.status = Wait(it->pid);
      // Moved out before erase destroys the element, since the callback still needs the output.
      Running done = std::move(*it);
      it = running.erase(it);
      ended(done.index, done.run);
    }
  }
}

}  // namespace snake
