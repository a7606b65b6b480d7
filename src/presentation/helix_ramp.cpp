#include "presentation/helix_ramp.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/math/functions.h"
#include "platform/render/mesh_renderer.h"

namespace snake {
namespace {

// A ring-by-ring strip between two edges of the band's cross-section, each edge a point at (radius,
// height above the rising top) round the angle. `outward` says which way the strip faces at any
// point; the triangles are wound to face it.
struct Edge {
  float radius, height;
};

class BandBuilder {
 public:
  BandBuilder(const HelixRamp& r, MeshData& m) : ramp_(r), mesh_(m) {
    total_ = ramp_.degrees * kDeg2Rad;
    slope_ = total_ > 0 ? ramp_.rise / total_ : 0;
  }

  Vector3 At(float angle, Edge e) const {
    return {e.radius * std::cos(angle), slope_ * angle + e.height, e.radius * std::sin(angle)};
  }
  // The top's normal at an angle and radius: across the climbing surface, upwards.
  Vector3 TopNormal(float angle, float radius) const {
    Vector3 alongRadius{std::cos(angle), 0, std::sin(angle)};
    Vector3 alongPath{-radius * std::sin(angle), slope_, radius * std::cos(angle)};
    Vector3 n = Cross(alongPath, alongRadius).Normalized();
    return n.y < 0 ? -n : n;
  }
  Vector3 Radial(float angle) const { return {std::cos(angle), 0, std::sin(angle)}; }

  // The surface between edges a and b along the whole band; `normal` gives the facing per vertex.
  template <typename Normal>
  void Strip(Edge a, Edge b, float vScale, Normal normal) {
    const int n = std::max(ramp_.steps, 1);
    uint32_t first = static_cast<uint32_t>(mesh_.VertexCount());
    for (int i = 0; i <= n; ++i) {
      float angle = total_ * static_cast<float>(i) / static_cast<float>(n);
      float u = ramp_.pathRadius * angle / ramp_.textureLength;
      // Stripe textures run across their v: along the path, like a straight piece's.
      mesh_.AddVertex(At(angle, a), normal(angle, a), {0, u});
      mesh_.AddVertex(At(angle, b), normal(angle, b), {vScale, u});
    }
    for (int i = 0; i < n; ++i) {
      uint32_t p = first + static_cast<uint32_t>(2 * i);
      Quad(p, p + 2, p + 3, p + 1, normal(total_ * (static_cast<float>(i) + 0.5f) / static_cast<float>(n), a));
    }
  }

  // A flat cap closing the band's cross-section at one end, facing along or against the path.
  void Cap(float angle, Edge lo, Edge hi, bool atEnd) {
    Vector3 tangent = Cross(Vector3::Up(), Radial(angle)) * -1.0f;
    Vector3 n = (atEnd ? tangent : -tangent).Normalized();
    uint32_t a = mesh_.AddVertex(At(angle, {lo.radius, lo.height}), n, {0, 0});
    uint32_t b = mesh_.AddVertex(At(angle, {hi.radius, lo.height}), n, {1, 0});
    uint32_t c = mesh_.AddVertex(At(angle, {hi.radius, hi.height}), n, {1, 1});
    uint32_t d = mesh_.AddVertex(At(angle, {lo.radius, hi.height}), n, {0, 1});
    Quad(a, b, c, d, n);
  }

  // The box of the cross-section from (r0, bottom) to (r1, top), all six sides.
  void Box(float r0, float r1, float bottom, float top) {
    const float width = r1 - r0, depth = top - bottom;
    Strip({r0, top}, {r1, top}, width, [&](float angle, Edge e) { return TopNormal(angle, e.radius); });
    Strip({r0, bottom}, {r1, bottom}, width, [&](float angle, Edge e) { return -TopNormal(angle, e.radius); });
    Strip({r1, bottom}, {r1, top}, depth, [&](float angle, Edge) { return Radial(angle); });
    Strip({r0, bottom}, {r0, top}, depth, [&](float angle, Edge) { return -Radial(angle); });
    Cap(0, {r0, bottom}, {r1, top}, false);
    Cap(total_, {r0, bottom}, {r1, top}, true);
  }

 private:
  // Two triangles over a, b, c, d (in order round the quad), wound to face `facing`.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 facing) {
    Vector3 pa = mesh_.positions[a], pb = mesh_.positions[b], pd = mesh_.positions[d];
    if (Dot(Cross(pb - pa, pd - pa), facing) < 0) std::swap(b, d);
    mesh_.AddTriangle(a, b, c);
    mesh_.AddTriangle(a, c, d);
  }

  const HelixRamp& ramp_;
  MeshData& mesh_;
  float total_ = 0, slope_ = 0;
};

using RampKey = std::tuple<float, float, float, float, float, float, float, float, float, int>;

RampKey KeyOf(const HelixRamp& r) {
  return {r.innerRadius, r.treadOuterRadius, r.pathRadius, r.degrees, r.rise, r.thickness,
          r.rimWidth, r.rimHeight, r.textureLength, r.steps};
}

}  // namespace

void HelixRamp::DeclareFields(Fields<HelixRamp>& f) {
  f.Field("innerRadius", &HelixRamp::innerRadius)
      .Field("treadOuterRadius", &HelixRamp::treadOuterRadius)
      .Field("pathRadius", &HelixRamp::pathRadius)
      .Field("degrees", &HelixRamp::degrees)
      .Field("rise", &HelixRamp::rise)
      .Field("thickness", &HelixRamp::thickness)
      .Field("rimWidth", &HelixRamp::rimWidth)
      .Field("rimHeight", &HelixRamp::rimHeight)
      .Field("textureLength", &HelixRamp::textureLength)
      .Field("steps", &HelixRamp::steps);
}

std::shared_ptr<const MeshData> HelixRamp::Build(const HelixRamp& ramp) {
  auto mesh = std::make_shared<MeshData>();
  BandBuilder band(ramp, *mesh);
  band.Box(ramp.innerRadius, ramp.treadOuterRadius, -ramp.thickness, 0);
  mesh->EndSubMesh();
  // The rim overlaps the tread's outer edge a little, so that no crack opens between them.
  float rimOuter = ramp.treadOuterRadius + ramp.rimWidth / 2;
  band.Box(rimOuter - ramp.rimWidth, rimOuter, -ramp.thickness, ramp.rimHeight);
  mesh->EndSubMesh();
  mesh->RecomputeBounds();
  mesh->MarkChanged();
  return mesh;
}

void HelixRamp::OnCreate() {
  // Every turn of every winding level has the same numbers: one mesh serves them all, so they
  // are drawn in one batch.
  static std::map<RampKey, std::shared_ptr<const MeshData>> built;
  std::shared_ptr<const MeshData>& mesh = built[KeyOf(*this)];
  if (!mesh) mesh = Build(*this);
  if (auto* r = GetComponent<MeshRenderer>()) r->SetMesh(mesh);
}

}  // namespace snake
