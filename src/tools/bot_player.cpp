#include "tools/bot_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "level/collision_layers.h"
#include "flow/level_controller.h"
#include "platform/core/clock.h"
#include "platform/input/script_input.h"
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

constexpr int kBladeLayer = layers::kBlade;
constexpr uint32_t kGroundMask = ~((1u << layers::kSnake) |
                                   (1u << layers::kCutTail));
constexpr float kBodyRadius = 0.15f;   // a segment's reach round its centre
constexpr float kCrawlSpeed = 2.1f;    // units a second on the flat, pushed right
constexpr float kBackSpeed = -1.2f;
constexpr float kSpeedLag = 0.12f;     // seconds the snake takes to reach a new speed (it turns at once)
constexpr float kLookBehind = 3;       // units behind the head a blade still matters
constexpr float kLookAhead = 14;       // about what the screen shows ahead of the head
constexpr double kHorizonGo = 4;       // seconds a decision to go is checked for
constexpr double kHorizonStay = 1.5;
constexpr double kJudgeStep = 0.05;
constexpr int kDecideEveryFrames = 3;
constexpr double kForecastSeconds = 8.5;  // the longest way of moving weighed
constexpr double kTiming = 0.12;       // seconds a player's timing may be off by
constexpr float kBoldReach = 0.83f;    // a square's half side over its mean reach as it turns
constexpr int kNeck = 3;               // a blade touching this index or below loses the run
constexpr double kLossScreen = 1.6;    // seconds before the loss screen's buttons are pressed
constexpr double kWinScreen = 2.5;
constexpr int kLossesBeforeSkip = 3;
constexpr double kGiveUp = 90;         // seconds on one level before a player playing on takes the skip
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
    // The blade turns in the course's plane: between the half side and the half face diagonal,
    // as a player judges a turning square.
    float side = std::max(half.x, half.y);
    return (side + std::sqrt(half.x * half.x + half.y * half.y)) * 0.5f * s;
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
  s.margin = static_cast<float>(uniform(0.04, 0.14));
  return s;
}

BotPlayer::BotPlayer(uint64_t seed, bool playOn)
    : style_(BotStyle::FromSeed(seed)), playOn_(playOn), random_(seed) {}

void BotPlayer::SceneLoaded(Scene&) {
  loadedAt_ = Clock::Now();
  deadSince_ = wonAt_ = waitingSince_ = stuckSince_ = backUntil_ = -1;
  committed_ = bold_ = false;
  bestS_ = -1e9f;
  blades_.clear();
  snake_ = {};
  bestLaterAt_ = -1;
  topSpeed_ = kCrawlSpeed;
  bladeColliders_.clear();
  bladesListedAt_ = -1;
  kind_ = -1;
  applied_ = {};
  decisions_.clear();
  Steer({});
}

// What the player feeds now reaches the game in the next frame's input step, where a script's
// line of that frame number is delivered: the recording names that frame.
void BotPlayer::Steer(Vector2 axis) {
  ScriptInput::Joystick(axis.x, axis.y);
  char line[96];
  std::snprintf(line, sizeof line, "frame %lld joystick %.9g %.9g\n", static_cast<long long>(Clock::FrameCount() + 1),
                static_cast<double>(axis.x), static_cast<double>(axis.y));
  recording_ += line;
}

void BotPlayer::PressFirstActive(Scene& scene, std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    SceneObject* o = scene.Find(path);
    if (o && o->ActiveInHierarchy() && Ui::Press(scene, path)) {
      recording_ += "frame " + std::to_string(Clock::FrameCount()) + " press " + path + "\n";
      return;
    }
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
  // The scene's blades, looked for again once a second (levels may switch some on and off).
  if (now - bladesListedAt_ >= 1.0 || bladesListedAt_ < 0) {
    bladesListedAt_ = now;
    bladeColliders_.clear();
    for (Component* c : scene.AllComponents())
      if (auto* collider = dynamic_cast<Collider*>(c); collider && collider->isTrigger && collider->Object().Layer() == kBladeLayer)
        bladeColliders_.push_back(Ref<Collider>(collider));
  }
  for (const Ref<Collider>& ref : bladeColliders_) {
    Collider* collider = ref.Get();
    if (!collider || !collider->IsActiveAndEnabled()) continue;
    Vector3 centre = collider->Object().GetTransform().TransformPoint(collider->center);
    float s = CourseS(centre);
    if (s < headS - kLookBehind - 3 || s > headS + kLookAhead) continue;
    blades_[collider].See(now, centre, ReachOf(*collider));
  }
}

// A hole under the front of the body, or just ahead of the head: no place to stop or back off.
bool BotPlayer::OverHole(const Body& body) const {
  const size_t front = std::min<size_t>(body.points.size(), 4);
  for (size_t i = 0; i <= front; ++i) {
    Vector2 p = i < front ? body.points[i] : body.points.front() + Vector2{0.3f, 0};
    float y = 0;
    if (!GroundAt(p.x, p.y + 0.6f, y) || y < p.y - 0.9f) return true;
  }
  return false;
}

bool BotPlayer::HoleAhead(const Body& body, float within) const {
  const Vector2 head = body.points.front();
  for (float d = 0.3f; d <= within; d += 0.1f) {
    float y = 0;
    if (!GroundAt(head.x + d, head.y + 0.9f, y) || y < head.y - 0.9f) return true;
  }
  return false;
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

// Where each blade on the path may be over the coming seconds, in course coordinates: worked out
// once a decision and shared by every way of moving that it weighs.
void BotPlayer::Forecast() {
  // A player who has waited long grows bold: the moment taken as seen.
  const double timing = bold_ ? 0.0 : kTiming;
  forecast_.clear();
  for (const auto& [collider, track] : blades_) {
    std::vector<BladeBox> boxes;
    for (double t = 0; t <= kForecastSeconds; t += kJudgeStep) {
      // Allowing for a misjudged moment either way.
      std::optional<Vector3> early = track.Predict(std::max(0.0, t + style_.reaction - timing));
      std::optional<Vector3> at = track.Predict(t + style_.reaction);
      std::optional<Vector3> late = track.Predict(t + style_.reaction + timing);
      Vector3 lo = track.ReachMin(), hi = track.ReachMax();
      if (early && at && late) {
        lo = {std::min({early->x, at->x, late->x}), std::min({early->y, at->y, late->y}), std::min({early->z, at->z, late->z})};
        hi = {std::max({early->x, at->x, late->x}), std::max({early->y, at->y, late->y}), std::max({early->z, at->z, late->z})};
      }
      Vector3 mid = (lo + hi) * 0.5f;
      BladeBox b;
      b.onPath = OffPath(mid) <= track.Radius() + std::fabs(hi.z - lo.z) * 0.5f + 0.4f;
      b.loS = std::min(CourseS(lo), CourseS(hi));
      b.hiS = std::max(CourseS(lo), CourseS(hi));
      b.loY = lo.y;
      b.hiY = hi.y;
      // Bold, a player cuts it as fine as the blade's flat side.
      b.reach = track.Radius() * (bold_ ? kBoldReach : 1.0f);
      boxes.push_back(b);
    }
    forecast_.push_back(std::move(boxes));
  }
}

BotPlayer::Verdict BotPlayer::Judge(const Body& body, const Option& option, bool up) const {
  Verdict v;
  const float reach = kBodyRadius + (bold_ ? 0.0f : style_.margin);
  // The snake turns at once: a push forward starts from rest at worst.
  float speed = option.speed > 0 ? std::max(speed_, 0.0f) : speed_, travelled = 0;
  size_t step = 0;
  for (double t = 0; t <= option.horizon; t += kJudgeStep, ++step) {
    const float target = t < option.hold ? option.speed : option.after;
    speed += (target - speed) * static_cast<float>(kJudgeStep) / kSpeedLag;
    travelled += speed * static_cast<float>(kJudgeStep);
    for (const std::vector<BladeBox>& boxes : forecast_) {
      const BladeBox& b = boxes[std::min(step, boxes.size() - 1)];
      if (!b.onPath) continue;
      const float r = b.reach + reach;
      for (size_t i = 0; i < body.points.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index >= v.firstHit) break;
        Vector2 p = body.points[i];
        p.x += travelled;
        if (up && index < kNeck) p.y += 0.2f * static_cast<float>(kNeck - index);
        // Distance from the point to the box of places the blade may be.
        float ds = std::max({b.loS - p.x, 0.0f, p.x - b.hiS});
        float dy = std::max({b.loY - p.y, 0.0f, p.y - b.hiY});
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

// The most of the body any start within the blades' beat would keep: the body index the first
// blade touches when the snake waits `delay` and then goes, at its best delay.
int BotPlayer::BestLaterStart(const Body& body, bool up) {
  // The best moment moves slowly: looked for again four times a second.
  const double now = Clock::Now();
  if (now - bestLaterAt_ < 0.25) return bestLater_;
  bestLaterAt_ = now;
  double beat = 0;
  for (const auto& [collider, track] : blades_) beat = std::max(beat, track.Period());
  if (beat <= 0) beat = 3;
  int best = 0;
  for (double delay = 0.1; delay <= std::min(beat, 4.0) && best < 1000; delay += 0.1) {
    Option later{"later", 0, delay, std::max(kCrawlSpeed, topSpeed_), delay + kHorizonGo};
    best = std::max(best, Judge(body, later, up).firstHit);
  }
  bestLater_ = best;
  return best;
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
    way_ = 1;
    // A course that winds the other way is climbed holding left: where right leads off the ramp
    // and left finds it, the player turns round.
    if (kind_ == 1) {
      float y = 0;
      const bool rightHolds = GroundAt(0.8f, head.y + 0.5f, y) && y > head.y - 0.6f;
      const bool leftHolds = GroundAt(-0.8f, head.y + 0.5f, y) && y > head.y - 0.6f;
      if (!rightHolds && leftHolds) {
        way_ = -1;
        windSign_ = -windSign_;
      }
    }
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
  if (dt > 0) speed_ += ((headS_ - lastHeadS_) / static_cast<float>(dt) - speed_) * 0.25f;
  lastHeadS_ = headS_;
  lastTime_ = now;

  Body body = ReadBody(snake);
  WatchBlades(scene, headS_);
  // A player makes up their mind a few times a second, not every frame.
  if (Clock::FrameCount() % kDecideEveryFrames != 0 && lastTime_ > 0) return lastWant_;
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
    return {-way_, 0};
  }
  const bool stuck = stuckSince_ >= 0 && now - stuckSince_ > 2.5 && waitingSince_ < 0;
  if (stuck) up = true;
  if (stuck && now - stuckSince_ > 5) {
    backUntil_ = now + 0.6;
    stuckSince_ = now;
  }

  // How fast this snake crawls, as seen while pushing right (a long snake pushes harder).
  if (applied_.x > 0.9f && speed_ > 0.5f) topSpeed_ += (speed_ - topSpeed_) * 0.05f;
  const float top = std::max(kCrawlSpeed, topSpeed_);
  const Option go{"go", top, kHorizonGo, top, kHorizonGo};
  // Staying put must be safe for a whole beat of the blades about.
  double stay = kHorizonStay;
  for (const auto& [collider, track] : blades_) stay = std::max(stay, std::min(track.Period(), 7.0) + 0.3);
  // A creep is judged as a fast lunge that stops late, so that it never ends within reach.
  const Option creep{"creep", top * 1.3f, 0.35, 0, stay};
  const Option hold{"wait", 0, stay, 0, stay};
  const Option back{"back", kBackSpeed, 0.6, 0, stay};
  bold_ = waitingSince_ >= 0 && now - waitingSince_ > style_.patience;
  Forecast();
  Verdict goV = Judge(body, go, up);
  const Option* choice = &go;
  const bool overHole = OverHole(body);
  if (overHole) {
    // Halfway over a hole there is no stopping: on across it.
  } else if (committed_) {
    // Once on the way, a player keeps going unless a blade is about to take the head.
    if (goV.firstHit <= kNeck && goV.when < 0.5) {
      committed_ = false;
      choice = Judge(body, hold, false).firstHit == 1000 ? &hold : &back;
    }
  } else if (goV.firstHit < 1000) {
    // A blade that lets no whole body by: go at the moment that keeps the most of it.
    const bool bestMoment = goV.firstHit > kNeck && goV.firstHit >= BestLaterStart(body, up);
    if (bestMoment || (bold_ && goV.firstHit >= kNeck)) {
      choice = &go;
      committed_ = true;
    } else if (!HoleAhead(body, 1.2f) && Judge(body, creep, up).firstHit == 1000) {
      choice = &creep;
    } else if (Judge(body, hold, false).firstHit == 1000) {
      choice = &hold;
    } else if (Judge(body, back, false).firstHit == 1000) {
      choice = &back;
    } else if (goV.firstHit > kNeck) {
      choice = &go;
      committed_ = true;
    } else {
      choice = &hold;
    }
  } else if (waitingSince_ >= 0) {
    committed_ = true;  // the way is clear after a wait: go through
  }
  // Past every blade that was in the way: crawl on freely.
  if (committed_ && goV.firstHit == 1000 && NoBladeNear(body)) committed_ = false;
  lastChoice_ = choice == &go && goV.firstHit < 1000 ? "cut" : choice->name;
  if (Explaining() && Clock::FrameCount() % 6 == 0) Explain(body, goV, up);
  if (choice == &go) waitingSince_ = -1;
  else if (waitingSince_ < 0 && choice != &creep) waitingSince_ = now;

  if (choice == &go || choice == &creep) return {way_, up ? style_.upPush : 0.0f};
  if (choice == &back) return {-way_, 0};
  // Waiting: brake while the snake still slides on.
  return {speed_ > 0.8f ? -0.6f * way_ : 0.0f, 0};
}

// SNAKE_BOT_DEBUG=1 in the environment: the player says on stderr, ten times a second, what it
// sees and what it chose (time, head along the course, height, speed, push up, choice, "!" when
// committed, the body index the way on would cut and when, and each blade with its beat).
bool BotPlayer::Explaining() {
  static const bool explaining = std::getenv("SNAKE_BOT_DEBUG") != nullptr;
  return explaining;
}

void BotPlayer::Explain(const Body& body, const Verdict& go, bool up) const {
  std::fprintf(stderr, "t=%.2f s=%.2f y=%.2f v=%.2f up=%d %s%s goHit=%d@%.2f n=%zu", Clock::Now(), headS_,
               body.points[0].y, speed_, up ? 1 : 0, lastChoice_, committed_ ? "!" : "", go.firstHit, go.when,
               body.points.size());
  for (const auto& [collider, track] : blades_)
    std::fprintf(stderr, " [blade s=%.1f y=%.2f beat=%.2f watched=%.1f]", CourseS(track.Last()), track.Last().y,
                 track.Period(), track.Watched());
  std::fprintf(stderr, "\n");
}

bool BotPlayer::NoBladeNear(const Body& body) const {
  const float tail = body.points.back().x;
  for (const auto& [collider, track] : blades_) {
    const float s = CourseS(track.Last());
    if (s + track.Radius() + 1 > tail && s - track.Radius() - 1 < body.points.front().x + 1) return false;
  }
  return true;
}

void BotPlayer::PollInput() {
  Scene* scene = Scene::Active();
  if (!scene) return;
  const double now = Clock::Now();
  LevelController* lc = Singleton<LevelController>::Instance();
  // The snake is looked for again only when it is gone (rebuilt by a purchase or a reload).
  if (!snake_) snake_ = Ref<SnakeControllerVertical>(scene->FindFirst<SnakeControllerVertical>());
  SnakeControllerVertical* snake = snake_.Get();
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
    if (deadSince_ < 0) {
      deadSince_ = now;
      if (LevelController::Level != lossesLevel_) lossesHere_ = 0;
      lossesLevel_ = LevelController::Level;
      ++lossesHere_;
    }
    // A player who keeps losing a level takes the skip when it is offered, and restarts otherwise.
    if (now - deadSince_ > kLossScreen) {
      if (playOn_ && lossesHere_ >= kLossesBeforeSkip) PressFirstActive(*scene, {"/Canvas/DeathBg/Panel/SkipBtn"});
      PressFirstActive(*scene, {"/Canvas/DeathBg/Panel/RestartBtnEnd", "/Canvas/DeathBg/Panel/NoThankYou"});
    }
  } else if (snake->lType == 2) {
    want = {};  // the end run runs by itself
  } else {
    if (deadSince_ >= 0) {
      // Revived: the head waits for a fresh push.
      deadSince_ = -1;
      kind_ = -1;
      Steer({});
      applied_ = {};
      decisions_.clear();
      return;
    }
    want = lastWant_ = Play(*scene, *snake);
    // Stuck without dying (waiting for a moment that never comes): skip, as a player gives up.
    if (playOn_ && now - loadedAt_ > kGiveUp) PressFirstActive(*scene, {"/Canvas/InGame/SkipBtnInGame"});
  }
  // Each decision reaches the thumb a reaction time after it is made.
  decisions_.push_back({now, want});
  Vector2 thumb = applied_;
  while (!decisions_.empty() && now - decisions_.front().first >= style_.reaction) {
    thumb = decisions_.front().second;
    decisions_.pop_front();
  }
  if (thumb.x != applied_.x || thumb.y != applied_.y) {
    applied_ = thumb;
    Steer(applied_);
  }
}

}  // namespace snake
