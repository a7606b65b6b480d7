#include "tools/bot_player.h"

#include <algorithm>
#include <cmath>

#include "flow/level_controller.h"
#include "platform/core/clock.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller_vertical.h"

namespace snake {
namespace {

constexpr int kBladeLayer = SnakeControllerVertical::kBladeLayer;
constexpr uint32_t kGroundMask = ~((1u << SnakeControllerVertical::kSnakeLayer) |
                                   (1u << SnakeControllerVertical::kCutTailLayer));
constexpr float kBodyRadius = 0.17f;   // a segment's reach round its centre
constexpr float kCrawlSpeed = 2.1f;    // units a second on the flat, pushed right
constexpr float kBackSpeed = -1.2f;
constexpr float kSpeedLag = 0.3f;      // seconds the snake takes to reach a new speed
constexpr float kLookBehind = 3;       // units behind the head a blade still matters
constexpr float kLookAhead = 14;       // about what the screen shows ahead of the head
constexpr double kHorizonGo = 4;       // seconds a decision to go is checked for
constexpr double kHorizonStay = 1.5;
constexpr double kJudgeStep = 0.05;
constexpr int kNeck = 3;               // a blade touching this index or below loses the run
constexpr double kLossScreen = 1.6;    // seconds before the loss screen's buttons are pressed
constexpr double kWinScreen = 2.5;
constexpr float kPi = 3.14159265f;

float WrapAngle(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a <= -kPi) a += 2 * kPi;
  return a;
}

// How far a collider reaches from its centre, in world units.
float ReachOf(const Collider& c) {
  Vector3 scale = c.Object().GetTransform().LossyScale();
  float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    Vector3 half = box->size * 0.5f;
    // The blade turns in the course's plane: its reach there is the box's face diagonal.
    return std::sqrt(half.x * half.x + half.y * half.y) * s;
  }
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) return sphere->radius * s;
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) return std::max(capsule->radius, capsule->height * 0.5f) * s;
  return 0.5f * s;
}

}  // namespace

// One way to move for the next few seconds: a target speed along the course, held for `hold`
// seconds, then `after`.
struct BotPlayer::Option {
  const char* name;
  float speed;
  double hold;
  float after;
  double horizon;
};

BotStyle BotStyle::FromSeed(uint64_t seed) {
  std::mt19937_64 r(seed * 0x9E3779B97F4A7C15ull + 1);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(r); };
  BotStyle s;
  s.startDelay = uniform(0.3, 1.2);
  s.reaction = uniform(0.08, 0.22);
  s.patience = uniform(6, 14);
  s.upPush = static_cast<float>(uniform(0.6, 0.85));
  s.margin = static_cast<float>(uniform(0.1, 0.25));
  return s;
}

BotPlayer::BotPlayer(uint64_t seed, bool playOn)
    : style_(BotStyle::FromSeed(seed)), playOn_(playOn), random_(seed) {}

void BotPlayer::SceneLoaded(Scene&) {
  loadedAt_ = Clock::Now();
  deadSince_ = wonAt_ = waitingSince_ = stuckSince_ = backUntil_ = -1;
  bestS_ = -1e9f;
  blades_.clear();
  kind_ = -1;
  applied_ = pending_ = {};
  Steer({});
}

void BotPlayer::Steer(Vector2 axis) { Input::ScriptJoystick(axis.x, axis.y); }

void BotPlayer::PressFirstActive(Scene& scene, std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    SceneObject* o = scene.Find(path);
    if (o && o->ActiveInHierarchy() && Ui::Press(scene, path)) return;
  }
}

// --- the course frame

float BotPlayer::CourseS(Vector3 p) const {
  if (kind_ != 1) return p.x;
  float angle = std::atan2(p.z - axis_.z, p.x - axis_.x);
  return headS_ + WrapAngle(angle - headAngle_) * radius_ * windSign_;
}

float BotPlayer::OffPath(Vector3 p) const {
  if (kind_ != 1) return std::fabs(p.z);
  return std::fabs(std::hypot(p.x - axis_.x, p.z - axis_.z) - radius_);
}

Vector3 BotPlayer::CoursePoint(float s, float y) const {
  if (kind_ != 1) return {s, y, 0};
  float angle = headAngle_ + (s - headS_) / radius_ * windSign_;
  return {axis_.x + radius_ * std::cos(angle), y, axis_.z + radius_ * std::sin(angle)};
}

bool BotPlayer::GroundAt(float s, float fromY, float& groundY) const {
  RaycastHit hit;
  if (!Physics::Raycast(CoursePoint(s, fromY), {0, -1, 0}, hit, 4, kGroundMask)) return false;
  groundY = hit.point.y;
  return true;
}

// --- seeing

BotPlayer::Body BotPlayer::ReadBody(SnakeControllerVertical& snake) {
  Body body;
  Vector3 head = snake.GetTransform().Position();
  body.points.push_back({CourseS(head), head.y});
  for (const auto& ref : snake.elements)
    if (SegmentVertical* s = ref.Get()) {
      Vector3 p = s->GetTransform().Position();
      body.points.push_back({CourseS(p), p.y});
    }
  return body;
}

void BotPlayer::WatchBlades(Scene& scene, float headS) {
  const double now = Clock::Now();
  for (Component* c : scene.AllComponents()) {
    auto* collider = dynamic_cast<Collider*>(c);
    if (!collider || !collider->isTrigger || collider->Object().Layer() != kBladeLayer) continue;
    if (!collider->IsActiveAndEnabled()) continue;
    Vector3 centre = collider->Object().GetTransform().TransformPoint(collider->center);
    float s = CourseS(centre);
    if (s < headS - kLookBehind - 3 || s > headS + kLookAhead) continue;
    blades_[collider].See(now, centre, ReachOf(*collider));
  }
}

bool BotPlayer::NeedsUp(const Body& body) {
  const Vector2 head = body.points.front();
  float here = 0;
  if (!GroundAt(head.x, head.y + 0.6f, here)) here = head.y - 0.15f;
  for (float d = 0.1f; d <= 1.1f; d += 0.1f) {
    float y = 0;
    if (!GroundAt(head.x + d, head.y + 0.9f, y) || y < here - 0.6f) return true;  // a hole
    if (y > here + 0.2f && y - here > 0.3f * d) return true;                     // a step
  }
  return false;
}

// --- judging a way to move

BotPlayer::Verdict BotPlayer::Judge(const Body& body, const Option& option, bool up) const {
  Verdict v;
  const float reach = kBodyRadius + style_.margin;
  float speed = speed_, travelled = 0;
  for (double t = 0; t <= option.horizon; t += kJudgeStep) {
    const float target = t < option.hold ? option.speed : option.after;
    speed += (target - speed) * static_cast<float>(kJudgeStep) / kSpeedLag;
    travelled += speed * static_cast<float>(kJudgeStep);
    for (const auto& [collider, track] : blades_) {
      std::optional<Vector3> at = track.Predict(t + style_.reaction);
      Vector3 lo = at ? *at : track.ReachMin(), hi = at ? *at : track.ReachMax();
      Vector3 mid = (lo + hi) * 0.5f;
      if (OffPath(mid) > track.Radius() + std::fabs(hi.z - lo.z) * 0.5f + 0.4f) continue;
      const float loS = std::min(CourseS(lo), CourseS(hi)), hiS = std::max(CourseS(lo), CourseS(hi));
      for (size_t i = 0; i < body.points.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index >= v.firstHit) break;
        Vector2 p = body.points[i];
        p.x += travelled;
        if (up && index < kNeck) p.y += 0.2f * static_cast<float>(kNeck - index);
        // Distance from the point to the box of places the blade may be.
        float ds = std::max({loS - p.x, 0.0f, p.x - hiS});
        float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
        float r = track.Radius() + reach;
        if (ds * ds + dy * dy < r * r) {
          v.firstHit = index;
          v.when = std::min(v.when, t);
          break;
        }
      }
    }
  }
  return v;
}

// --- playing

Vector2 BotPlayer::Play(Scene& scene, SnakeControllerVertical& snake) {
  const double now = Clock::Now();
  if (kind_ < 0) {
    kind_ = snake.lType == 1 ? 1 : 0;
    axis_ = snake.center;
    Vector3 head = snake.GetTransform().Position();
    headAngle_ = std::atan2(head.z - axis_.z, head.x - axis_.x);
    // Right pushes the head along its right axis, which faces the axis round the course.
    Vector3 toAxis{axis_.x - head.x, 0, axis_.z - head.z};
    Vector3 right = FacingRotation(toAxis) * Vector3::Right();
    Vector3 tangent{-std::sin(headAngle_), 0, std::cos(headAngle_)};
    windSign_ = Dot(right, tangent) >= 0 ? 1.0f : -1.0f;
    headS_ = lastHeadS_ = 0;
    lastTime_ = now;
  }
  if (kind_ == 1) {
    Vector3 head = snake.GetTransform().Position();
    float angle = std::atan2(head.z - axis_.z, head.x - axis_.x);
    headS_ += WrapAngle(angle - headAngle_) * radius_ * windSign_;
    headAngle_ = angle;
    radius_ = std::max(1.0f, std::hypot(head.x - axis_.x, head.z - axis_.z));
  } else {
    headS_ = snake.GetTransform().Position().x;
  }
  const double dt = now - lastTime_;
  if (dt > 0) speed_ += ((headS_ - lastHeadS_) / static_cast<float>(dt) - speed_) * 0.3f;
  lastHeadS_ = headS_;
  lastTime_ = now;

  Body body = ReadBody(snake);
  WatchBlades(scene, headS_);
  for (auto it = blades_.begin(); it != blades_.end();)
    it = CourseS(it->second.Last()) < headS_ - kLookBehind - body.points.size() * 0.2f ? blades_.erase(it) : ++it;

  // Stuck at a step: push harder, then back off and try again.
  if (headS_ > bestS_ + 0.1f) {
    bestS_ = headS_;
    stuckSince_ = now;
  }
  bool up = NeedsUp(body);
  if (now < backUntil_) {
    lastChoice_ = "back";
    return {-1, 0};
  }
  const bool stuck = stuckSince_ >= 0 && now - stuckSince_ > 2.5 && waitingSince_ < 0;
  if (stuck) up = true;
  if (stuck && now - stuckSince_ > 5) {
    backUntil_ = now + 0.6;
    stuckSince_ = now;
  }

  const Option go{"go", kCrawlSpeed, kHorizonGo, kCrawlSpeed, kHorizonGo};
  const Option creep{"creep", kCrawlSpeed, 0.3, 0, kHorizonStay};
  const Option hold{"wait", 0, kHorizonStay, 0, kHorizonStay};
  const Option back{"back", kBackSpeed, 0.6, 0, kHorizonStay};
  const int n = static_cast<int>(body.points.size());
  Verdict goV = Judge(body, go, up);
  const Option* choice = &go;
  if (goV.firstHit < 1000) {
    const bool patient = waitingSince_ >= 0 && now - waitingSince_ > style_.patience;
    // A cut that keeps most of the body, once waiting has gone on long enough.
    if (patient && goV.firstHit > kNeck && goV.firstHit >= n / 2) {
      choice = &go;
    } else if (Judge(body, creep, up).firstHit == 1000) {
      choice = &creep;
    } else if (Judge(body, hold, false).firstHit == 1000) {
      choice = &hold;
    } else if (Judge(body, back, false).firstHit == 1000) {
      choice = &back;
    } else if (goV.firstHit > kNeck) {
      choice = &go;
    } else {
      choice = &hold;
    }
  }
  lastChoice_ = choice == &go && goV.firstHit < 1000 ? "cut" : choice->name;
  if (choice == &go) waitingSince_ = -1;
  else if (waitingSince_ < 0 && choice != &creep) waitingSince_ = now;

  if (choice == &go || choice == &creep) return {1, up ? style_.upPush : 0.0f};
  if (choice == &back) return {-1, 0};
  return {speed_ > 0.4f ? -0.6f : 0.0f, 0};
}

void BotPlayer::PollInput() {
  Scene* scene = Scene::Active();
  if (!scene) return;
  const double now = Clock::Now();
  LevelController* lc = Singleton<LevelController>::Instance();
  SnakeControllerVertical* snake = scene->FindFirst<SnakeControllerVertical>();
  Vector2 want{};
  if (now - loadedAt_ < style_.startDelay || !lc) {
    want = {};
  } else if (lc->levelFinished) {
    if (wonAt_ < 0) wonAt_ = now;
    if (playOn_ && now - wonAt_ > kWinScreen)
      PressFirstActive(*scene, {"/Canvas/EndGame/NextBtn", "/Canvas/EndGame/LoseItBtn"});
  } else if (!snake) {
    want = {1, 0};  // the horizontal snake: crawl on
  } else if (snake->isDead) {
    if (deadSince_ < 0) deadSince_ = now;
    if (now - deadSince_ > kLossScreen)
      PressFirstActive(*scene, {"/Canvas/DeathBg/Panel/RestartBtnEnd", "/Canvas/DeathBg/Panel/NoThankYou"});
  } else if (snake->lType == 2) {
    want = {};  // the end run runs by itself
  } else {
    if (deadSince_ >= 0) {
      // Revived: the head waits for a fresh push.
      deadSince_ = -1;
      kind_ = -1;
      Steer({});
      applied_ = pending_ = {};
      return;
    }
    want = Play(*scene, *snake);
  }
  // The decision reaches the thumb a reaction time later.
  if (want.x != pending_.x || want.y != pending_.y) {
    pending_ = want;
    pendingAt_ = now;
  }
  if (now - pendingAt_ >= style_.reaction && (applied_.x != pending_.x || applied_.y != pending_.y)) {
    applied_ = pending_;
    Steer(applied_);
  }
}

}  // namespace snake
