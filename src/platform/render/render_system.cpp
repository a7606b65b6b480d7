#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/fog_property_ids.h"
#include "platform/render/frustum.h"
#include "platform/render/gpu_renderer.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/particle_system.h"
#include "platform/render/property_block.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader_property.h"
#include "platform/render/shader_sources.h"

namespace snake {

namespace {

int gTargetWidth = 720;
int gTargetHeight = 1280;
RenderStats gLastStats;
bool gContextReady = false;

// Property ids of the per-instance values: the fog's, and the overlay's step.
struct InstanceIds : FogPropertyIds {
  int step = ShaderProperty::Id("_Step");
};

const InstanceIds& Ids() {
  static const InstanceIds ids;
  return ids;
}

float FloatOf(const Material& m, const PropertyBlock* b, int id) {
  if (b)
    if (const float* v = b->FindFloat(id)) return *v;
  return m.GetFloat(id);
}

Color ColorOf(const Material& m, const PropertyBlock* b, int id) {
  if (b)
    if (const Color* v = b->FindColor(id)) return *v;
  return m.GetColor(id);
}

void Put(float* at, Color c) {
  at[0] = c.r;
  at[1] = c.g;
  at[2] = c.b;
  at[3] = c.a;
}

void Put(float* at, float a, float b, float c, float d) {
  at[0] = a;
  at[1] = b;
  at[2] = c;
  at[3] = d;
}

InstanceData MakeInstance(const Matrix4& model, const Material& m, const PropertyBlock* b, Color tint) {
  const InstanceIds& id = Ids();
  InstanceData d;
  std::copy(model.m, model.m + 16, d.v);
  Color c = ColorOf(m, b, id.color);
  Put(d.v + 16, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
  Put(d.v + 20, ColorOf(m, b, id.fogColor));
  Put(d.v + 24, FloatOf(m, b, id.fogMin), FloatOf(m, b, id.fogMax), FloatOf(m, b, id.fogFalloff),
      FloatOf(m, b, id.fogSpace));
  Put(d.v + 28, ColorOf(m, b, id.fogEmissionColor));
  float flags = (FloatOf(m, b, id.standardFog) > 0.5f ? 1.0f : 0.0f) +
                (FloatOf(m, b, id.overrideFogColor) > 0.5f ? 2.0f : 0.0f) +
                (FloatOf(m, b, id.animation) > 0.5f ? 4.0f : 0.0f);
  Put(d.v + 32, FloatOf(m, b, id.fogEmissionPower), FloatOf(m, b, id.fogEmissionFalloff),
      FloatOf(m, b, id.emissionPower), flags);
  Put(d.v + 36, ColorOf(m, b, id.emissionColor));
  Put(d.v + 40, FloatOf(m, b, id.waveSpeedX), FloatOf(m, b, id.waveSpeedZ), FloatOf(m, b, id.waveAmpX),
      FloatOf(m, b, id.waveAmpZ));
  Put(d.v + 44, FloatOf(m, b, id.waveFreqX), FloatOf(m, b, id.waveFreqZ), 0, 0);
  return d;
}

// The fog the instance needs worked out (see MakeInstance): any when it has a height band or the
// standard fog; the band's glow when its glow has a power; its waves when they are on.
int FogOf(const InstanceData& d) {
  const int flags = static_cast<int>(d.v[35] + 0.5f);
  const bool band = d.v[25] > d.v[24];
  if (!band && !(flags & 1)) return 0;
  return shaders::kFog | (band && d.v[32] != 0 ? shaders::kFogGlow : 0) |
         (band && (flags & 4) ? shaders::kFogWaves : 0);
}

int FogOf(const std::vector<InstanceData>& instances, int first, int count) {
  int fog = 0;
  for (int i = first; i < first + count; ++i) fog |= FogOf(instances[static_cast<size_t>(i)]);
  return fog;
}

struct DrawItem {
  const MeshData* mesh;
  SubMesh range;  // the indices drawn: a sub-mesh, or the part of one on screen
  const Material* material;
  float depth;    // of the origin along the view, for sorting transparent items
  float centre;   // of the centre of the drawn bounds along the view, for ordering opaque ones
  InstanceData data;
  int order = 0;  // when it was gathered: ties in depth keep that order
};

bool SameBatch(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.range == b.range && a.material == b.material;
}

// One instanced draw: `count` instances from `firstInstance` of the frame's instance buffer.
struct Batch {
  const MeshData* mesh;
  SubMesh range;
  const Material* material;
  int firstInstance;
  int count;
  float centre;  // of its nearest instance's centre
};

// How far along the view the centre of `local` bounds lies once placed by `model`. Opaque batches
// are drawn in this order: by their nearest corner, a long piece of ground or a valley's merged
// chunk reaching towards the camera would come before the course and trees standing in front of
// most of it, and be shaded where they then cover it.
float CentreDepth(const Bounds& local, const Matrix4& model, Vector3 cameraPosition, Vector3 forward) {
  return Dot(model.TransformPoint(local.Center()) - cameraPosition, forward);
}

// Static meshes are merged per material and per cube of the world this wide, so that the merged
// pieces off screen can be left out as a whole.
constexpr float kChunkSize = 16;

struct ChunkKey {
  const Material* material;
  int x, y, z;
  bool operator<(const ChunkKey& o) const { return std::tie(material, x, y, z) < std::tie(o.material, o.x, o.y, o.z); }
};

ChunkKey ChunkOf(const Material* material, const Bounds& worldBox) {
  const Vector3 c = worldBox.Center();
  auto cell = [](float v) { return static_cast<int>(std::floor(v / kChunkSize)); };
  return {material, cell(c.x), cell(c.y), cell(c.z)};
}

}  // namespace

struct RenderSystem::Impl {
  Scene& scene;
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleSystem*> particles;
  std::vector<DrawItem> opaque, transparent;
  std::vector<Batch> opaqueBatches;
  std::vector<InstanceData> instances;
  // Static renderers merged per material and chunk; rebuilt when the set of static renderers changes.
  std::map<ChunkKey, MeshData> merged;
  std::vector<std::shared_ptr<Material>> mergedMaterials;
  bool staticDirty = true;
  bool culling = true;
  MeshData particleQuad = MakeQuad({1, 1});
  RenderStats stats;

  explicit Impl(Scene& s) : scene(s) {}

  static bool IsMerged(const MeshRenderer& r) {
    return r.isStatic && !r.HasPropertyBlock() && !r.Source() && r.Mesh() && r.Mesh()->SubMeshCount() == 1 &&
           r.MaterialCount() == 1;
  }

  void RebuildStatic();
  bool Seen(const Frustum& frustum, const Bounds& worldBox) const { return !culling || frustum.MaySee(worldBox); }
  void Gather(const Frustum& frustum, Vector3 cameraPosition, Vector3 cameraForward);
  void GatherPieces(const MeshData& mesh, const Matrix4& model, const Frustum& frustum, DrawItem item,
                    std::vector<DrawItem>& into);
  void GatherParticles(const Camera& camera, Vector3 cameraForward);
  void FillInstances(const Frustum& frustum, Vector3 cameraPosition, Vector3 cameraForward);
  void DrawOpaque(GpuRenderer& gpu);
  void DrawTransparent(GpuRenderer& gpu);
};

void RenderSystem::Impl::RebuildStatic() {
  merged.clear();
  mergedMaterials.clear();
  for (MeshRenderer* r : renderers) {
    if (!IsMerged(*r)) continue;
    std::shared_ptr<Material> m = r->SharedMaterial(0);
    const Transform& t = r->GetTransform();
    const Matrix4 model = Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale());
    MeshData& target = merged[ChunkOf(m.get(), WorldBounds(r->Mesh()->bounds, model))];
    target.Append(*r->Mesh(), model, r->color);
    mergedMaterials.push_back(m);
  }
  for (auto& [m, mesh] : merged) {
    mesh.RecomputeBounds();
    mesh.MarkChanged();
  }
  staticDirty = false;
}

void RenderSystem::Impl::Gather(const Frustum& frustum, Vector3 cameraPosition, Vector3 cameraForward) {
  opaque.clear();
  transparent.clear();
  float blend = Clock::StepBlend();
  for (MeshRenderer* r : renderers) {
    if (IsMerged(*r)) continue;
    const MeshData* mesh = r->Source() ? &r->Source()->MeshForDrawing(blend) : r->Mesh();
    if (!mesh || mesh->indices.empty()) continue;
    Vector3 position;
    Quaternion rotation;
    if (r->Source()) {
      position = r->GetTransform().Position();
      rotation = r->GetTransform().Rotation();
    } else {
      r->DrawnPose(blend, position, rotation);
    }
    Matrix4 model = Matrix4::TRS(position, rotation, r->GetTransform().LossyScale());
    if (!Seen(frustum, WorldBounds(mesh->bounds, model))) {
      ++stats.culled;
      continue;
    }
    const PropertyBlock* block = r->HasPropertyBlock() ? &r->Block() : nullptr;
    float depth = Dot(position - cameraPosition, cameraForward);
    float centre = CentreDepth(mesh->bounds, model, cameraPosition, cameraForward);
    int slots = std::max(r->MaterialCount(), 1);
    for (int slot = 0; slot < slots && slot < std::max(mesh->SubMeshCount(), r->MaterialCount()); ++slot) {
      const Material* m = r->SharedMaterial(slot).get();
      if (!m) continue;
      DrawItem item{mesh, mesh->GetSubMesh(slot), m, depth, centre, MakeInstance(model, *m, block, r->color)};
      if (mesh->pieces.empty() || mesh->SubMeshCount() != 1) {
        (m->IsTransparent() ? transparent : opaque).push_back(item);
        continue;
      }
      GatherPieces(*mesh, model, frustum, item, m->IsTransparent() ? transparent : opaque);
    }
  }
  // Instances of one mesh and material together, nearest first within the batch.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    return std::tie(a.material, a.mesh, a.range.firstIndex, a.centre) <
           std::tie(b.material, b.mesh, b.range.firstIndex, b.centre);
  });
}

// One item per run of consecutive pieces that may be seen: the same instance, a shorter range.
void RenderSystem::Impl::GatherPieces(const MeshData& mesh, const Matrix4& model, const Frustum& frustum,
                                      DrawItem item, std::vector<DrawItem>& into) {
  bool open = false;
  for (const IndexPiece& piece : mesh.pieces) {
    if (!Seen(frustum, WorldBounds(piece.bounds, model))) {
      ++stats.culledPieces;
      open = false;
      continue;
    }
    if (open) {
      into.back().range.indexCount += piece.range.indexCount;
      continue;
    }
    item.range = piece.range;
    into.push_back(item);
    open = true;
  }
}

void RenderSystem::Impl::GatherParticles(const Camera& camera, Vector3 cameraForward) {
  Quaternion facing = camera.GetTransform().Rotation();
  Vector3 cameraPosition = camera.GetTransform().Position();
  for (ParticleSystem* ps : particles) {
    if (ps->Particles().empty()) continue;
    std::shared_ptr<Material> m = MaterialLibrary::Get(ps->material.name);
    for (const Particle& p : ps->Particles()) {
      float s = ps->SizeOf(p);
      Matrix4 model = Matrix4::TRS(p.position, facing, {s, s, s});
      const float depth = Dot(p.position - cameraPosition, cameraForward);
      DrawItem item{&particleQuad, particleQuad.GetSubMesh(0), m.get(), depth, depth,
                    MakeInstance(model, *m, nullptr, ps->ColorOf(p))};
      transparent.push_back(item);
    }
  }
}

// The instance buffer holds the opaque items batch by batch, then one instance per merged mesh,
// then the transparent items; the opaque batches (merged meshes among them) are listed nearest
// first, so that near surfaces fill the depth buffer before the far ones behind them are shaded.
void RenderSystem::Impl::FillInstances(const Frustum& frustum, Vector3 cameraPosition, Vector3 cameraForward) {
  instances.clear();
  opaqueBatches.clear();
  for (size_t i = 0; i < opaque.size();) {
    size_t j = i + 1;
    while (j < opaque.size() && SameBatch(opaque[i], opaque[j])) ++j;
    // Sorted nearest first within the batch: its first item is its nearest.
    opaqueBatches.push_back({opaque[i].mesh, opaque[i].range, opaque[i].material, static_cast<int>(i),
                             static_cast<int>(j - i), opaque[i].centre});
    i = j;
  }
  for (const DrawItem& item : opaque) instances.push_back(item.data);
  for (auto& [key, mesh] : merged) {
    if (!Seen(frustum, mesh.bounds)) {
      ++stats.culled;
      continue;
    }
    opaqueBatches.push_back({&mesh, mesh.GetSubMesh(0), key.material, static_cast<int>(instances.size()), 1,
                             CentreDepth(mesh.bounds, Matrix4::Identity(), cameraPosition, cameraForward)});
    instances.push_back(MakeInstance(Matrix4::Identity(), *key.material, nullptr, Color::White()));
  }
  // std::sort with a tie-breaker rather than stable_sort, which takes a buffer from the heap.
  std::sort(opaqueBatches.begin(), opaqueBatches.end(), [](const Batch& a, const Batch& b) {
    return std::tie(a.centre, a.firstInstance) < std::tie(b.centre, b.firstInstance);
  });
  for (const DrawItem& item : transparent) instances.push_back(item.data);
}

void RenderSystem::Impl::DrawOpaque(GpuRenderer& gpu) {
  for (const Batch& b : opaqueBatches) {
    gpu.DrawInstanced(*b.mesh, b.range, *b.material, b.firstInstance, b.count,
                      FogOf(instances, b.firstInstance, b.count));
    ++stats.batches;
  }
}

// Back to front, consecutive items of one mesh and material in one draw.
void RenderSystem::Impl::DrawTransparent(GpuRenderer& gpu) {
  const int base = static_cast<int>(instances.size() - transparent.size());
  size_t i = 0;
  while (i < transparent.size()) {
    size_t j = i + 1;
    while (j < transparent.size() && SameBatch(transparent[i], transparent[j])) ++j;
    const int first = base + static_cast<int>(i), count = static_cast<int>(j - i);
    gpu.DrawInstanced(*transparent[i].mesh, transparent[i].range, *transparent[i].material, first, count,
                      FogOf(instances, first, count));
    ++stats.batches;
    i = j;
  }
}

RenderSystem::RenderSystem(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::AddRenderer(MeshRenderer& r) {
  impl_->renderers.push_back(&r);
  if (r.isStatic) impl_->staticDirty = true;
}

void RenderSystem::RemoveRenderer(MeshRenderer& r) {
  auto& list = impl_->renderers;
  list.erase(std::remove(list.begin(), list.end(), &r), list.end());
  if (r.isStatic) impl_->staticDirty = true;
}

void RenderSystem::AddParticles(ParticleSystem& p) { impl_->particles.push_back(&p); }

void RenderSystem::RemoveParticles(ParticleSystem& p) {
  auto& list = impl_->particles;
  list.erase(std::remove(list.begin(), list.end(), &p), list.end());
}

int RenderSystem::RendererCount() const { return static_cast<int>(impl_->renderers.size()); }

void RenderSystem::StaticRenderersChanged() { impl_->staticDirty = true; }

void RenderSystem::SetCulling(bool on) { impl_->culling = on; }

void RenderSystem::Step() {
  for (MeshRenderer* r : impl_->renderers) {
    // A static renderer never moves, so there is nothing to blend between steps: it is drawn
    // where it is (and most of the scenery is static).
    if (r->isStatic && !r->Source()) continue;
    r->CaptureStepPose();
    if (r->Source()) r->Source()->CaptureStep();
  }
}

void RenderSystem::Render() {
  if (!gContextReady) return;
  Impl& s = *impl_;
  s.stats = {};
  GpuRenderer& gpu = GpuRenderer::Get();
  DrawStats drawStats;
  Camera* camera = Camera::Main(s.scene);
  const RenderSettings& settings = RenderSettings::Current();
  // The scene at the render scale; the aspect stays the window's.
  const float scale = RenderScale::Current();
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(gTargetWidth) * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(gTargetHeight) * scale)));
  float aspect = static_cast<float>(gTargetWidth) / static_cast<float>(std::max(gTargetHeight, 1));
  FrameUniforms u;
  if (camera) {
    const Transform& ct = camera->GetTransform();
    u.viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    u.cameraPosition = ct.Position();
  }
  u.lightDirection = settings.lightDirection;
  u.lightColor = settings.lightColor;
  u.ambient = settings.ambient;
  u.standardFogColor = settings.standardFogColor;
  u.standardFogDensity = settings.standardFogDensity;
  u.time = static_cast<float>(Clock::Now());
  gpu.BeginSceneTarget(w, h, gTargetWidth, gTargetHeight);
  gpu.BeginFrame(w, h, u, drawStats);
  if (!camera) {
    gpu.Clear(true, Color::Black(), true);
    gpu.PresentScene();
    gLastStats = s.stats;
    return;
  }
  const bool sky = camera->clearFlags == CameraClearFlags::Skybox;
  switch (camera->clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::Depth: gpu.Clear(false, {}, true); break;
    case CameraClearFlags::SolidColor: gpu.Clear(true, camera->backgroundColor, true); break;
    case CameraClearFlags::Nothing: break;
  }
  if (s.staticDirty) s.RebuildStatic();
  Vector3 forward = camera->GetTransform().Forward();
  const Frustum frustum = Frustum::FromViewProjection(u.viewProjection);
  s.Gather(frustum, u.cameraPosition, forward);
  s.GatherParticles(*camera, forward);
  for (size_t i = 0; i < s.transparent.size(); ++i) s.transparent[i].order = static_cast<int>(i);
  std::sort(s.transparent.begin(), s.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  s.FillInstances(frustum, u.cameraPosition, forward);
  gpu.UploadInstances(s.instances);
  s.DrawOpaque(gpu);
  // The sky after the opaque meshes: it lies behind them all, so it is shaded only where none
  // covers the picture; transparent meshes then blend over both.
  if (sky) {
    const Transform& ct = camera->GetTransform();
    gpu.DrawSky(Matrix4::TRS({}, ct.Rotation(), Vector3::One()), camera->fieldOfView, aspect,
                {settings.skyTop, settings.skyHorizon, settings.skyBottom});
  }
  s.DrawTransparent(gpu);
  gpu.PresentScene();

  s.stats.drawCalls = drawStats.drawCalls;
  s.stats.triangles = drawStats.triangles;
  s.stats.instances = drawStats.instances;
  gLastStats = s.stats;
}

void RenderSystem::SetTargetSize(int width, int height) {
  gTargetWidth = width;
  gTargetHeight = height;
}

void RenderSystem::SetContextReady(bool ready) { gContextReady = ready; }
bool RenderSystem::ContextReady() { return gContextReady; }

int RenderSystem::TargetWidth() { return gTargetWidth; }
int RenderSystem::TargetHeight() { return gTargetHeight; }
const RenderStats& RenderSystem::LastStats() { return gLastStats; }

void RenderSystem::DrawScreenQuad(const Material& material, float x, float y, float width, float height,
                                  const PropertyBlock* block) {
  if (!gContextReady) return;
  bool reveal = material.Shader() == ShaderKind::Overlay;
  float step = FloatOf(material, block, Ids().step);
  Color tint = block ? block->GetColor("_Color", Color::White()) : Color::White();
  GpuRenderer::Get().DrawOverlay(material, step, reveal, x, y, width, height, gTargetWidth, gTargetHeight, tint);
}

int RenderSystem::DrawQuads(const QuadList& quads) {
  if (!gContextReady) return 0;
  return GpuRenderer::Get().DrawQuads(quads);
}

}  // namespace snake
