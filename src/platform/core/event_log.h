// The run's event log: one JSON object per line, {"t": seconds, "frame": n, "event": NAME, ...}.
// Tests, replays and level checks assert on it, so event names are only ever added, never renamed.
// Events are kept in memory while capturing (tests) and written to a file when one is open.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace snake {

using EventValue = std::variant<bool, int64_t, double, std::string>;

struct EventField {
  std::string key;
  EventValue value;
  EventField(std::string k, bool v) : key(std::move(k)), value(v) {}
  EventField(std::string k, int v) : key(std::move(k)), value(static_cast<int64_t>(v)) {}
  EventField(std::string k, int64_t v) : key(std::move(k)), value(v) {}
  EventField(std::string k, float v) : key(std::move(k)), value(static_cast<double>(v)) {}
  EventField(std::string k, double v) : key(std::move(k)), value(v) {}
  EventField(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
  EventField(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
  EventField(std::string k, std::string_view v) : key(std::move(k)), value(std::string(v)) {}
};

struct RecordedEvent {
  double t = 0;
  int64_t frame = 0;
  std::string name;
  std::vector<EventField> fields;
  // The value of a field, or nullptr.
  const EventValue* Field(std::string_view key) const;
  std::string Line() const;  // the JSON line as written to the file
};

class EventLog {
 public:
  static void Emit(std::string_view name, std::initializer_list<EventField> fields = {});
  static void Emit(std::string_view name, std::vector<EventField> fields);

  // Opens the file the events go to; false when it cannot be written.
  static bool Open(const std::string& path);
  static void Close();
  static void Flush();
  // Keeps events in memory (tests).
  static void SetCapture(bool capture);
  static const std::vector<RecordedEvent>& Captured();
  static void ClearCaptured();
  static int Count(std::string_view name);
  static const RecordedEvent* Last(std::string_view name);
  // Routes Log messages to "log" and "error" events.
  static void ForwardLog(bool forward);
};

}  // namespace snake
