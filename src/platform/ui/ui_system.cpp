/*
 * Runs a scene's interface. Layout lets the joysticks place themselves and then turns touches into
 * button presses; Render collects the root canvases, walks each one's objects into a list of
 * quads, hands that list to the render system and then evicts old texts. Drawing and hit testing
 * visit canvases and objects in the same order, parents before children, so the last button found
 * under a point is the one on top. The camera callback is shared by all scenes, while joysticks,
 * held touches and textures belong to one UiSystem.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fading_group.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "platform/render/texture.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_textures.h"
#include "platform/ui/ui_transform.h"

namespace snake {
namespace {

// World-space texts are rendered at twice their size in canvas units, so labels a little larger
// on screen than their canvas size stay sharp.
constexpr float kWorldTextOversampling = 2;
// Upper limit of a text's rendered pixel size; larger texts are stretched from this size.
constexpr int kMaxTextPixels = 256;

// The search starts at the parent, so a canvas does not count itself. Nested canvases are drawn by
// the walk from their root; listing them as roots as well would draw them twice. A disabled canvas
// above still counts.
bool UnderAnotherCanvas(const SceneObject& object) {
  for (SceneObject* o = object.Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return true;
  return false;
}

// Corners of a rectangle in an object's local units (from its pivot): bl, br, tr, tl.
void Corners(Vector2 lo, Vector2 hi, Vector2 out[4]) {
  out[0] = {lo.x, lo.y};
  out[1] = {hi.x, lo.y};
  out[2] = {hi.x, hi.y};
  out[3] = {lo.x, hi.y};
}

// Multiplies a column-major 4x4 matrix by (p, 1); m[12] to m[15] hold the translation. The result
// is not divided by w, which is left to GL.
Vector4 MulPoint(const float* m, Vector3 p) {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
}

// Where a point of an object's local rectangle lands in clip space.
struct ClipMapper {
  // Both references are borrowed from DrawObject, so a mapper must not outlive that call.
  const SceneObject& object;
  const UiPlacement& placement;
  bool worldSpace;
  const float* viewProjection;

  Vector4 operator()(Vector2 local) const {
    if (!worldSpace) {
      // Screen pixels with the origin at the bottom left map to -1..1: on a screen 800 wide, x =
      // 600 gives 2 * 600 / 800 - 1 = 0.5.
      float x = placement.origin.x + placement.scale.x * local.x;
      float y = placement.origin.y + placement.scale.y * local.y;
      return {2 * x / static_cast<float>(Input::ScreenWidth()) - 1, 2 * y / static_cast<float>(Input::ScreenHeight()) - 1, 0, 1};
    }
    // The object's own transform turns and scales the rectangle; layout decides where its pivot is.
    const Transform& t = object.GetTransform();
    const Transform& canvas = placement.canvas->GetTransform();
    Vector3 pivot = canvas.TransformPoint({placement.origin.x, placement.origin.y, 0});
    // Subtracting the object's own position leaves only the turned and scaled offset from the
    // pivot, which is then added to the pivot that layout chose, carried into the world by the
    // canvas.
    Vector3 world = t.TransformPoint({local.x, local.y, 0}) - t.Position() + pivot;
    return MulPoint(viewProjection, world);
  }
};

// Returns the text's bottom-left corner. The enum counts row by row in threes: MiddleLeft is 3, so
// row 1, column 0. For MiddleCenter in x from -50 to 50, a text 40 wide starts at -20; one 120
// wide starts at -60 and sticks out equally on both sides.
Vector2 TextOffset(TextAlignment a, Vector2 lo, Vector2 hi, Vector2 size) {
  int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
  float x = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - size.x) * 0.5f : hi.x - size.x;
  float y = row == 0 ? hi.y - size.y : row == 1 ? (lo.y + hi.y - size.y) * 0.5f : lo.y;
  return {x, y};
}

// Where an item's quad goes: its rectangle (lo to hi in the object's local units) mapped to clip
// space, the alpha of the fading groups above it, and whether it stands in the world.
struct ItemFrame {
  const ClipMapper& toClip;
  Vector2 lo, hi;
  float alpha;
  bool worldSpace;
};

void AddImage(Image& image, const ItemFrame& at, UiTextures& textures, QuadList& quads) {
  Quad q;
  // The sprite is loaded (or its failure logged) the first time the image is drawn, filled or not.
  if (image.sprite.IsSet()) q.texture = textures.Sprite(image.sprite.name);
  // With fill 0.25 from the left in a rectangle from -50 to 50, the right edge lands at -25 and
  // its u is 0.25: the image is cut, not squeezed. `local` stays relative to the whole rectangle,
  // so a circle or rounded corner keeps its place while the fill changes.
  FillRect fill = FilledPart(image.fillAmount, image.fillMethod, image.fillOrigin);
  if (fill.max.x <= fill.min.x || fill.max.y <= fill.min.y) return;
  Corners(fill.min, fill.max, q.local);
  for (int i = 0; i < 4; ++i) {
    Vector2 f = q.local[i];
    q.uv[i] = {f.x, 1 - f.y};  // texture rows run from the image's top down
    q.clip[i] = at.toClip({at.lo.x + f.x * (at.hi.x - at.lo.x), at.lo.y + f.y * (at.hi.y - at.lo.y)});
  }
  q.color = image.color;
  q.color.a *= at.alpha;
  // Converts by number, so both enums must number their shapes alike.
  q.shape = static_cast<QuadShape>(image.shape);
  if (image.shape == ImageShape::Rounded) {
    Vector2 size = at.hi - at.lo;
    // The radius is capped at half the shorter side. A 100 x 40 image with radius 30 gets 20,
    // stored as fractions of width and height: (0.2, 0.5).
    float radius = std::min({image.cornerRadius, std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f});
    // A side of zero would divide by zero below; corner and lip then keep the quad's defaults.
    if (size.x != 0 && size.y != 0) {
      q.corner = {radius / std::abs(size.x), radius / std::abs(size.y)};
      q.lip = std::clamp(image.lip / std::abs(size.y), 0.0f, 1.0f);
    }
  }
  // Points into the Image itself, so the image has to live until Render has submitted the quads.
  q.material = image.material.IsSet() ? &image.Material() : nullptr;
  q.inWorld = at.worldSpace;
  quads.Add(std::move(q));
}

// `screenScale`: screen pixels per canvas unit of a screen-space text.
void AddText(const Text& text, const ItemFrame& at, float screenScale, UiTextures& textures, QuadList& quads) {
  // Texture pixels per canvas unit. Screen texts use the real scale so that a texel matches a
  // pixel.
  float k = at.worldSpace ? kWorldTextOversampling : screenScale;
  int pixels = std::clamp(static_cast<int>(std::lround(static_cast<float>(text.fontSize) * k)), 1, kMaxTextPixels);
  std::shared_ptr<const Texture> t = textures.Text(textures.FontFile(text.font.name), pixels, text.text);
  if (!t) return;
  // Taken from the clamped size, so the limit costs sharpness and not layout: size 200 in the
  // world asks for 400 pixels, gets 256, and each pixel then covers 0.78 units. In the usual case,
  // size 32 at scale 1.5 renders at 48 pixels, and a texture 96 wide covers 64 units.
  float unitsPerPixel = static_cast<float>(text.fontSize) / static_cast<float>(pixels);
  Vector2 size{static_cast<float>(t->Width()) * unitsPerPixel, static_cast<float>(t->Height()) * unitsPerPixel};
  Vector2 origin = TextOffset(text.alignment, at.lo, at.hi, size);
  auto add = [&](Vector2 from, Color color) {
    Quad q;
    Vector2 corners[4];
    Corners(from, from + size, corners);
    Corners({0, 0}, {1, 1}, q.local);
    for (int i = 0; i < 4; ++i) {
      q.clip[i] = at.toClip(corners[i]);
      q.uv[i] = {q.local[i].x, 1 - q.local[i].y};  // texture rows run from the text's top down
    }
    q.color = color;
    q.color.a *= at.alpha;
    q.texture = t;
    q.inWorld = at.worldSpace;
    quads.Add(std::move(q));
  };
  // The shadow enters the list first so that the text lies over it. Its alpha is faded by the
  // groups as well.
  if (text.shadowColor.a > 0) add(origin + text.shadowOffset, text.shadowColor);
  add(origin, text.color);
}

template <typename Visit>
void ForEachButton(SceneObject& object, Visit&& visit) {
  // These two tests match the ones in DrawObject. Keep them in step, or buttons in a branch that
  // is not drawn, such as an idle joystick's, would take presses.
  if (!object.ActiveInHierarchy()) return;
  if (auto* j = object.GetComponent<Joystick>(); j && j->Enabled() && !j->Showing()) return;
  if (auto* b = object.GetComponent<Button>()) visit(*b);
  for (int i = 0; i < object.ChildCount(); ++i)
    if (!object.Child(i).IsDestroyed()) ForEachButton(object.Child(i), visit);
}

// The root canvases in drawing order, each beside its place among the scene's components: world
// space first, then by sort order, then in the scene's order. Into `out`, whose storage is kept.
void CollectRootCanvases(const Scene& scene, std::vector<std::pair<Canvas*, size_t>>& out) {
  out.clear();
  const std::vector<Component*>& all = scene.AllComponents();
  for (size_t i = 0; i < all.size(); ++i)
    if (auto* canvas = dynamic_cast<Canvas*>(all[i]);
        canvas && canvas->IsActiveAndEnabled() && !UnderAnotherCanvas(canvas->Object()))
      out.emplace_back(canvas, i);
  // A sort with the scene's order as the tie-breaker: a stable sort would take a buffer from the
  // heap every frame.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    // World canvases sort first, so screen-space ones cover them whatever their sort order.
    if (a.first->IsScreenSpace() != b.first->IsScreenSpace()) return !a.first->IsScreenSpace();
    if (a.first->sortOrder != b.first->sortOrder) return a.first->sortOrder < b.first->sortOrder;
    return a.second < b.second;
  });
}

// Builds a fresh list at each call; Render uses CollectRootCanvases with a kept buffer instead.
std::vector<Canvas*> RootCanvases(const Scene& scene) {
  std::vector<std::pair<Canvas*, size_t>> ordered;
  CollectRootCanvases(scene, ordered);
  std::vector<Canvas*> out;
  out.reserve(ordered.size());
  for (const auto& entry : ordered) out.push_back(entry.first);
  return out;
}

struct UiServices {
  Ui::CameraSource camera;
};

// Created at first use, so a camera source can be set during start-up regardless of the order in
// which static objects are initialised.
UiServices& Services() {
  static UiServices services;
  return services;
}

}  // namespace

// --- Ui

PressResult Ui::Press(Scene& scene, const std::string& path) {
  using Kind = PressResult::Kind;
  SceneObject* object = scene.Find(path);
  if (!object) return {Kind::NoObject};
  Button* button = object->GetComponent<Button>();
  if (!button) return {Kind::NoButton};
  // A null refusal means the button accepts the press; otherwise the reason is passed on to the
  // caller.
  if (const char* refusal = button->Refusal()) return {Kind::Refused, refusal};
  button->Press();
  return {Kind::Pressed};
}

// Keeps overwriting `top` while walking in drawing order, so the last match wins. World-space
// canvases are left out, since their rectangles are not in screen pixels.
Button* Ui::ButtonAt(Scene& scene, Vector2 pixels) {
  Button* top = nullptr;
  for (Canvas* canvas : RootCanvases(scene)) {
    if (!canvas->IsScreenSpace()) continue;
    ForEachButton(canvas->Object(), [&](Button& b) {
      // A button that cannot be pressed does not block the point: one lying beneath it can still
      // be found.
      if (!b.CanBePressed()) return;
      std::optional<UiPlacement> p = PlacementOf(b.Object());
      if (p && p->Contains(pixels)) top = &b;
    });
  }
  return top;
}

void Ui::SetCameraSource(CameraSource source) { Services().camera = std::move(source); }

// False when no source is set or the source has no camera; the matrix is then not to be used.
bool Ui::CameraMatrix(float viewProjection[16]) {
  return Services().camera && Services().camera(viewProjection);
}

// --- UiSystem

UiSystem::UiSystem(Scene& scene) : scene_(scene), textures_(std::make_unique<UiTextures>()) {}
UiSystem::~UiSystem() = default;

std::vector<Canvas*> UiSystem::Canvases() const { return RootCanvases(scene_); }

void UiSystem::AddJoystick(Joystick& joystick) { joysticks_.emplace_back(&joystick); }

void UiSystem::RemoveJoystick(Joystick& joystick) {
  // Also drops references whose joystick is already gone.
  std::erase_if(joysticks_, [&](const Ref<Joystick>& j) { return j.Get() == &joystick || !j; });
}

// Joysticks go first, so the hit tests in PressButtons run after the widgets have moved to the
// touch.
void UiSystem::Layout() {
  for (const Ref<Joystick>& ref : joysticks_)
    if (Joystick* j = ref.Get(); j && j->IsActiveAndEnabled()) j->Layout();
  PressButtons();
}

// A press needs both ends of a touch: the button under its start is remembered by touch id, and
// pressed only if it is still the topmost pressable one where the touch ends. Sliding off and
// lifting elsewhere cancels it, sliding back does not.
void UiSystem::PressButtons() {
  for (const Touch& touch : Input::Touches()) {
    if (touch.isVirtual) continue;
    if (touch.phase == TouchPhase::Began) {
      if (Button* b = Ui::ButtonAt(scene_, touch.position)) pressing_[touch.id] = Ref<Button>(b);
    } else if (touch.phase == TouchPhase::Ended) {
      auto it = pressing_.find(touch.id);
      if (it == pressing_.end()) continue;
      // Null when the button was destroyed while held. The entry is erased before Press runs, so
      // the touch id is free for a new touch.
      Button* b = it->second.Get();
      pressing_.erase(it);
      if (b && Ui::ButtonAt(scene_, touch.position) == b) b->Press();
    }
  }
}

// The quad list and canvas buffer are members refilled each frame to reuse their storage. Eviction
// comes after DrawQuads, once this frame's texts have been requested and drawn.
void UiSystem::Render() {
  quads_.Clear();
  CollectRootCanvases(scene_, canvases_);
  for (const auto& entry : canvases_) DrawCanvas(*entry.first);
  drawCalls_ = RenderSystem::DrawQuads(quads_);
  textures_->EvictUnusedTexts();
}

void UiSystem::DrawCanvas(Canvas& canvas) {
  float viewProjection[16];
  bool world = !canvas.IsScreenSpace();
  // Without a camera the canvas is skipped. For a screen-space canvas the matrix stays unfilled,
  // and ClipMapper does not read it.
  if (world && !Ui::CameraMatrix(viewProjection)) return;
  DrawObject(canvas.Object(), 1, world, viewProjection);
}

void UiSystem::DrawObject(SceneObject& object, float parentAlpha, bool worldSpace, const float* viewProjection) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* j = object.GetComponent<Joystick>(); j && j->Enabled() && !j->Showing()) return;
  float alpha = parentAlpha;
  if (auto* g = object.GetComponent<FadingGroup>(); g && g->Enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
  // Dims the button's children too, so its label fades with it.
  if (auto* b = object.GetComponent<Button>(); b && b->Enabled() && !b->interactable) alpha *= Button::kDisabledAlpha;
  std::optional<UiPlacement> placement = PlacementOf(object);
  // Without a placement the whole branch below is skipped as well.
  if (!placement) return;
  ClipMapper toClip{object, *placement, worldSpace, viewProjection};
  // The rectangle is measured from the pivot: size 100 x 40 with pivot (0.5, 0.5) runs from (-50,
  // -20) to (50, 20).
  Vector2 lo = -Vector2{placement->pivot.x * placement->size.x, placement->pivot.y * placement->size.y};
  Vector2 hi = lo + placement->size;

  // At alpha 0 nothing is added and no sprite is loaded, but the children are still visited. The
  // image goes before the text, so a label on the same object lies over it.
  if (auto* image = object.GetComponent<Image>(); image && image->Enabled() && alpha > 0)
    AddImage(*image, {toClip, lo, hi, alpha, worldSpace}, *textures_, quads_);
  if (auto* text = object.GetComponent<Text>(); text && text->Enabled() && alpha > 0 && !text->text.empty())
    AddText(*text, {toClip, lo, hi, alpha, worldSpace}, std::abs(placement->scale.y), *textures_, quads_);

  // Children follow their parent and siblings go in index order, so later ones cover earlier ones.
  for (int i = 0; i < object.ChildCount(); ++i)
    if (!object.Child(i).IsDestroyed()) DrawObject(object.Child(i), alpha, worldSpace, viewProjection);
}

int UiSystem::TextRenders() const { return textures_->TextRenders(); }
int UiSystem::CachedTexts() const { return textures_->CachedTexts(); }

}  // namespace snake
