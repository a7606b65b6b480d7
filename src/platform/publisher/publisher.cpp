#include "platform/publisher/publisher.h"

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
