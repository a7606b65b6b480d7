// The automatic player: plays the level in front of it as a reasonable new player would, with the
// joystick a player has (through the same input as the script's `joystick` line). It sees what is
// on screen: the ground ahead (holes and steps, found by looking down along the course), the
// blades (their colliders, watched over time until their beat is known), and its own body. It
// crawls right, pushes up into steps and over holes, and before a blade it waits, creeps or backs
// off until its whole body can pass, accepting a cut tail only after waiting long. After a loss it
// presses the loss screen's restart (a fall past a checkpoint revives there); in `playOn` mode it
// also presses the win screen's way on, so it plays level after level, and takes the skip once a
// level has beaten it three times.
//
// A seed makes the player: its reaction time, its start, its patience, how hard it pushes up, how
// much room it leaves a blade. The same seed with the same game seed plays the same run.
// SNAKE_BOT_DEBUG=1 in the environment makes it explain itself on stderr.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/loop.h"
#include "platform/math/vector.h"
#include "tools/hazard_track.h"

namespace snake {

class Collider;
class SnakeControllerVertical;

struct BotStyle {
  double startDelay = 0.6;   // seconds in the menu before the first push
  double reaction = 0.15;    // seconds a decision takes to reach the joystick
  double patience = 8;       // seconds of waiting at a blade before a cut tail is accepted
  float upPush = 0.7f;       // joystick y when climbing or bridging
  float margin = 0.15f;      // room left between the body and a blade
  static BotStyle FromSeed(uint64_t seed);
};

class BotPlayer : public FrameHook {
 public:
  BotPlayer(uint64_t seed, bool playOn);
  void SceneLoaded(Scene& scene) override;
  void PollInput() override;

  // What it did last (for tests and the course picture): "go", "creep", "wait", "back", "cut".
  const char* LastChoice() const { return lastChoice_; }
  // Everything it did, as script lines ("frame N joystick X Y", "frame N press PATH"): played
  // headless with the same game seed, the script plays the same run.
  const std::string& Recording() const { return recording_; }

 private:
  struct Body {  // the snake in course coordinates: s along the course, y up
    std::vector<Vector2> points;  // head first
    float speed = 0;              // along s, units a second
  };
  struct Option;
  struct Verdict {
    int firstHit = 1000;  // lowest body index a blade would touch; 1000 for none
    double when = 1e9;
  };

  // The joystick this frame calls for.
  Vector2 Play(Scene& scene, SnakeControllerVertical& snake);
  void Steer(Vector2 axis);
  void WatchBlades(Scene& scene, float headS);
  Body ReadBody(SnakeControllerVertical& snake);
  bool NeedsUp(const Body& body);
  bool OverHole(const Body& body) const;
  bool HoleAhead(const Body& body, float within) const;
  struct BladeBox {  // where a blade may be at one moment
    bool onPath = false;
    float loS = 0, hiS = 0, loY = 0, hiY = 0, reach = 0;
  };
  void Forecast();
  Verdict Judge(const Body& body, const Option& option, bool up) const;
  int BestLaterStart(const Body& body, bool up);
  bool NoBladeNear(const Body& body) const;
  static bool Explaining();
  void Explain(const Body& body, const Verdict& go, bool up) const;
  float CourseS(Vector3 p) const;
  float OffPath(Vector3 p) const;
  Vector3 CoursePoint(float s, float y) const;
  bool GroundAt(float s, float fromY, float& groundY) const;
  void PressFirstActive(Scene& scene, std::initializer_list<const char*> paths);

  BotStyle style_;
  bool playOn_;
  std::mt19937_64 random_;
  // The course frame: kind 0 runs along +x; kind 1 winds round `axis_` at `radius_`.
  int kind_ = 0;
  Vector3 axis_{};
  float radius_ = 2;
  float windSign_ = 1;  // which way round the axis the course climbs
  float way_ = 1;       // the joystick's x that goes on: 1, or -1 on a course that winds the other way
  float headAngle_ = 0;
  float headS_ = 0;

  double loadedAt_ = 0;
  double deadSince_ = -1;
  double wonAt_ = -1;
  double waitingSince_ = -1;
  double stuckSince_ = -1;
  float bestS_ = -1e9;
  double backUntil_ = -1;
  bool committed_ = false;  // on the way past a blade
  bool bold_ = false;       // has waited past its patience
  std::deque<std::pair<double, Vector2>> decisions_;  // made, not yet reached the joystick
  Vector2 applied_{};
  float lastHeadS_ = 0;
  double lastTime_ = 0;
  float speed_ = 0;
  float topSpeed_ = 2.1f;  // the crawl speed seen while pushing right
  const char* lastChoice_ = "";
  int lossesHere_ = 0;   // losses at the level being played (kept across its reloads)
  int lossesLevel_ = 0;
  std::map<const Collider*, HazardTrack> blades_;
  std::string recording_;
  std::vector<Ref<Collider>> bladeColliders_;
  Ref<SnakeControllerVertical> snake_;
  std::vector<std::vector<BladeBox>> forecast_;
  double bladesListedAt_ = -1;
  Vector2 lastWant_{};
  double bestLaterAt_ = -1;
  int bestLater_ = 0;
};

}  // namespace snake
