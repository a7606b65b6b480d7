// The tube rebuild for a 200-segment snake, and a software-rendered 720 x 1280 frame of a course
// of 300 boxes with that tube, with draw calls and triangles counted.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/spline/install.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"
#include "platform/spline/tube_mesh.h"

namespace snake {
namespace {

// A wavy body of `segments` + 2 points, 0.2 apart, as the snake lays its points.
std::vector<SplinePoint> BodyPoints(int segments, float phase) {
  std::vector<SplinePoint> points;
  for (int i = 0; i < segments + 2; ++i) {
    float x = -0.2f * static_cast<float>(i);
    SplinePoint p({x, 0.3f * std::sin(x * 2 + phase), 0});
    p.normal = {0, 0, 1};
    points.push_back(p);
  }
  return points;
}

// As the body tube is rebuilt every frame: the same mesher and mesh, every point moved each time
// (two poses of the body in turn), in the shape of the scene's body tube (12 sides, 4 rings a
// segment).
void BM_TubeRebuild200(benchmark::State& state) {
  const std::vector<SplinePoint> poses[2] = {BodyPoints(200, 0), BodyPoints(200, 0.05f)};
  MeshData mesh;
  TubeMesher mesher;
  TubeShape shape;
  shape.sides = 12;
  shape.ringsPerSegment = 4;
  size_t pose = 0;
  for (auto _ : state) {
    pose ^= 1;
    mesher.Build(poses[pose], shape, mesh);
    benchmark::DoNotOptimize(mesh.positions.data());
  }
  state.counters["vertices"] = mesh.VertexCount();
}
BENCHMARK(BM_TubeRebuild200)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrame300BoxesAndTube(benchmark::State& state) {
  InstallSpline();
  auto window = Window::Open({720, 1280, /*headless=*/true});
  Scene scene;
  SceneObject& cam = scene.CreateObject("Main Camera");
  cam.GetTransform().SetPosition({10, 3, -12});
  cam.GetTransform().SetEulerAngles({10, 0, 0});
  cam.Attach<Camera>();
  bool merge = state.range(0) != 0;
  for (int i = 0; i < 300; ++i) {
    SceneObject& box = scene.CreateObject("Block");
    box.GetTransform().SetPosition({static_cast<float>(i % 60) * 0.6f - 8, static_cast<float>(i / 60) * -0.6f, 1});
    auto* r = new MeshRenderer();
    r->isStatic = merge;
    box.AddComponent(std::unique_ptr<Component>(r), true);
  }
  SceneObject& tube = scene.CreateObject("Tube");
  Spline& spline = tube.Attach<Spline>();
  tube.Attach<TubeGenerator>();
  tube.GetTransform().SetPosition({14, 1.5f, 0});
  float phase = 0;
  auto* system = scene.GetSystem<RenderSystem>();
  for (auto _ : state) {
    phase += 0.05f;
    spline.SetPoints(BodyPoints(200, phase));
    system->Render();
    window->ReadPixels();  // waits for the software renderer to finish the frame
  }
  state.counters["drawCalls"] = RenderSystem::LastStats().drawCalls;
  state.counters["triangles"] = RenderSystem::LastStats().triangles;
}
BENCHMARK(BM_SoftwareFrame300BoxesAndTube)->Arg(0)->Arg(1)->ArgName("merged")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace snake

BENCHMARK_MAIN();
