/*
 * Turns game events into JSON lines in a file, in-memory records, or both, from one process-wide
 * state. Emit stamps an event with the clock's time and frame number, then hands it to whichever
 * outputs are on. Count and Last search only the records in memory, so they see nothing that was
 * emitted while capture was off.
 */
#include "platform/core/event_log.h"

#include <cmath>
#include <cstdio>

#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace snake {
namespace {

struct EventLogState {
  std::FILE* file = nullptr;
  bool capture = false;
  std::vector<RecordedEvent> captured;
};

EventLogState& State() {
  static EventLogState state;
  return state;
}

void AppendEscaped(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would compare as
        // negative and be escaped as control characters. They pass through unchanged instead.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendNumber(std::string& out, double v) {
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[32];
  // Nine significant digits are enough to tell any two floats apart; 0.1f, widened to double,
  // prints as 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  out += buf;
}

void AppendValue(std::string& out, const EventValue& v) {
  if (auto* b = std::get_if<bool>(&v)) out += *b ? "true" : "false";
  else if (auto* i = std::get_if<int64_t>(&v)) out += std::to_string(*i);
  else if (auto* d = std::get_if<double>(&v)) AppendNumber(out, *d);
  else AppendEscaped(out, std::get<std::string>(v));
}

}  // namespace

const EventValue* RecordedEvent::Field(std::string_view key) const {
  // With duplicate keys the first one wins.
  for (const auto& f : fields)
    if (f.key == key) return &f.value;
  return nullptr;
}

std::string RecordedEvent::Line() const {
  std::string out = "{\"t\": ";
  // Rounds to whole microseconds, so 1.23456789 is written as 1.234568.
  AppendNumber(out, std::round(t * 1e6) / 1e6);
  out += ", \"frame\": " + std::to_string(frame) + ", \"event\": ";
  AppendEscaped(out, name);
  for (const auto& f : fields) {
    out += ", ";
    AppendEscaped(out, f.key);
    out += ": ";
    AppendValue(out, f.value);
  }
  out += "}";
  return out;
}

void EventLog::Emit(std::string_view name, std::initializer_list<EventField> fields) {
  // The explicit vector selects the other overload; passing the list on as it is would call this
  // one again.
  Emit(name, std::vector<EventField>(fields));
}

void EventLog::Emit(std::string_view name, std::vector<EventField> fields) {
  auto& s = State();
  // With no output on, an event costs no more than building its arguments.
  if (!s.file && !s.capture) return;
  RecordedEvent e{Clock::Now(), Clock::FrameCount(), std::string(name), std::move(fields)};
  if (s.file) {
    std::string line = e.Line();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), s.file);
  }
  // Comes after the file write because the move empties the event that Line() reads.
  if (s.capture) s.captured.push_back(std::move(e));
}

bool EventLog::Open(const std::string& path) {
  // Releases a file still open from an earlier call; mode "w" then empties an existing file at the
  // new path.
  Close();
  State().file = std::fopen(path.c_str(), "w");
  return State().file != nullptr;
}

void EventLog::Close() {
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

void EventLog::Flush() {
  if (State().file) std::fflush(State().file);
}

void EventLog::SetCapture(bool capture) { State().capture = capture; }
const std::vector<RecordedEvent>& EventLog::Captured() { return State().captured; }
void EventLog::ClearCaptured() { State().captured.clear(); }

int EventLog::Count(std::string_view name) {
  int n = 0;
  for (const auto& e : State().captured) n += e.name == name;
  return n;
}

// Searches from the newest back. The pointer refers into the captured list, so use it before
// another event is captured or the list is cleared.
const RecordedEvent* EventLog::Last(std::string_view name) {
  const auto& c = State().captured;
  for (auto it = c.rbegin(); it != c.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

void EventLog::ForwardLog(bool forward) {
  if (!forward) {
    Log::RemoveListener("event_log");
    return;
  }
  // The fixed listener name means that turning forwarding on twice still writes each message once.
  Log::SetListener("event_log", [](const LogEntry& e) {
    if (e.level == LogLevel::Warning) Emit("log", {{"message", e.text}, {"warning", true}});
    else Emit(e.level == LogLevel::Error ? "error" : "log", {{"message", e.text}});
  });
}

}  // namespace snake
