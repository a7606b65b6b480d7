/*
 * Holds the one service in use and stands between the game and that service for rewarded videos.
 * ShowRewardedVideo hands the service a wrapper that checks each answer and puts it in a queue,
 * and DeliverCallbacks runs that queue. SceneChanged makes older requests void.
 */
#include "platform/publisher/publisher.h"

#include "platform/core/log.h"
#include "platform/publisher/local_publisher.h"

namespace snake {
namespace {

std::unique_ptr<Publisher>& Service() {
  static std::unique_ptr<Publisher> service;
  return service;
}

}  // namespace

Publisher& Publisher::Get() {
  auto& service = Service();
  if (!service) service = std::make_unique<LocalPublisher>();
  return *service;
}

void Publisher::Set(std::unique_ptr<Publisher> service) { Service() = std::move(service); }

struct Publisher::Answers {
  uint64_t scene = 0;
  std::vector<std::function<void()>> due;
};

Publisher::Publisher() : answers_(std::make_shared<Answers>()) {}

void Publisher::ShowRewardedVideo(WatchedCallback onDone, const std::string& tag) {
  auto answers = answers_;
  // Shared because a std::function can be copied, and each copy must see that the request was
  // already answered.
  auto answered = std::make_shared<bool>(false);
  const uint64_t scene = answers->scene;
  OpenRewardedVideo(
      [answers, answered, scene, tag, onDone = std::move(onDone)](bool watched) {
        if (*answered) {
          Log::Message("publisher: a second answer to the rewarded video \"" + tag + "\" was dropped");
          return;
        }
        *answered = true;
        if (answers->scene != scene) {
          Log::Message("publisher: the answer to the rewarded video \"" + tag + "\" came after its scene and was dropped");
          return;
        }
        if (onDone) answers->due.push_back([onDone, watched] { onDone(watched); });
      },
      tag);
}

void Publisher::DeliverCallbacks() {
  // The service goes first, so answers it gives here enter the queue and run in this same call.
  // The queue is then swapped out, so an answer added by a running callback waits for the next
  // delivery.
  DeliverServiceCallbacks();
  std::vector<std::function<void()>> due;
  due.swap(answers_->due);
  for (auto& call : due) call();
}

void Publisher::SceneChanged() {
  // The new number rejects answers still to come; clearing the queue drops those already given.
  ++answers_->scene;
  answers_->due.clear();
  ServiceSceneChanged();
}

bool ParseAdOutcome(std::string_view text, AdOutcome& out) {
  if (text == "watch") out = AdOutcome::Watch;
  else if (text == "close") out = AdOutcome::Close;
  else if (text == "unavailable") out = AdOutcome::Unavailable;
  else return false;
  return true;
}

const char* AdOutcomeName(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Watch: return "watch";
    case AdOutcome::Close: return "close";
    case AdOutcome::Unavailable: return "unavailable";
  }
  return "watch";
}

}  // namespace snake
