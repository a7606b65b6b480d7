// The reveal overlay: a circle of the background colour that opens from the middle. At _Step 0 the
// overlay covers everything, at 1 none of it.
uniform float _Step;
void main() {
  float d = length(vLocal - vec2(0.5)) / 0.7072;
  float edge = _Step * 1.02;
  float covered = smoothstep(edge - 0.01, edge + 0.01, d);
  fragColor = vec4(uColor.rgb, uColor.a * covered);
}
