// The engine's plain message and error log. Messages go to the listeners (the event log writes them
// as "log" and "error" events) and are kept in memory so that tests can read them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace snake {

enum class LogLevel { Message, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static void Message(std::string_view text);
  // Something the player or a script asked for that the game takes another way (an unknown cohort).
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  static const std::vector<LogEntry>& Entries();
  static bool Contains(std::string_view text, LogLevel level);
  static void Clear();
  // One listener per name; adding under a name again replaces it.
  static void SetListener(const std::string& name, Listener listener);
  static void RemoveListener(const std::string& name);
  // Errors and warnings also go to stderr unless turned off (tests that provoke errors turn it off).
  static void SetEchoErrors(bool echo);
};

}  // namespace snake
