#include "platform/render/shader_sources.h"

#include <string>

namespace snake::shaders {

// The mesh programs come in variants (see MeshSource): MODE 0 lit, 1 unlit, 2 particle (a soft
// round sprite), and FOG 1 for lit instances with a height fog band or the standard fog, with
// FOG_GLOW where the fog glows (an emission power) and FOG_WAVES where its band waves. FLAT 1 is
// for lit meshes whose triangles each have one normal (MeshData::FacesAreFlat): their light is the
// same over a triangle, so it is worked out per vertex and folded into the colour. Each variant
// holds only its own code: the software renderer runs every branch of a shader for every pixel,
// so a branch not taken still costs. The per-instance values are read once per vertex and handed
// on flat (the same over a triangle); the tint is folded into the vertex colour.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform samplerBuffer uInstances;
uniform int uInstanceBase;
uniform mat4 uViewProjection;
#if FLAT
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#else
out vec3 vNormal;
#endif
out vec2 vUv;
out vec4 vColor;
flat out vec4 vPowers;
flat out vec4 vEmission;
#if FOG
uniform vec3 uCameraPosition;
// What the height fog reads and the way from the camera vary linearly over a triangle, so they
// are taken here once per vertex rather than per pixel: the point the band waves over (the
// world's or the mesh's own, chosen per instance), or for a still band how deep into it the
// vertex lies, 0 at its top and 1 at its bottom.
#if FOG_WAVES
out vec3 vFogPoint;
#else
out float vBandDepth;
#endif
out vec3 vFromCamera;
flat out vec4 vFogColor;
flat out vec4 vBand;
flat out vec4 vFogGlow;
flat out vec4 vWaves;
flat out vec4 vFreqs;
#endif
void main() {
  int base = (uInstanceBase + gl_InstanceID) * 12;
  mat4 model = mat4(texelFetch(uInstances, base), texelFetch(uInstances, base + 1),
                    texelFetch(uInstances, base + 2), texelFetch(uInstances, base + 3));
  vec4 world = model * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor * texelFetch(uInstances, base + 4);
#if FLAT
  float diffuse = max(dot(normalize(mat3(model) * aNormal), -uLightDirection), 0.0);
  vColor.rgb *= uAmbient + uLightColor * diffuse;
#else
  vNormal = mat3(model) * aNormal;
#endif
  vPowers = texelFetch(uInstances, base + 8);
  vEmission = texelFetch(uInstances, base + 9);
#if FOG
  vFogColor = texelFetch(uInstances, base + 5);
  vBand = texelFetch(uInstances, base + 6);
  vec3 fogPoint = vBand.w > 0.5 ? world.xyz : aPosition;
#if FOG_WAVES
  vFogPoint = fogPoint;
#else
  vBandDepth = vBand.y > vBand.x ? (vBand.y - fogPoint.y) / (vBand.y - vBand.x) : 0.0;
#endif
  vFromCamera = world.xyz - uCameraPosition;
  vFogGlow = texelFetch(uInstances, base + 7);
  vWaves = texelFetch(uInstances, base + 10);
  vFreqs = texelFetch(uInstances, base + 11);
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
#if MODE == 0
flat in vec4 vPowers;
flat in vec4 vEmission;
#if !FLAT
in vec3 vNormal;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#endif
#if FOG
#if FOG_WAVES
in vec3 vFogPoint;
#else
in float vBandDepth;
#endif
in vec3 vFromCamera;
flat in vec4 vFogColor;
flat in vec4 vBand;
flat in vec4 vFogGlow;
flat in vec4 vWaves;
flat in vec4 vFreqs;
uniform vec4 uStandardFogColor;
uniform float uStandardFogDensity;
uniform float uTime;

// Fog amount of the height band from how deep into it a point lies: 0 above _FogMax, rising to 1
// at _FogMin, shaped by the falloff.
float BandFog(float depth, vec4 band) {
  return pow(clamp(depth, 0.0, 1.0), band.z > 0.0 ? band.z : 1.0);
}
#if FOG_WAVES
// The band's depth at a point, its top and bottom moved by the waves.
float WavingBandDepth(vec3 p, vec4 band, vec4 waves, vec4 freqs, bool animated) {
  if (band.y <= band.x) return 0.0;
  float h = p.y;
  if (animated) {
    h += waves.z * sin(freqs.x * p.x + waves.x * uTime) + waves.w * sin(freqs.y * p.z + waves.y * uTime);
  }
  return (band.y - h) / (band.y - band.x);
}
#endif
#endif

void main() {
#if TEXTURED
  vec4 base = texture(uMainTex, vUv) * vColor;
#else
  vec4 base = vColor;  // untextured: the white texture would give the colour back
#endif
#if MODE == 2
  float r = length(vUv - vec2(0.5)) * 2.0;
  fragColor = vec4(base.rgb, base.a * (1.0 - smoothstep(0.6, 1.0, r)));
#elif MODE == 1
  fragColor = base;
#else
#if FLAT
  vec3 color = base.rgb;  // lit at the vertices
#else
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 color = base.rgb * (uAmbient + uLightColor * diffuse);
#endif
  color += vEmission.rgb * vPowers.z;
#if FOG
  int flags = int(vPowers.w + 0.5);
#if FOG_WAVES
  float fog = BandFog(WavingBandDepth(vFogPoint, vBand, vWaves, vFreqs, (flags & 4) != 0), vBand);
#else
  float fog = BandFog(vBandDepth, vBand);
#endif
  color = mix(color, vFogColor.rgb, fog * vFogColor.a);
#if FOG_GLOW
  float glow = fog * exp(-(1.0 - fog) / max(vPowers.y, 0.001));
  color += vFogGlow.rgb * vPowers.x * glow;
#endif
  if ((flags & 1) != 0) {
    vec3 standardColor = (flags & 2) != 0 ? vFogColor.rgb : uStandardFogColor.rgb;
    float d = length(vFromCamera);
    color = mix(color, standardColor, 1.0 - exp(-uStandardFogDensity * d));
  }
#endif
  fragColor = vec4(color, base.a);
#endif
}
)";

std::string MeshSource(const char* body, int mode, int fog, bool textured, bool flatFaces) {
  auto define = [](const char* name, bool on) {
    return std::string("#define ") + name + (on ? " 1\n" : " 0\n");
  };
  return "#version 330 core\n#define MODE " + std::to_string(mode) + "\n" + define("FOG", fog & kFog) +
         define("FOG_GLOW", fog & kFogGlow) + define("FOG_WAVES", fog & kFogWaves) +
         define("TEXTURED", textured) + define("FLAT", flatFaces && mode == 0) + body;
}

// The sky is a grid over the screen, its colour worked out at the cells' corners and blended across
// them (the rows' edges thin at the horizon: sky_rows.h), so that the software renderer shades
// each sky pixel with one blend in place of a normalisation and a power.
const char* const kSkyVertex = R"(#version 330 core
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uHalfExtent;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform int uColumns;
uniform float uRowEdges[64];
out vec3 vColor;
void main() {
  int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
  int right = corner == 1 || corner == 4 || corner == 5 ? 1 : 0;
  int up = corner == 2 || corner == 3 || corner == 5 ? 1 : 0;
  vec2 p = vec2(float(cell % uColumns + right) / float(uColumns) * 2.0 - 1.0, uRowEdges[cell / uColumns + up]);
  vec3 d = normalize(uForward + uRight * p.x * uHalfExtent.x + uUp * p.y * uHalfExtent.y);
  vColor = mix(uHorizon, d.y >= 0.0 ? uTop : uBottom, pow(abs(d.y), 0.6));
  // On the far plane: drawn after the opaque meshes, it fills only what none of them covers.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

const char* const kOverlayVertex = R"(#version 330 core
uniform vec4 uRect;  // x, y, width, height in clip space
out vec2 vUv;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  vUv = corner;
  gl_Position = vec4(uRect.xy + corner * uRect.zw, 0.0, 1.0);
}
)";

// "_Step" s reveals what lies behind: the overlay covers everything at 0, opens as an iris from
// its centre as s grows, and is gone at 1.
const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uStep;
uniform int uReveal;
out vec4 fragColor;
void main() {
  vec4 c = texture(uMainTex, vUv) * uColor;
  if (uReveal != 0) {
    float g = length(vUv - vec2(0.5)) / length(vec2(0.5)) * 0.97;
    c.a *= smoothstep(uStep - 0.02, uStep, g);
  }
  fragColor = c;
}
)";

const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
out vec2 vUv;
out vec2 vLocal;
void main() { gl_Position = aClip; vUv = aUv; vLocal = aLocal; }
)";

const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform bool uHasTexture;
uniform vec4 uColor;
uniform int uShape;
uniform vec2 uCorner;
uniform float uLip;
out vec4 fragColor;
// Coverage of the rounded rectangle, smoothed over about a pixel at its edge.
float RoundedCoverage(vec2 p) {
  vec2 r = max(uCorner, vec2(1e-4));
  vec2 q = max(abs(p - 0.5) - (0.5 - r), 0.0) / r;
  float d = length(q);
  return 1.0 - smoothstep(1.0 - fwidth(d), 1.0, d);
}
void main() {
  vec4 c = uColor;
  if (uHasTexture) c *= texture(uTexture, vUv);
  if (uShape == 1 && length(vLocal * 2.0 - 1.0) > 1.0) discard;
  if (uShape == 2) {
    c.a *= RoundedCoverage(vLocal);
    float light = vLocal.y < uLip ? 0.68 : mix(0.94, 1.08, (vLocal.y - uLip) / max(1.0 - uLip, 1e-4));
    c.rgb *= light;
  }
  fragColor = c;
}
)";

}  // namespace snake::shaders
