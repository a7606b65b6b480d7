// The game's full headless frame with a snake of 6, 50, 200, 400 and 800 segments crawling along
// the first level, against the bare physics chain of the same length (the floor: a head and N
// capsules jointed on a ground box among 300 static boxes), in the same run so that their ratio
// can be read. Also a scene reload to its first frame.
//
// The snake is timed alive and whole on solid course: the course is lengthened behind the level's
// start so that the longest body lies on ground, the whole snake is carried back along the course
// before its head nears the level's end, and a run whose snake dies, loses a segment or hangs a
// segment below the course fails with a message saying so. `--no_course_behind` leaves the level
// as it is, so that the long snakes' tails fall off its back: a run that shows the failure.
//
// Heap allocations per steady frame are counted through operator new and through the physics
// library's allocator hook (both expected to be zero).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "alloc_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "flow/level_controller.h"
#include "flow/progress_limits.h"
#include "food/food.h"
#include "level/slicer.h"
#include "physics/bare_chain.h"
#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/loop.h"
#include "platform/input/input.h"
#include "platform/input/script_input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/render/window_hook.h"
#include "platform/store/store.h"
#include "platform/store/temporary_store.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller_vertical.h"
#include "support/game_world.h"

namespace snake {
namespace {

bool gCourseBehind = true;

// Frames before timing: the body settles on the ground and the physics library's buffers and
// pools reach their size. At least kWarmUpFrames, then on until kQuietFrames in a row have
// allocated nothing through either door (at most kLongestWarmUp: then it is timed as it is, and
// its allocations show).
constexpr int kWarmUpFrames = 600;
constexpr int kQuietFrames = 600;
constexpr int kLongestWarmUp = 6000;
// --warm_up_frames=N shortens the warm-up, for quick back-to-back comparisons of two builds on a
// busy machine (their allocations may then show).
int gWarmUpFrames = kWarmUpFrames;
// The course behind the level's start (x = -10): long enough for an 800-segment body (160 units)
// with the head anywhere between KeepOnCourse's two marks.
constexpr float kCourseBehind = 200;
// The snake is carried back by kCarry whenever its head passes kFarthest, short of level 1's end.
constexpr float kFarthest = 40;
constexpr float kCarry = 30;
// Below this height a body part has left the course (the head dies there).
constexpr float kBelowCourse = -1;

void CountAllocations(benchmark::State& state, bench::AllocationCounts before) {
  const bench::AllocationsPerIteration per = bench::StopCounting(before, double(state.iterations()));
  state.counters["allocs_per_frame"] = per.heap;
  state.counters["physics_allocs_per_frame"] = per.physics;
  state.counters["physics_requests_per_frame"] = per.physicsRequests;
}

void BareChainStep(benchmark::State& state) { bench::TimeChainSteps(state); }

// Flat ground from x = -10 - kCourseBehind to the level's first piece, as the level's own pieces.
void LayCourseBehind() {
  SceneObject& piece = Spawn(Content::Template("course/straight"), {-10 - kCourseBehind, 0, 0}, Quaternion::Identity());
  piece.GetTransform().SetLocalScale({kCourseBehind / 10, 1, 1});
}

// Carries the whole snake back along the course so that it crawls on the first level for ever.
void KeepOnCourse(SnakeControllerVertical& scv) {
  if (scv.GetTransform().Position().x < kFarthest) return;
  const Vector3 back{-kCarry, 0, 0};
  scv.GetTransform().Translate(back, Space::World);
  scv.trg += back;
  scv.prevPos += back;
  for (auto& e : scv.elements)
    if (SegmentVertical* s = e.Get()) s->GetTransform().Translate(back, Space::World);
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Why the snake is no longer the one being measured, or nullptr while it is alive and whole.
const char* WhatWentWrong(const SnakeControllerVertical* scv, int segments) {
  if (!scv) return "the snake is gone";
  if (scv->isDead) return "the snake died";
  if (scv->segments != segments || static_cast<int>(scv->elements.size()) != segments)
    return "the snake lost segments";
  if (scv->GetTransform().Position().y < kBelowCourse) return "the snake's head fell off the course";
  for (const auto& e : scv->elements) {
    const SegmentVertical* s = e.Get();
    if (!s) return "the snake lost segments";
    if (s->GetTransform().Position().y < kBelowCourse) return "a segment of the snake fell off the course";
  }
  return nullptr;
}

// The snake is measured at the length asked for: the level's fruits and blades are taken away, so
// it neither grows, nor runs eating routines, nor loses its tail to a blade it rears into.
void RemoveFruitsAndBlades(Scene& scene) {
  for (Component* c : scene.AllComponents()) {
    if (!c->IsAlive()) continue;
    if (dynamic_cast<Food*>(c) || dynamic_cast<Slicer*>(c)) scene.Destroy(c->Object());
  }
}

SnakeControllerVertical* TheSnake() {
  LevelController* lc = Singleton<LevelController>::Instance();
  return lc ? lc->SCV.Get() : nullptr;
}

// The game at level 1 with a snake of `segments` crawling right for as long as it is asked to,
// drawn or not.
class CrawlingGame {
 public:
  CrawlingGame(int segments, bool drawn)
      : segments_(segments), areas_(testing::InstallGameWorld()), loop_(testing::LoadGameScene) {
    testing::SaveProgressAt(1, std::min(segments, progress::kMaxStartSegments));
    loop_.SetRenderEnabled(drawn);
    testing::AddAreaHooks(loop_, areas_);
    loop_.Start();
    if (gCourseBehind) LayCourseBehind();
    loop_.RunFrame(1.0f / 60.0f);
    RemoveFruitsAndBlades(loop_.CurrentScene());
    // The store keeps no start length past the game's cap: a longer snake is the capped one that
    // has eaten the rest, grown at its tail as a fruit grows it.
    if (SnakeControllerVertical* scv = TheSnake(); scv && segments > scv->segments)
      scv->AddSegment(segments - scv->segments, 0);
    ScriptInput::Joystick(1, 0);
  }

  void AddHook(FrameHook* hook) { loop_.AddHook(hook); }

  // One frame as the game runs it; then why the snake is no longer the one measured, if it is not.
  const char* Frame() {
    if (SnakeControllerVertical* scv = TheSnake()) KeepOnCourse(*scv);
    loop_.RunFrame(1.0f / 60.0f);
    return WhatWentWrong(TheSnake(), segments_);
  }

  // Warms up with `frame` (which runs Frame), until quiet if asked, calls `start`, then times
  // `frame` as the benchmark's loop; false, with the error reported, when the snake stopped being
  // the one measured.
  template <typename TimedFrame, typename Start>
  bool Time(benchmark::State& state, bool untilQuiet, TimedFrame frame, Start start) {
    int warmUp = 0, quiet = 0;
    bench::AllocationCounts last = bench::Allocations();
    while (warmUp < gWarmUpFrames || (untilQuiet && quiet < kQuietFrames && warmUp < kLongestWarmUp)) {
      ++warmUp;
      if (const char* wrong = frame()) {
        state.SkipWithError((std::string(wrong) + " while warming up, frame " + std::to_string(warmUp)).c_str());
        return false;
      }
      const bench::AllocationCounts now = bench::Allocations();
      quiet = now.heap == last.heap && now.physics == last.physics ? quiet + 1 : 0;
      last = now;
    }
    state.counters["warm_up_frames"] = warmUp;
    start();
    const bench::AllocationCounts before = bench::StartCounting();
    long timed = 0;
    for (auto _ : state) {
      ++timed;
      if (const char* wrong = frame()) {
        bench::StopCounting(before, 1);
        state.SkipWithError((std::string(wrong) + " after " + std::to_string(warmUp + timed) + " frames").c_str());
        return false;
      }
    }
    CountAllocations(state, before);
    state.counters["segments"] = segments_;
    return true;
  }

 private:
  int segments_;
  AreaServices areas_;
  TemporaryStore store_;
  FrameLoop loop_;
};

void GameFrame(benchmark::State& state) {
  CrawlingGame game(static_cast<int>(state.range(0)), /*drawn=*/false);
  game.Time(state, /*untilQuiet=*/true, [&] { return game.Frame(); }, [] {});
}

// The same frame drawn as a player sees it: 720 x 1280 on the software renderer (an offscreen
// context on Mesa) with the scene at a render scale of state.range(1) percent. The window's hook
// hands each picture to the renderer and waits for it just before the next one is drawn, as the
// game's window does, so the time is that of one frame at the rate the game keeps up. Also counts
// the fragments that pass the depth test in one frame, per pixel of the picture: the overdraw.
void DrawnGameFrame(benchmark::State& state) {
  constexpr int kWidth = 720, kHeight = 1280;
  std::unique_ptr<Window> window = Window::Open({kWidth, kHeight, /*headless=*/true});
  WindowHook shown(*window);
  CrawlingGame game(static_cast<int>(state.range(0)), /*drawn=*/true);
  game.AddHook(&shown);
  RenderScale::Set(static_cast<float>(state.range(1)) / 100);
  double cpuStart = 0;
  auto drawn = [&] { return game.Frame(); };
  // The warm-up's 600 frames are enough for the interface's text cache and lists to reach their
  // size; allocations are counted here as in GameFrame (not waiting for quiet keeps it short).
  if (!game.Time(state, /*untilQuiet=*/false, drawn, [&] { cpuStart = ProcessCpuSeconds(); })) return;
  // The time of every thread, the renderer's included: with the two cores to itself, a frame
  // takes about half of it. Steadier than the clock on a busy machine.
  state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpuStart) * 1000 / double(state.iterations());
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_SAMPLES_PASSED, query);
  game.Frame();
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint samples = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
  glDeleteQueries(1, &query);
  state.counters["overdraw"] = double(samples) / double(kWidth * kHeight);
  state.counters["draw_calls"] = RenderSystem::LastStats().drawCalls;
  state.counters["triangles"] = RenderSystem::LastStats().triangles;
  RenderScale::Reset();
}

// A scene reload to its first frame: everything destroyed, content/scene.json loaded again, the
// level template placed and the snake built (the design's budget is 20 ms).
void SceneReload(benchmark::State& state) {
  testing::InstallGameWorld();
  TemporaryStore store;
  testing::SaveProgressAt(5, 20);
  FrameLoop loop(testing::LoadGameScene);
  loop.SetRenderEnabled(false);
  loop.Start();
  loop.RunFrame(1.0f / 60.0f);
  for (auto _ : state) {
    loop.CurrentScene().RequestReload();
    loop.RunFrame(1.0f / 60.0f);  // the reload happens at the end of this frame
    loop.RunFrame(1.0f / 60.0f);  // the new scene's first frame: start-up, level and snake
  }
}

// The sizes measured, and the frames timed at each: about half a second of each on this machine.
// Fixed counts, so that each benchmark warms up once instead of once per trial run.
struct Size {
  int segments;
  int frames;
};
constexpr Size kSizes[] = {{6, 4000}, {50, 1500}, {200, 600}, {400, 300}, {800, 150}};

void Register() {
  benchmark::RegisterBenchmark("SceneReload", SceneReload)->Unit(benchmark::kMillisecond);
  for (Size size : kSizes)
    benchmark::RegisterBenchmark("BareChainStep", BareChainStep)
        ->Arg(size.segments)
        ->Iterations(size.frames)
        ->Unit(benchmark::kMicrosecond);
  for (Size size : kSizes)
    benchmark::RegisterBenchmark("GameFrame", GameFrame)
        ->Arg(size.segments)
        ->Iterations(size.frames)
        ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("DrawnGameFrame", DrawnGameFrame)
      ->Args({200, 100})
      ->Args({200, 75})
      ->Args({200, 50})
      ->ArgNames({"segments", "scale"})
      ->Iterations(200)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

}  // namespace
}  // namespace snake

int main(int argc, char** argv) {
  snake::bench::CountPhysicsAllocations();
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no_course_behind") == 0) snake::gCourseBehind = false;
    else if (std::strncmp(argv[i], "--warm_up_frames=", 17) == 0)
      snake::gWarmUpFrames = std::max(1, std::atoi(argv[i] + 17));
    else argv[kept++] = argv[i];
  }
  argc = kept;
  snake::Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
