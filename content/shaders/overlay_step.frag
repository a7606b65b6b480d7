#version 330 core
// The reveal overlay: a circle of the overlay's colour that opens from the middle. At _Step 0 the
// overlay covers everything, at 1 none of it.
in vec2 vUv;
in vec2 vLocal;
uniform vec4 uColor;
uniform float _Step;
out vec4 fragColor;
void main() {
  float d = length(vLocal - vec2(0.5)) / 0.7072;
  float edge = _Step * 1.02;
  float covered = smoothstep(edge - 0.01, edge + 0.01, d);
  fragColor = vec4(uColor.rgb, uColor.a * covered);
}
