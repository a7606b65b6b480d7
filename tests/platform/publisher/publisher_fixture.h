// Shared set-up for the publisher tests: a fresh LocalPublisher as the service in use, the game
// clock at zero and the event log captured in memory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/core/log.h"
#include "platform/publisher/local_publisher.h"

namespace snake::testing {

class PublisherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::Reset();
    Log::Clear();
    EventLog::SetCapture(true);
    EventLog::ClearCaptured();
  }
  void TearDown() override {
    Publisher::Set(nullptr);
    EventLog::SetCapture(false);
    EventLog::ClearCaptured();
  }
  LocalPublisher& Use(const PublisherConfig& config = {}) {
    auto service = std::make_unique<LocalPublisher>(config);
    LocalPublisher& local = *service;
    Publisher::Set(std::move(service));
    return local;
  }

  static std::string Text(const RecordedEvent& e, const char* key) {
    const EventValue* v = e.Field(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
  }
  static bool Flag(const RecordedEvent& e, const char* key) {
    const EventValue* v = e.Field(key);
    return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
  }
  // The events of one name, in order.
  static std::vector<RecordedEvent> Events(const char* name) {
    std::vector<RecordedEvent> out;
    for (const auto& e : EventLog::Captured())
      if (e.name == name) out.push_back(e);
    return out;
  }
};

}  // namespace snake::testing
