// The renderer's one rule for GL programs: a shader that does not compile or a program that does
// not link is a RenderError naming the program and the stage, with the driver's log, and no shader
// or program object is left behind; a linked program is deleted with its owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/render_error.h"
#include "platform/render/shader_program.h"
#include "platform/render/window.h"

namespace snake {
namespace {

const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() { vUv = vec2(0.0); gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
)";
const char* kFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(vUv, 0.0, 1.0); }
)";
const char* kBrokenFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = nonsense; }
)";
// Compiles, but calls a function that no shader of the program defines: the link fails.
const char* kUnmatchedFragment = R"(#version 330 core
out vec4 fragColor;
vec4 Elsewhere();
void main() { fragColor = Elsewhere(); }
)";

class ShaderProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { window = Window::Open({64, 64, /*headless=*/true}); }
  void TearDown() override { window.reset(); }

  // Shader and program objects alive in the context (they share one name space).
  static int LiveObjects() {
    int live = 0;
    for (GLuint id = 1; id < 2048; ++id) live += glIsShader(id) || glIsProgram(id);
    return live;
  }
  // The message of the RenderError that building the program throws, or "" when none is thrown.
  static std::string FailureOf(const char* vertex, const char* fragment) {
    try {
      ShaderProgram program(vertex, fragment, "the test shader");
    } catch (const RenderError& e) {
      return e.what();
    }
    return "";
  }

  std::unique_ptr<Window> window;
};

TEST_F(ShaderProgramTest, ALinkedProgramIsDeletedWithItsOwner) {
  int before = LiveObjects();
  GLuint id = 0;
  {
    ShaderProgram program(kVertex, kFragment, "the test shader");
    id = program.Id();
    EXPECT_TRUE(glIsProgram(id));
    EXPECT_EQ(LiveObjects(), before + 1) << "the shaders are gone once linked";
    ShaderProgram moved = std::move(program);
    EXPECT_EQ(moved.Id(), id);
    EXPECT_EQ(program.Id(), 0u);
  }
  EXPECT_FALSE(glIsProgram(id));
  EXPECT_EQ(LiveObjects(), before);
}

TEST_F(ShaderProgramTest, AShaderThatDoesNotCompileLeavesNothingBehind) {
  int before = LiveObjects();
  std::string error = FailureOf(kVertex, kBrokenFragment);
  EXPECT_NE(error.find("the test shader: the fragment shader does not compile: "), std::string::npos) << error;
  EXPECT_NE(error.find("nonsense"), std::string::npos) << "the driver's log: " << error;
  EXPECT_EQ(LiveObjects(), before) << "the vertex shader compiled first is deleted too";

  error = FailureOf(kBrokenFragment, kFragment);
  EXPECT_NE(error.find("the test shader: the vertex shader does not compile: "), std::string::npos) << error;
  EXPECT_EQ(LiveObjects(), before);
}

TEST_F(ShaderProgramTest, AProgramThatDoesNotLinkLeavesNothingBehind) {
  int before = LiveObjects();
  std::string error = FailureOf(kVertex, kUnmatchedFragment);
  EXPECT_NE(error.find("the test shader: the program does not link: "), std::string::npos) << error;
  EXPECT_EQ(LiveObjects(), before);
}

}  // namespace
}  // namespace snake
