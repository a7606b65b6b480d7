/*
 * Stores each message in one process-wide state, echoes warnings and errors to stderr if enabled,
 * then calls the listeners synchronously in order of their names. All three levels go through
 * Write, so they share the size limit and this order.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <map>

namespace snake {
namespace {

struct LogState {
  std::vector<LogEntry> entries;
  std::map<std::string, Log::Listener> listeners;
  bool echoErrors = true;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view text) {
  auto& s = State();
  s.entries.push_back({level, std::string(text)});
  // Keep the in-memory copy bounded for long runs.
  if (s.entries.size() > 10000) s.entries.erase(s.entries.begin(), s.entries.begin() + 5000);
  // Taken only after the trim, which shifts the remaining entries and would leave an earlier
  // reference pointing at the wrong one. The 10001st entry triggers it: the oldest 5000 go and
  // 5001 stay.
  const LogEntry& e = s.entries.back();
  if (level == LogLevel::Error && s.echoErrors) std::fprintf(stderr, "error: %s\n", e.text.c_str());
  if (level == LogLevel::Warning && s.echoErrors) std::fprintf(stderr, "warning: %s\n", e.text.c_str());
  for (auto& [name, l] : s.listeners) l(e);
}

}  // namespace

void Log::Message(std::string_view text) { Write(LogLevel::Message, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
const std::vector<LogEntry>& Log::Entries() { return State().entries; }

// Matches a case-sensitive substring at exactly this level, among the entries that the trim has
// left.
bool Log::Contains(std::string_view text, LogLevel level) {
  for (const auto& e : State().entries)
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}

void Log::Clear() { State().entries.clear(); }
void Log::SetListener(const std::string& name, Listener l) { State().listeners[name] = std::move(l); }
void Log::RemoveListener(const std::string& name) { State().listeners.erase(name); }
void Log::SetEchoErrors(bool echo) { State().echoErrors = echo; }

}  // namespace snake
