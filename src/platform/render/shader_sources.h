// GLSL 330 core sources of the renderer's programs (private to the render area).
#pragma once

#include <string>

namespace snake::shaders {

// Instance data: 12 RGBA32F texels per instance in a buffer texture, see gpu_renderer.cpp.
// The mesh program's two stages are bodies without a version line: MeshSource makes the variant.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The fog a lit mesh variant works out, as bits: any fog (a height band or the standard fog), the
// band's glow, the band's waves.
constexpr int kFog = 1, kFogGlow = 2, kFogWaves = 4;
// A mesh stage's full source: mode 0 lit, 1 unlit, 2 particle; `fog` bits for lit instances;
// `flatFaces` lights a lit mesh per vertex (for meshes whose triangles each have one normal).
std::string MeshSource(const char* body, int mode, int fog, bool textured = true, bool flatFaces = false);
// The sky's grid: its columns across the screen (its rows come from sky_rows.h).
constexpr int kSkyColumns = 2;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
// Quads of a quad list: corners in clip space; the fragment shader is the built-in quad material
// (texture times colour, cut to an ellipse for shape 1), or a quad material's file.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace snake::shaders
