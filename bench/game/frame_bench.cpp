// The game's full headless frame with a snake of 6, 50 and 200 segments crawling along the first
// level, against the bare physics chain of the same length (the floor: a head and N capsules
// jointed on a ground box among 300 static boxes), in the same run so that their ratio can be read.
// Also counts heap allocations per frame once warmed up (none expected in a steady frame).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include <cmath>

#include "flow/level_controller.h"
#include "food/food.h"
#include "physics/bare_chain.h"
#include "platform/core/clock.h"
#include "platform/core/loop.h"
#include "platform/input/input.h"
#include "platform/input/script_input.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/store.h"
#include "platform/store/temporary_store.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller_vertical.h"
#include "support/game_world.h"


namespace snake {
namespace {

void BareChainStep(benchmark::State& state) {
  bench::BareChain chain(static_cast<int>(state.range(0)));
  for (int i = 0; i < 200; ++i) chain.Step();
  for (auto _ : state) chain.Step();
}

// Carries the whole snake back along the course so that it crawls on the first level for ever.
void KeepOnCourse(SnakeControllerVertical& scv) {
  if (scv.GetTransform().Position().x < 40) return;
  const Vector3 back{-30, 0, 0};
  scv.GetTransform().Translate(back, Space::World);
  scv.trg += back;
  scv.prevPos += back;
  for (auto& e : scv.elements)
    if (SegmentVertical* s = e.Get()) s->GetTransform().Translate(back, Space::World);
}

// The snake is measured at the length asked for: the level's fruits are taken away, so it
// neither grows nor runs eating routines while it is timed.
void RemoveFruits(Scene& scene) {
  for (Component* c : scene.AllComponents())
    if (auto* food = dynamic_cast<Food*>(c); food && food->IsAlive()) scene.Destroy(food->Object());
}

void GameFrame(benchmark::State& state) {
  AreaServices areas = testing::InstallGameWorld();
  TemporaryStore store;
  testing::SaveProgressAt(1, static_cast<int>(state.range(0)));
  FrameLoop loop(testing::LoadGameScene);
  loop.SetRenderEnabled(false);
  testing::AddAreaHooks(loop, areas);
  loop.Start();
  loop.RunFrame(1.0f / 60.0f);
  RemoveFruits(loop.CurrentScene());
  ScriptInput::Joystick(1, 0);
  auto frame = [&] {
    if (auto* lc = Singleton<LevelController>::Instance())
      if (auto* scv = lc->SCV.Get()) KeepOnCourse(*scv);
    loop.RunFrame(1.0f / 60.0f);
  };
  for (int i = 0; i < 240; ++i) frame();
  const long before = bench::allocations.load();
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / double(state.iterations());
  auto* scv = Singleton<LevelController>::Instance()->SCV.Get();
  state.counters["segments"] = scv ? scv->segments : 0;
  state.counters["dead"] = scv && scv->isDead ? 1 : 0;
}

// A scene reload to its first frame: everything destroyed, content/scene.json loaded again, the
// level template placed and the snake built (the design's budget is 150 ms).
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

BENCHMARK(SceneReload)->Unit(benchmark::kMillisecond);
BENCHMARK(BareChainStep)->Arg(6)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameFrame)->Arg(6)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snake

BENCHMARK_MAIN();
