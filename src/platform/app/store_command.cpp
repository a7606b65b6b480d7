#include "platform/app/store_command.h"

#include <charconv>
#include <ostream>

#include "platform/app/command_line.h"
#include "platform/store/store.h"

namespace snake {
namespace {

// Shortest text that reads back as the same float, always with a decimal point or exponent.
std::string FloatText(float v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string text(buf, end);
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

std::string ValueText(const StoredValue& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  return FloatText(std::get<float>(v));
}

const char* KindText(const StoredValue& v) { return std::holds_alternative<int32_t>(v) ? "int" : "float"; }

}  // namespace

namespace {

// list and get read a snapshot: an inspection never changes the store, damaged or not.
int Inspect(const StoreCommand& command, const std::string& path, std::ostream& out, std::ostream& err) {
  StoreSnapshot snapshot;
  try {
    snapshot = Store::Peek(path);
  } catch (const StoreError& e) {
    err << "snake store: " << e.what() << "\n";
    return kExitError;
  }
  for (const auto& problem : snapshot.problems) err << "snake store: " << problem << "\n";
  if (command.action == StoreCommand::Action::List) {
    for (const auto& entry : snapshot.entries)
      out << entry.key << '\t' << KindText(entry.value) << '\t' << ValueText(entry.value) << '\n';
    return kExitOk;
  }
  for (const auto& entry : snapshot.entries)
    if (entry.key == command.key) {
      out << ValueText(entry.value) << '\n';
      return kExitOk;
    }
  err << "snake store: no key \"" << command.key << "\" in " << path << "\n";
  return kExitError;
}

}  // namespace

int RunStoreCommand(const StoreCommand& command, std::ostream& out, std::ostream& err) {
  const std::string path = command.storePath.empty() ? Store::DefaultPath() : command.storePath;
  if (command.action != StoreCommand::Action::Set) return Inspect(command, path, out, err);
  try {
    Store::Open(path);
  } catch (const StoreError& e) {
    err << "snake store: " << e.what() << "\n";
    return kExitError;
  }
  if (command.kind == StoreCommand::Kind::Int)
    Store::SetInt(command.key, command.intValue);
  else
    Store::SetFloat(command.key, command.floatValue);
  Store::Save();
  // A failed save has said why; the value is not kept.
  const bool saved = Store::PendingWrites() == 0;
  Store::Close();
  return saved ? kExitOk : kExitError;
}

}  // namespace snake
