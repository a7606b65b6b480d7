// GLSL 330 core sources of the renderer's programs (private to the render area).
#pragma once

namespace snake::shaders {

// Instance data: 12 RGBA32F texels per instance in a buffer texture, see gpu_renderer.cpp.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace snake::shaders
