// The game's full headless frame with a snake of 6, 50 and 200 segments crawling along the first
// level, against the bare physics chain of the same length (the floor: a head and N capsules
// jointed on a ground box among 300 static boxes), in the same run so that their ratio can be read.
// Also counts heap allocations per frame once warmed up (none expected in a steady frame).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include <cmath>

#include "flow/install_game.h"
#include "flow/level_controller.h"
#include "physics_builders.h"
#include "platform/audio/install.h"
#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/loop.h"
#include "platform/input/input.h"
#include "platform/input/install.h"
#include "platform/physics/install.h"
#include "platform/physics/rigid_body.h"
#include "platform/publisher/install.h"
#include "platform/publisher/publisher_hook.h"
#include "platform/render/install.h"
#include "platform/spline/install.h"
#include "platform/store/store.h"
#include "platform/store/temporary_store.h"
#include "platform/ui/install.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller_vertical.h"


namespace snake {
namespace {

void BareChainStep(benchmark::State& state) {
  InstallPhysics();
  const int n = static_cast<int>(state.range(0));
  auto scene = std::make_unique<Scene>();
  testing::MakeGround(*scene);
  testing::MakeStaticBoxes(*scene, 300);
  testing::Chain chain = testing::MakeChain(*scene, n, {0, 0.15f, 0}, /*headKinematic=*/false);
  const float push = 1.1f * 1.5f * 0.5f * (7.0f * (n - 1) / (n + 1) + 1) * 9.81f * std::pow(0.995f, float(n));
  auto oneStep = [&] {
    if (chain.head->Position().x > 100) {
      for (RigidBody* b : chain.segments) b->GetTransform().Translate({-100, 0, 0}, Space::World);
      chain.head->GetTransform().Translate({-100, 0, 0}, Space::World);
    }
    chain.head->AddForce({push, 0, 0});
    scene->RunPendingStarts();
    scene->PhysicsStep();
  };
  for (int i = 0; i < 200; ++i) oneStep();
  for (auto _ : state) oneStep();
}

class InputHook : public FrameHook {
 public:
  void PollInput() override { Input::BeginFrame(); }
};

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

void GameFrame(benchmark::State& state) {
  InstallPhysics();
  InstallRender();
  InstallSpline();
  InstallUi();
  InstallAudio();
  InstallInput(720, 1280);
  InstallPublisher();
  InstallGame();
  Content::SetRoot(std::string(SNAKE_SOURCE_DIR) + "/content");
  LevelController::ResetStatics();
  Clock::Reset();
  TemporaryStore store;
  Store::SetInt("Level", 1);
  Store::SetInt("curLevel", 1);
  Store::SetInt("StartSegments", static_cast<int>(state.range(0)));
  Store::Save();
  InputHook input;
  PublisherHook publisher;
  FrameLoop loop([] {
    auto s = std::make_unique<Scene>();
    Content::LoadScene(*s);
    return s;
  });
  loop.SetRenderEnabled(false);
  loop.AddHook(&input);
  loop.AddHook(&publisher);
  loop.Start();
  Input::ScriptJoystick(1, 0);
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
  InstallPhysics();
  InstallRender();
  InstallSpline();
  InstallUi();
  InstallAudio();
  InstallInput(720, 1280);
  InstallPublisher();
  InstallGame();
  Content::SetRoot(std::string(SNAKE_SOURCE_DIR) + "/content");
  LevelController::ResetStatics();
  Clock::Reset();
  TemporaryStore store;
  Store::SetInt("Level", 5);
  Store::SetInt("curLevel", 5);
  Store::SetInt("StartSegments", 20);
  Store::Save();
  FrameLoop loop([] {
    auto s = std::make_unique<Scene>();
    Content::LoadScene(*s);
    return s;
  });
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
