/*
 * Holds the settings in two process-wide maps in front of one SettingsFile. Reads are answered
 * from `values` alone; a write goes to both `values` and `pending`, and Save hands `pending` to
 * the file as one batch, emptying it only when the commit succeeds. Open closes the previous
 * store, vets the file and replaces a damaged one before it loads `values`, so a path or file it
 * refuses leaves no store open. Peek works on a file directly and leaves this state alone.
 */
#include "platform/store/store.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/core/event_log.h"
#include "platform/core/log.h"
#include "platform/store/damaged_store.h"
#include "platform/store/settings_file.h"
#include "platform/store/store_location.h"

namespace snake {
namespace {

using store_detail::SettingsFile;

struct StoreState {
  std::unique_ptr<SettingsFile> file;
  std::string path;
  // Every value as the game sees it, and the writes not yet committed.
  std::map<std::string, StoredValue, std::less<>> values;
  // Keyed like `values`, so a key set twice before a save is one entry with the last value.
  // std::less<> lets both maps be searched by string_view without building a string.
  std::map<std::string, StoredValue, std::less<>> pending;
  bool closesAtExit = false;
};

// Built on first use. Open reaches it before it registers the exit handler, so the handler runs
// while the maps still exist.
StoreState& State() {
  static StoreState state;
  return state;
}

void CloseAtExit() { Store::Close(); }

// The handler runs before the destructors of everything constructed before it is registered, so
// the log and the event log it may write to are built first.
void RegisterCloseAtExit(StoreState& s) {
  // Each atexit call adds another run of the handler; the flag keeps repeated opens to one.
  if (s.closesAtExit) return;
  Log::Entries();
  EventLog::Captured();
  std::atexit(CloseAtExit);
  s.closesAtExit = true;
}

void ReportDamage(const std::string& path, const std::string& reason,
                  const std::vector<std::string>& keptAs) {
  std::string names;
  for (const auto& n : keptAs) names += (names.empty() ? "" : ", ") + n;
  Log::Error("settings store " + path + " is damaged (" + reason + "); kept aside as " + names +
             "; starting a fresh store");
}

// An absent key and a key of the other kind both give T{}: with 2.5f stored, Read<int32_t> returns
// 0. Get and HasKey tell the two apart.
template <typename T>
T Read(std::string_view key) {
  auto& values = State().values;
  auto it = values.find(key);
  if (it == values.end()) return T{};
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : T{};
}

void Write(std::string_view key, StoredValue value) {
  auto& s = State();
  s.values.insert_or_assign(std::string(key), value);
  s.pending.insert_or_assign(std::string(key), value);
}

}  // namespace

void Store::Open(const std::string& path) {
  // The previous store's pending writes must go to its own file before the state is reused.
  Close();
  auto& s = State();
  RegisterCloseAtExit(s);
  // Comes first because the steps below delete, move or create files at this path.
  store_detail::CheckStorePath(path);
  SettingsFile::RemoveUnfinishedCreations(path);
  std::string damage = store_detail::InspectStoreFile(path);
  // KeepAside moves the damaged file away, so the existence test below then finds nothing and a
  // fresh store is created.
  if (!damage.empty()) ReportDamage(path, damage, store_detail::KeepAside(path));
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) SettingsFile::Create(path);

  // Stays local until the write check has passed; a throw closes it and State() keeps no file.
  auto file = SettingsFile::Open(path);
  // A store that takes no save would lose every bit of progress while the game plays on.
  if (std::string refused = file->RefusedWrites(); !refused.empty())
    throw StoreError("the settings store " + path + " refuses the game's writes (" + refused +
                     "); it is left as it is: repair it, or move it away for a fresh store");
  s.file = std::move(file);
  s.path = path;
  std::vector<std::string> problems;
  // Goes straight into `values`, not through Write, so loaded rows do not count as pending.
  for (auto& entry : s.file->ReadAll(problems)) s.values.insert_or_assign(std::move(entry.key), entry.value);
  for (const auto& p : problems) Log::Error(p);
}

// Reads what is on disk, so writes still pending in an open store do not appear.
StoreSnapshot Store::Peek(const std::string& path) {
  store_detail::CheckStorePath(path);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw StoreError("no settings store at " + path);
  if (std::string damage = store_detail::InspectStoreFile(path); !damage.empty())
    throw StoreError("the settings store " + path + " is damaged (" + damage +
                     "); nothing was changed: the game keeps it aside when it next starts");
  StoreSnapshot snapshot;
  snapshot.entries = store_detail::ReadStoreCopy(path, snapshot.problems);
  return snapshot;
}

bool Store::Close() {
  auto& s = State();
  bool saved = true;
  if (s.file && !s.pending.empty()) {
    // Save returns nothing; an emptied `pending` is the sign that the commit went through.
    Save();
    saved = s.pending.empty();
  }
  s.file.reset();
  s.path.clear();
  s.values.clear();
  // Cleared after a failed save too, and also when no store was open, in which case the result
  // stays true.
  s.pending.clear();
  return saved;
}

bool Store::IsOpen() { return State().file != nullptr; }
// Refers to the live string, which Close empties; copy it to keep it.
const std::string& Store::Path() { return State().path; }
std::string Store::DefaultPath() { return store_detail::DefaultStorePath(); }

int Store::GetInt(std::string_view key) { return Read<int32_t>(key); }
float Store::GetFloat(std::string_view key) { return Read<float>(key); }
bool Store::HasKey(std::string_view key) { return State().values.find(key) != State().values.end(); }
void Store::SetInt(std::string_view key, int value) { Write(key, static_cast<int32_t>(value)); }
void Store::SetFloat(std::string_view key, float value) { Write(key, value); }

void Store::Save() {
  auto& s = State();
  if (!s.file) {
    Log::Error("settings store: save without an open store; " + std::to_string(s.pending.size()) +
               " writes stay in memory only");
    return;
  }
  std::vector<StoreEntry> writes;
  writes.reserve(s.pending.size());
  for (const auto& [key, value] : s.pending) writes.push_back({key, value});
  // With nothing pending the file is not touched, but the event is still emitted, with keys = 0.
  if (!writes.empty()) {
    std::string error = s.file->Commit(writes);
    if (!error.empty()) {
      Log::Error("settings store " + s.path + ": save failed (" + error + "); the writes stay pending");
      return;
    }
    s.pending.clear();
  }
  EventLog::Emit("store_save", {{"keys", static_cast<int>(writes.size())}});
}

std::optional<StoredValue> Store::Get(std::string_view key) {
  auto& values = State().values;
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

std::vector<StoreEntry> Store::Entries() {
  std::vector<StoreEntry> entries;
  for (const auto& [key, value] : State().values) entries.push_back({key, value});
  return entries;
}

int Store::PendingWrites() { return static_cast<int>(State().pending.size()); }

}  // namespace snake
