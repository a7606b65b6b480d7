#include "platform/render/shader_sources.h"

namespace snake::shaders {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform samplerBuffer uInstances;
uniform int uInstanceBase;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vLocal;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out int vInstance;
void main() {
  int base = (uInstanceBase + gl_InstanceID) * 12;
  mat4 model = mat4(texelFetch(uInstances, base), texelFetch(uInstances, base + 1),
                    texelFetch(uInstances, base + 2), texelFetch(uInstances, base + 3));
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vLocal = aPosition;
  vNormal = mat3(model) * aNormal;
  vUv = aUv;
  vColor = aColor;
  vInstance = uInstanceBase + gl_InstanceID;
  gl_Position = uViewProjection * world;
}
)";

// Modes: 0 lit with height fog, 1 unlit, 2 particle (soft round sprite).
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vLocal;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in int vInstance;
uniform samplerBuffer uInstances;
uniform sampler2D uMainTex;
uniform int uMode;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uStandardFogColor;
uniform float uStandardFogDensity;
uniform float uTime;
out vec4 fragColor;

vec4 I(int k) { return texelFetch(uInstances, vInstance * 12 + k); }

// Fog amount of the height band: 0 above _FogMax, rising to 1 at _FogMin, shaped by the falloff.
float HeightFog(vec3 p, vec4 band, vec4 waves, vec4 freqs, bool animated) {
  if (band.y <= band.x) return 0.0;
  float h = p.y;
  if (animated) {
    h += waves.z * sin(freqs.x * p.x + waves.x * uTime) + waves.w * sin(freqs.y * p.z + waves.y * uTime);
  }
  float t = clamp((band.y - h) / (band.y - band.x), 0.0, 1.0);
  return pow(t, band.z > 0.0 ? band.z : 1.0);
}

void main() {
  vec4 tint = I(4);
  vec4 base = texture(uMainTex, vUv) * vColor * tint;
  if (uMode == 2) {
    float r = length(vUv - vec2(0.5)) * 2.0;
    fragColor = vec4(base.rgb, base.a * (1.0 - smoothstep(0.6, 1.0, r)));
    return;
  }
  if (uMode == 1) { fragColor = base; return; }

  vec4 fogColor = I(5), band = I(6), fogGlow = I(7), powers = I(8), emission = I(9);
  vec4 waves = I(10), freqs = I(11);
  int flags = int(powers.w + 0.5);
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 color = base.rgb * (uAmbient + uLightColor * diffuse);
  color += emission.rgb * powers.z;

  vec3 fogPoint = band.w > 0.5 ? vWorld : vLocal;
  float fog = HeightFog(fogPoint, band, waves, freqs, (flags & 4) != 0);
  color = mix(color, fogColor.rgb, fog * fogColor.a);
  float glow = fog * exp(-(1.0 - fog) / max(powers.y, 0.001));
  color += fogGlow.rgb * powers.x * glow;

  if ((flags & 1) != 0) {
    vec3 standardColor = (flags & 2) != 0 ? fogColor.rgb : uStandardFogColor.rgb;
    float d = length(vWorld - uCameraPosition);
    color = mix(color, standardColor, 1.0 - exp(-uStandardFogDensity * d));
  }
  fragColor = vec4(color, base.a);
}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  // On the far plane: drawn after the opaque meshes, it fills only what none of them covers.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uHalfExtent;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  vec3 d = normalize(uForward + uRight * vNdc.x * uHalfExtent.x + uUp * vNdc.y * uHalfExtent.y);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.6)) : mix(uHorizon, uBottom, pow(-d.y, 0.6));
  fragColor = vec4(c, 1.0);
}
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

}  // namespace snake::shaders
