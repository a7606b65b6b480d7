#include "platform/app/store_command.h"

#include <charconv>
#include <filesystem>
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

int RunStoreCommand(const StoreCommand& command, std::ostream& out, std::ostream& err) {
  const std::string path = command.storePath.empty() ? Store::DefaultPath() : command.storePath;
  std::error_code ec;
  if (command.action != StoreCommand::Action::Set && !std::filesystem::exists(path, ec)) {
    err << "snake store: no settings store at " << path << "\n";
    return kExitError;
  }
  try {
    Store::Open(path);
  } catch (const StoreError& e) {
    err << "snake store: " << e.what() << "\n";
    return kExitError;
  }

  int status = kExitOk;
  switch (command.action) {
    case StoreCommand::Action::List:
      for (const auto& entry : Store::Entries())
        out << entry.key << '\t' << KindText(entry.value) << '\t' << ValueText(entry.value) << '\n';
      break;
    case StoreCommand::Action::Get:
      if (auto v = Store::Get(command.key)) {
        out << ValueText(*v) << '\n';
      } else {
        err << "snake store: no key \"" << command.key << "\" in " << path << "\n";
        status = kExitError;
      }
      break;
    case StoreCommand::Action::Set:
      if (command.kind == StoreCommand::Kind::Int)
        Store::SetInt(command.key, command.intValue);
      else
        Store::SetFloat(command.key, command.floatValue);
      Store::Save();
      if (Store::PendingWrites() > 0) status = kExitError;  // the save failed and said why
      break;
  }
  Store::Close();
  return status;
}

}  // namespace snake
