/*
 * Draws levels by running the game headless and saving one screenshot. DrawCourse first plays the
 * level in a child run to learn the course's box and, with a bot seed, the head's path; it then
 * runs the game in this process with PictureCamera hooked in, reads the screenshot back and paints
 * the path over it. DrawSheet starts this same command as one child run per level and stacks the
 * pictures they write. Pixel rows run bottom-up throughout, so y grows upwards as it does in the
 * world.
 */
#include "tools/course_picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "flow/level_type.h"
#include "platform/app/app.h"
#include "platform/app/child_runs.h"
#include "platform/core/clock.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"
#include "tools/level_run.h"
#include "tools/level_sets.h"
#include "tools/tool_args.h"

namespace snake {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int kBoundsFrame = 2;    // the level and its end run are built by then
constexpr int kPictureFrame = 3;   // drawn after the camera is set in the frame before
constexpr int kMaxPixels = 16384;  // the widest picture the renderer draws
constexpr float kMargin = 1;       // units round the course
constexpr float kCameraBack = 40;  // units in front of the course, looking along +z

// The level is recognised by the LevelType component on a root object, and roots already destroyed
// are passed over.
SceneObject* PlacedLevel(Scene& scene) {
  for (SceneObject* root : scene.Roots())
    if (!root->IsDestroyed() && root->GetComponent<LevelType>()) return root;
  return nullptr;
}

// Points the main camera along +z at the course, orthographic, and takes the interface and the
// snakes' camera work out of the frame that is drawn next.
class PictureCamera : public FrameHook {
 public:
  PictureCamera(Vector3 centre, float halfHeight) : centre_(centre), halfHeight_(halfHeight) {}
  void EndFrame(Scene& scene) override {
    // Acts once, at the end of frame 2, so that frame 3, the one saved as the screenshot, is drawn
    // with these settings.
    if (Clock::FrameCount() != kPictureFrame - 1) return;
    for (Component* c : scene.AllComponents())
      if (dynamic_cast<SnakeControllerVertical*>(c) || dynamic_cast<SnakeController*>(c)) c->SetEnabled(false);
    // The interface, the backdrops, the clouds and the distance fog would hide what a designer
    // looks for.
    for (const char* path : {"/Canvas", "/OldEnvironment", "/NewEnvironment", "/Clouds"})
      if (SceneObject* o = scene.Find(path)) o->Activate(false);
    RenderSettings::Current().standardFogDensity = 0;
    Camera* camera = Camera::Main(scene);
    if (!camera) return;
    camera->orthographic = true;
    // Half the height of the view in world units; the width follows from the picture's shape.
    camera->orthographicSize = halfHeight_;
    camera->nearClipPlane = 0.1f;
    // The camera stands at z = -40, so a far plane of 240 reaches to z = 200 behind the course.
    camera->farClipPlane = kCameraBack + 200;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.78f, 0.87f, 0.95f, 1};
    camera->GetTransform().SetPositionAndRotation({centre_.x, centre_.y, -kCameraBack}, Quaternion{});
  }

 private:
  Vector3 centre_;
  float halfHeight_;
};

// --- drawing the path over the picture

struct Canvas {
  ImageRgba& image;
  Vector3 origin;  // world point at the picture's bottom-left
  float scale;     // pixels a unit

  void Dot(int x, int y, const uint8_t rgb[3]) {
    // Dots off the picture are dropped here, so Disc and Line may run over the edges without
    // clipping anything themselves.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    // Four bytes a pixel: in a picture 100 wide, the pixel x = 3, y = 2 starts at byte (2 * 100 +
    // 3) * 4 = 812.
    uint8_t* p = &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
    p[0] = rgb[0];
    p[1] = rgb[1];
    p[2] = rgb[2];
    p[3] = 255;
  }
  void Disc(float px, float py, float radius, const uint8_t rgb[3]) {
    for (int y = static_cast<int>(py - radius); y <= static_cast<int>(py + radius); ++y)
      for (int x = static_cast<int>(px - radius); x <= static_cast<int>(px + radius); ++x)
        if ((x - px) * (x - px) + (y - py) * (y - py) <= radius * radius) Dot(x, y, rgb);
  }
  // World to pixels: with the origin at x = 10 and a scale of 24, x = 12.5 lands on pixel 60.
  float Px(float x) const { return (x - origin.x) * scale; }
  float Py(float y) const { return (y - origin.y) * scale; }
  void Line(Vector3 a, Vector3 b, float width, const uint8_t rgb[3]) {
    const float ax = Px(a.x), ay = Py(a.y), bx = Px(b.x), by = Py(b.y);
    // About one disc per pixel of length leaves no gaps. The minimum of one step keeps the
    // division below from being by zero when both ends fall on the same pixel.
    const int steps = std::max(1, static_cast<int>(std::hypot(bx - ax, by - ay)));
    for (int i = 0; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      Disc(ax + (bx - ax) * f, ay + (by - ay) * f, width, rgb);
    }
  }
};

// The path is drawn first and the marks after it, so the cross and the ring lie on top. Line
// widths are disc radii in pixels and do not grow with the scale, while positions are in world
// units.
void DrawPath(ImageRgba& image, Vector3 origin, float scale, const Json& report) {
  Canvas c{image, origin, scale};
  static const uint8_t green[3] = {40, 170, 60}, red[3] = {220, 30, 30}, yellow[3] = {250, 200, 20};
  std::vector<Vector3> path;
  for (const Json& p : report.value("path", Json::array())) path.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
  for (size_t i = 1; i < path.size(); ++i) c.Line(path[i - 1], path[i], 1.5f, green);
  if (report.contains("lostWhere")) {
    const Json& w = report["lostWhere"];
    Vector3 at{w[0].get<float>(), w[1].get<float>(), 0};
    // The cross is sized in world units, 0.6 across, which is about 14 pixels at a scale of 24.
    c.Line(at + Vector3{-0.3f, -0.3f, 0}, at + Vector3{0.3f, 0.3f, 0}, 2, red);
    c.Line(at + Vector3{-0.3f, 0.3f, 0}, at + Vector3{0.3f, -0.3f, 0}, 2, red);
  }
  if (report.value("result", "") == "won" && !path.empty()) {
    // The ring is 64 small discs on a circle of radius 10 pixels. Neighbours are about one pixel
    // apart (62.8 / 64), so it looks closed, and its size is the same at any scale.
    for (int a = 0; a < 64; ++a) {
      float t = static_cast<float>(a) / 64 * 6.2831853f;
      c.Disc(c.Px(path.back().x) + std::cos(t) * 10, c.Py(path.back().y) + std::sin(t) * 10, 1.5f, yellow);
    }
  }
}

// Runs one child and keeps the last line of its output that parses as a JSON object, so other
// lines printed before or after do no harm. The error is filled when no such line came or when the
// report's result is "error"; a run that was merely lost still counts as a usable report.
Json ChildReport(const std::vector<std::string>& args, std::string& error) {
  Json report;
  RunChildren({args}, 1, [&](size_t, const ChildRun& run) {
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
      if (Json j = Json::parse(line, nullptr, false); j.is_object()) report = j;
    if (!report.is_object()) error = run.err.empty() ? "the level run wrote no report" : run.err;
  });
  if (report.is_object() && report.value("result", "") == "error") error = report.value("error", "");
  return report;
}

}  // namespace

void CourseBounds::EndFrame(Scene& scene) {
  // Once a box has been taken it stays fixed; until then every later frame tries again, in case
  // the level or its renderers are not there yet.
  if (found_ || Clock::FrameCount() < kBoundsFrame) return;
  SceneObject* level = PlacedLevel(scene);
  if (!level) return;
  std::vector<MeshRenderer*> renderers;
  level->GetComponentsInChildren(renderers);
  for (MeshRenderer* r : renderers) {
    Bounds b = r->WorldBounds();
    // The first renderer's box starts the union. Growing from the zeroed members instead would
    // wrongly pull the world's origin into the box.
    if (!found_) {
      min_ = b.min;
      max_ = b.max;
      found_ = true;
      continue;
    }
    min_ = {std::min(min_.x, b.min.x), std::min(min_.y, b.min.y), std::min(min_.z, b.min.z)};
    max_ = {std::max(max_.x, b.max.x), std::max(max_.y, b.max.y), std::max(max_.z, b.max.z)};
  }
}

namespace {

// Draws one level's picture into `image`; false with `error` said when it cannot.
bool DrawCourse(LevelRunRequest request, float scale, ImageRgba& image, Json& report, std::string& error) {
  // The course's extent (and the path) come from a run of their own, without drawing.
  LevelRunRequest probe = request;
  // Without a bot seed only the placed level is needed, so the probe asks for 0.1 seconds. With
  // one, the path needs the level played, so it asks for 90.
  probe.check = !request.botSeed;
  probe.path = request.botSeed.has_value();
  probe.bounds = true;
  probe.seconds = request.botSeed ? 90 : 0.1;
  report = ChildReport(LevelRunArguments(probe), error);
  if (!error.empty()) return false;
  if (!report.contains("bounds")) {
    error = "the level's course was not found";
    return false;
  }
  const Json& b = report["bounds"];
  Vector3 lo{b[0].get<float>() - kMargin, b[1].get<float>() - kMargin, b[2].get<float>()};
  Vector3 hi{b[3].get<float>() + kMargin, b[4].get<float>() + kMargin, b[5].get<float>()};
  // The scale is lowered until the longer side fits: a course 1000 units long would need 24000
  // pixels at 24, so it is drawn at 16.384.
  scale = std::min(scale, static_cast<float>(kMaxPixels) / std::max(hi.x - lo.x, hi.y - lo.y));
  const int width = std::max(64, static_cast<int>(std::ceil((hi.x - lo.x) * scale)));
  const int height = std::max(64, static_cast<int>(std::ceil((hi.y - lo.y) * scale)));
  // The picture's world box, widened to whole pixels round the course's centre.
  const Vector3 centre = (lo + hi) * 0.5f;
  // The origin is worked out from the rounded pixel size, not from lo, because the camera below
  // gets its half height from that same size. Both must keep using the same centre, size and
  // scale, or the path would be painted beside the course.
  const Vector3 origin{centre.x - static_cast<float>(width) / scale / 2, centre.y - static_cast<float>(height) / scale / 2, 0};

  const LevelPick pick = PickLevel(request.contentDir, request.set, request.level);
  const fs::path scratch = fs::temp_directory_path() / ("snake-picture-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  AppOptions options;
  options.headless = true;
  // This run has a store file of its own, which goes away with the scratch folder.
  options.storePath = (scratch / "settings.db").string();
  options.contentDir = request.contentDir;
  options.cohort = pick.cohort;
  options.seed = 1;
  options.frames = kPictureFrame;
  options.size = ScreenSize{width, height};
  options.screenshots = {{kPictureFrame, (scratch / "course.png").string()}};
  // This is the value that the --level run set-up reads, the same as if it had been given on the
  // game's command line; the set is chosen through the cohort above.
  options.extensions["--level"] = std::to_string(request.level);
  PictureCamera camera(centre, static_cast<float>(height) / scale / 2);
  int status = RunGame(options, {&camera});
  // The picture has to be read before the scratch folder is removed. A failed run skips the
  // reading, and the error then holds only the general message.
  bool read = status == 0 && ReadImageFile((scratch / "course.png").string(), image, error);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (!read) {
    error = "the course was not drawn" + (error.empty() ? "" : ": " + error);
    return false;
  }
  if (request.botSeed) DrawPath(image, origin, scale, report);
  return true;
}

// Seven-row digits, three columns, for the sheet's level numbers.
void DrawNumber(ImageRgba& sheet, int left, int top, int number, int pixel) {
  static const char* const kDigits[10][5] = {
      {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
      {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
      {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"}, {"###", "#.#", "###", "#.#", "###"},
      {"###", "#.#", "###", "..#", "###"}};
  const std::string text = LevelNumber(number);
  for (size_t d = 0; d < text.size(); ++d)
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        // The character minus '0' indexes the table, so the text may hold digits only.
        if (kDigits[text[d] - '0'][row][col] != '#') continue;
        for (int y = 0; y < pixel; ++y)
          for (int x = 0; x < pixel; ++x) {
            int px = left + (static_cast<int>(d) * 4 + col) * pixel + x, py = top - row * pixel - y;
            if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) continue;
            uint8_t* p = &sheet.pixels[static_cast<size_t>((py * sheet.width + px) * 4)];
            p[0] = p[1] = p[2] = 20;
            p[3] = 255;
          }
      }
}

// Every level of the set, one picture a row from the top, each with its number.
int DrawSheet(const LevelRunRequest& request, float scale, const std::string& file, int jobs) {
  const std::vector<LevelSet> sets = ReadLevelSets(request.contentDir);
  const LevelSet& set = FindLevelSet(sets, request.set);
  const fs::path scratch = fs::temp_directory_path() / ("snake-sheet-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  std::vector<std::vector<std::string>> runs;
  for (size_t i = 0; i < set.templates.size(); ++i) {
    // The picture's path must stay the last positional argument before any --bot: the child parses
    // it as FILE.
    std::vector<std::string> args = {"course-picture", "--content", request.contentDir, "--set", set.name, "--level",
                                     std::to_string(i + 1), "--scale", std::to_string(scale),
                                     (scratch / (LevelNumber(static_cast<int>(i) + 1) + ".png")).string()};
    if (request.botSeed) args.insert(args.end(), {"--bot", std::to_string(*request.botSeed)});
    runs.push_back(args);
  }
  // One slot per level, sized beforehand, so that a child's picture lands in its own row whatever
  // order the children finish in.
  std::vector<ImageRgba> rows(runs.size());
  int failed = 0;
  RunChildren(runs, jobs, [&](size_t i, const ChildRun& run) {
    std::string error = run.err;
    // A level that fails is reported and counted, and the others go on; the sheet is still
    // written, but the exit status becomes 1.
    if (run.status != 0 || !ReadImageFile(runs[i].back(), rows[i], error)) {
      std::cerr << set.name << " " << LevelNumber(static_cast<int>(i) + 1) << ": " << error << "\n";
      ++failed;
      return;
    }
    std::cerr << "[" << i + 1 << "] " << set.name << " " << LevelNumber(static_cast<int>(i) + 1) << " drawn\n";
  });
  std::error_code ec;
  fs::remove_all(scratch, ec);
  constexpr int kGap = 6, kLabel = 40;
  ImageRgba sheet;
  for (const ImageRgba& r : rows) {
    // The sheet is as wide as the widest row plus the label column, and each row adds its height
    // and a gap: rows of 1000 x 200 and 800 x 100 make a sheet of 1040 x 312.
    sheet.width = std::max(sheet.width, r.width + kLabel);
    sheet.height += r.height + kGap;
  }
  // Filling every byte with 255 gives an opaque white ground, which shows in the labels, the gaps
  // and to the right of shorter rows.
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
  int top = sheet.height;  // rows are stored bottom-up: the first level goes at the top
  for (size_t i = 0; i < rows.size(); ++i) {
    const ImageRgba& r = rows[i];
    // With the 312-high sheet above, the first row fills y = 112 to 311, the gap takes 106 to 111
    // and the second row fills 6 to 105.
    top -= r.height;
    for (int y = 0; y < r.height; ++y)
      std::copy_n(&r.pixels[static_cast<size_t>(y) * r.width * 4], static_cast<size_t>(r.width) * 4,
                  &sheet.pixels[(static_cast<size_t>(top + y) * sheet.width + kLabel) * 4]);
    // Two digits end at pixel 6 + 7 * 4 = 34, inside the 40-pixel label column.
    DrawNumber(sheet, 6, top + r.height - 8, static_cast<int>(i) + 1, 4);
    top -= kGap;
  }
  if (!WritePngFile(file, sheet)) {
    std::cerr << "snake course-picture: cannot write " << file << "\n";
    return 1;
  }
  std::cout << file << ": " << set.name << ", " << rows.size() << " levels, " << sheet.width << " x " << sheet.height << " pixels\n";
  return failed ? 1 : 0;
}

}  // namespace

// Returns 0 when the picture is written, 1 when drawing or writing fails, and 2 when neither a
// level nor --sheet is given or a ToolError is thrown. Statuses from argument parsing and the
// content search are passed on as they come.
int CoursePictureCommand(const std::vector<std::string>& args) {
  LevelRunRequest request;
  std::string file;
  uint64_t seed = 0;
  float scale = 24;
  bool sheet = false;
  int jobs = DefaultParallelRuns();
  CLI::App app{"A side-on picture of a level's whole course, optionally with the automatic player's path;\n"
               "with --sheet, every level of the set one under the other.",
               "snake course-picture"};
  app.add_option("--content", request.contentDir, "Content folder")->type_name("DIR");
  app.add_option("--set", request.set, "Level set")->required()->type_name("NAME");
  auto* level = app.add_option("--level", request.level, "Level number, from 1")->type_name("N");
  auto* all = app.add_flag("--sheet", sheet, "Every level of the set, one a row (a contact sheet)");
  // Giving both is refused by the parser, so the code below never has to choose between a level
  // and a sheet.
  level->excludes(all);
  app.add_option("--bot", seed, "Draw the path of the automatic player with this seed")->type_name("SEED");
  app.add_option("--scale", scale, "Pixels a unit (default 24)")->type_name("PIXELS")->check(CLI::Range(2.0f, 200.0f));
  app.add_option("--jobs", jobs, "Levels drawn at once for a sheet (default: every core)")->type_name("N")->check(CLI::PositiveNumber);
  app.add_option("FILE", file, "The PNG to write")->required()->type_name("FILE.png");
  if (auto status = ParseToolArgs(app, args)) return *status;
  if (auto status = FindToolContent(request.contentDir, "course-picture")) return *status;
  // The count is asked, not the value, because 0 is a valid seed and must still turn the bot on.
  if (app.count("--bot")) request.botSeed = seed;
  if (!sheet && !request.level) {
    std::cerr << "snake course-picture: --level N or --sheet is needed\n";
    return 2;
  }
  try {
    if (sheet) return DrawSheet(request, scale, file, jobs);
    ImageRgba image;
    Json report;
    std::string error;
    if (!DrawCourse(request, scale, image, report, error)) {
      std::cerr << "snake course-picture: " << error << "\n";
      return 1;
    }
    if (!WritePngFile(file, image)) {
      std::cerr << "snake course-picture: cannot write " << file << "\n";
      return 1;
    }
    std::cout << file << ": " << image.width << " x " << image.height << " pixels";
    if (request.botSeed) std::cout << "; the automatic player: " << report.value("result", "") << " in " << report.value("time", 0.0) << " s";
    std::cout << "\n";
  } catch (const ToolError& e) {
    std::cerr << "snake course-picture: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace snake
