// Hostile input to the built game, one case a row: store paths that are no regular file, damaged and
// hostile stores, stored values the game cannot play, content that is malformed, out of range or
// incomplete, and scripts that could never end. Each row runs `snake` as a player would and checks
// the exit status, that stderr names the file, the place and the problem, and what is left on disk:
// nothing moved that is not a store, no progress lost, no stray files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace snake::testing {
namespace {

// Each Place links to these files and Patch reads them as its starting text, so nothing in a case
// may write through to them.
const fs::path kContent = fs::path(SNAKE_SOURCE_DIR) / "content";

// A file and the folders it needs.
void WriteNew(const fs::path& path, const std::string& text) {
  // An ofstream does not create missing folders, and WriteFile reports no failure, so without this
  // step a file in a new folder would silently not appear.
  fs::create_directories(path.parent_path());
  WriteFile(path, text);
}

// One case's folder: the store (folder store/, file settings.db), a content folder that mirrors
// the shipped one file by file through symbolic links (so a case can replace one file), and the
// program's output.
class Place {
 public:
  using Runner = std::function<Outcome(const std::vector<std::string>& args)>;
  // The fixture's Run is a protected member, so the test hands it in as a callback and Place can
  // start programs without being a fixture.
  Place(const fs::path& dir, Runner run) : dir_(dir), run_(std::move(run)) {
    // The iterator yields a folder before the entries inside it, so the target folder exists by
    // the time its links are made.
    for (auto it = fs::recursive_directory_iterator(kContent); it != fs::recursive_directory_iterator(); ++it) {
      fs::path to = content() / fs::relative(it->path(), kContent);
      if (it->is_directory()) fs::create_directories(to);
      else fs::create_symlink(it->path(), to);
    }
    // Made here because mkfifo, mknod and sqlite3 do not create the parent folder of the store,
    // and a case that prepares nothing still needs one.
    fs::create_directories(storeFolder());
  }

  fs::path storeFolder() const { return dir_ / "store"; }
  fs::path store() const { return storeFolder() / "settings.db"; }
  fs::path content() const { return dir_ / "content"; }

  // Replaces a content file by the shipped one with `from` replaced by `to` (which must occur).
  void Patch(const std::string& file, const std::string& from, const std::string& to) {
    // The text comes from the shipped file, not from this place's copy, so a second Patch of the
    // same file would drop the first.
    std::string text = ReadFile(kContent / file);
    // Just the first occurrence is replaced. When a text such as "scale": [1.2, 1, 1] could occur
    // twice, the JSON path the row expects depends on which one comes first.
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    text.replace(at, from.size(), to);
    Replace(file, text);
  }
  void Replace(const std::string& file, const std::string& text) {
    // The entry is a symbolic link into the source tree. Writing without removing it would follow
    // the link and overwrite the shipped content; after the removal a plain file takes its place.
    fs::remove(content() / file);
    WriteNew(content() / file, text);
  }

  Outcome Snake(const std::vector<std::string>& args) const { return run_(args); }
  // A short headless run of the shipped game on this place's store and content.
  Outcome Play(std::vector<std::string> extra = {}) const {
    std::vector<std::string> args = {"--headless", "--frames", "3", "--store", store().string(),
                                     "--content", content().string(), "--seed", "1"};
    // The extra arguments go last, after the fixed frame count, store, content and seed.
    args.insert(args.end(), extra.begin(), extra.end());
    return Snake(args);
  }
  Outcome Store(std::vector<std::string> args) const {
    // The subcommand goes in front and the store path at the end: {"get", "Gold"} becomes store
    // get Gold --store followed by the path.
    args.insert(args.begin(), "store");
    args.push_back("--store");
    args.push_back(store().string());
    return Snake(args);
  }
  // "int 6", "float 0.5" or "absent".
  std::string Stored(const std::string& key) const {
    Outcome get = Store({"get", key});
    // Any failing exit counts as absent, so a store that cannot be read gives the same answer as a
    // key that is not there.
    if (get.status != 0) return "absent";
    std::string v = get.out.substr(0, get.out.find('\n'));
    // The kind is judged from the printed text, not asked of the store: "6" gives "int 6", while
    // "0.5" or "1e+20" has a point or an exponent and gives "float". This suits numbers alone; a
    // text value would be labelled by whether it holds a '.' or an 'e'.
    return (v.find_first_of(".e") == std::string::npos ? "int " : "float ") + v;
  }
  void Set(const std::string& key, const std::string& kind, const std::string& value) const {
    Outcome set = Store({"set", key, kind, value});
    // A failed assertion leaves Set but not its caller; the test body notices it through
    // HasFatalFailure before it starts the run.
    ASSERT_EQ(set.status, 0) << set.err;
  }
  void Sql(const std::string& sql) const {
    // This needs the sqlite3 command-line tool on the PATH. The tool creates the database when the
    // file is not there yet, which lets a case build a store with a schema of its own.
    std::string command = "sqlite3 " + ShellQuoted(store().string()) + " " + ShellQuoted(sql);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // Names of the files in the store's folder, sorted.
  std::vector<std::string> StoreFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(storeFolder())) names.push_back(e.path().filename().string());
    // Directory order is unspecified, and callers compare the whole list, so it has to be sorted.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Every file of the store's folder with its bytes, to show that nothing changed.
  std::vector<std::pair<std::string, std::string>> StoreBytes() const {
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& name : StoreFiles()) {
      fs::path p = storeFolder() / name;
      // symlink_status judges the entry itself, not what a link points to. Anything but a regular
      // file is never opened, since reading a FIFO that has no writer would block the test.
      all.emplace_back(name, fs::is_regular_file(fs::symlink_status(p)) ? ReadFile(p) : "(not a file)");
    }
    return all;
  }

 private:
  fs::path dir_;
  Runner run_;
};

// One row of the table. The test calls prepare, then run, compares the exit status, looks for the
// stderr pieces and ends with check. Each row must supply prepare and run, because they are called
// without a test for emptiness.
struct HostileCase {
  const char* name;
  std::function<void(Place&)> prepare;
  // The run: empty means Play() of the shipped game.
  std::function<Outcome(Place&)> run;
  int status;
  // Each piece must occur somewhere in stderr; their order is not checked. These are bare
  // pointers, so a row that uses c_str() needs a string that lives as long as the table.
  std::vector<const char*> stderrHas;
  // May be left empty ({}) when the status and the message say enough.
  std::function<void(const Place&, const Outcome&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the row as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

// --- pieces of cases

void MakeFifo(Place& p) { ASSERT_EQ(mkfifo(p.store().c_str(), 0600), 0) << std::strerror(errno); }

// Making a device node needs privileges that an ordinary user lacks, so the result is returned for
// the case to skip on, not asserted.
bool MakeNullDevice(Place& p) { return mknod(p.store().c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }

void ExpectUntouchedNode(const Place& p, mode_t type) {
  struct stat st {};
  // lstat looks at the node itself, so a symbolic link put in its place would not pass for the
  // original.
  ASSERT_EQ(lstat(p.store().c_str(), &st), 0) << "the node at the store path is gone";
  // S_IFMT masks off the permission bits, which leaves the node's type alone to compare.
  EXPECT_EQ(st.st_mode & S_IFMT, type) << "the node was replaced";
  // StoreFiles lists nodes of any type, so this exact match rules out a journal, a kept copy or a
  // temporary file as well.
  EXPECT_EQ(p.StoreFiles(), std::vector<std::string>{"settings.db"}) << "something was moved or made beside it";
}

void ExpectNoDamagedCopy(const Place& p) {
  for (const auto& name : p.StoreFiles())
    EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name << " was kept aside";
}

// Passes when exactly one file matches settings.damaged-*.db and holds the original bytes. The
// suffix test keeps side files out: settings.damaged-1.db counts, settings.damaged-1.db-wal does
// not.
void ExpectOneDamagedCopy(const Place& p, const std::string& bytes) {
  int copies = 0;
  for (const auto& name : p.StoreFiles())
    if (name.rfind("settings.damaged-", 0) == 0 && name.size() > 3 && name.substr(name.size() - 3) == ".db") {
      ++copies;
      EXPECT_EQ(ReadFile(p.storeFolder() / name), bytes);
    }
  EXPECT_EQ(copies, 1);
}

// The store left by a game that was killed while it played, after its first save (a new game's):
// a database and the journal that holds the save.
void KilledGameStore(Place& p) {
  // Written by a command that has finished before the game starts, so the store holds one value
  // from outside the game beside those the game saves.
  p.Set("Marker", "int", "18");
  std::string game = ShellQuoted(SNAKE_BINARY) + " --headless --seconds 600 --store " + ShellQuoted(p.store().string()) +
                     " --content " + ShellQuoted(p.content().string());
  // SIGKILL cannot be caught, so the game has no chance to close the database, which would fold
  // the journal in and delete it. The wait makes sure the process is gone before the files are
  // looked at, and the outer redirection hides the shell's notice about the killed job.
  std::string command = "(" + game + " >/dev/null 2>&1 & pid=$!; sleep 1; kill -9 $pid; wait $pid) 2>/dev/null";
  std::system(command.c_str());
  // SQLite removes the -wal file when the last connection closes properly, so a run that ended by
  // itself before the kill is caught here.
  ASSERT_TRUE(fs::exists(p.store().string() + "-wal")) << "the killed game left no journal";
}

// The shipped game's first level, as a hostile edit leaves it.
const char* kLevel1 = "templates/levels/levelsInterNewObst/01.json";

// Where the shipped scene writes the level controller: "scene.json: /objects/N/components/0".
std::string LevelControllerPath() {
  // The index is looked up in the shipped scene, so adding or moving objects there does not break
  // the expected messages. If the controller is the fifth object, the result is "scene.json:
  // /objects/4/components/0".
  std::ifstream in(kContent / "scene.json");
  // The scene file may contain comments, which the parser would otherwise reject.
  Json scene = Json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  const Json& objects = scene["objects"];
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i].value("name", "") == "LevelController") return "scene.json: /objects/" + std::to_string(i) + "/components/0";
  // When no object has that name, this text becomes part of the expected messages, and the rows
  // that use it fail while showing it.
  return "scene.json: (no LevelController)";
}
// Namespace-scope objects in one source file are initialised from top to bottom: kContent, then
// this path, then the messages built on it, then kCases, which keeps pointers into them. Moving
// one below its user would read a string not yet constructed.
const std::string kController = LevelControllerPath();
const std::string kNoLevelType =
    kController + "/levels/0: template 'levels/levelsInterNewObst/01' is not a level: its root has no LevelType";
const std::string kLevelsAt = kController + "/levels/0: ";
const std::string kEmptyLevelList = kController + "/levelsInterNewObst: expected at least 1 entry, found 0";

// Builds objects nested through "children": depth 2 gives { "objects": [{ "children": [{
// "children": [] }] }] }.
std::string Nested(int depth) {
  std::string s = "{ \"objects\": [";
  for (int i = 0; i < depth; ++i) s += "{ \"children\": [";
  for (int i = 0; i < depth; ++i) s += "] }";
  return s + "] }";
}

std::string LongArray(int entries) {
  std::string s = "{ \"objects\": [ { \"name\": \"A\", \"children\": [";
  // The comma goes before each entry but the first, so 3 entries give {},{},{} and the text stays
  // valid JSON.
  for (int i = 0; i < entries; ++i) s += i ? ",{}" : "{}";
  return s + "] } ] }";
}

// Play is a member with a default argument, so it cannot serve directly as a function taking just
// a Place&; this wrapper can stand in a row.
Outcome PlayIt(Place& p) { return p.Play(); }

// Compares one key with a value in the form Stored returns, such as "int 6". The cases use it both
// for keys that were reset and for neighbours that must have kept their value.
void StoredValueReset(const Place& p, const std::string& key, const std::string& value) {
  EXPECT_EQ(p.Stored(key), value) << key;
}

// Exit status 0 marks the rows where the command or game carries on, with or without a repair, 1
// those where it refuses the store or the content, and 2 the script that is turned down.
const HostileCase kCases[] = {
    // --- store paths that are not a regular file: refused, nothing moved or made
    {"StoreIsAFifo", MakeFifo, PlayIt, 1, {"is not a regular file"},
     [](const Place& p, const Outcome&) { ExpectUntouchedNode(p, S_IFIFO); }},
    {"StoreIsADeviceNode",
     [](Place& p) {
       // GTEST_SKIP returns from this lambda alone; the test body checks IsSkipped and stops
       // there.
       if (!MakeNullDevice(p)) GTEST_SKIP() << "no permission to make a device node here";
     },
     PlayIt, 1, {"is not a regular file"}, [](const Place& p, const Outcome&) { ExpectUntouchedNode(p, S_IFCHR); }},
    {"StoreListOnAFifo", MakeFifo, [](Place& p) { return p.Store({"list"}); }, 1, {"is not a regular file"},
     [](const Place& p, const Outcome&) { ExpectUntouchedNode(p, S_IFIFO); }},
    {"StoreSetOnAFifo", MakeFifo, [](Place& p) { return p.Store({"set", "Gold", "int", "3"}); }, 1,
     {"is not a regular file"}, [](const Place& p, const Outcome&) { ExpectUntouchedNode(p, S_IFIFO); }},

    // --- inspection never changes the store
    {"StoreListOnADamagedStoreMovesNothing", [](Place& p) { WriteNew(p.store(), "not a store at all"); },
     [](Place& p) { return p.Store({"list"}); }, 1, {"is damaged", "not an SQLite database"},
     [](const Place& p, const Outcome&) {
       // Unlike a game run, which keeps a damaged store aside and starts a fresh one, the store
       // command reports the damage and leaves the file under its own name.
       EXPECT_EQ(p.StoreFiles(), std::vector<std::string>{"settings.db"});
       EXPECT_EQ(ReadFile(p.store()), "not a store at all");
     }},
    {"StoreGetOnAnEmptyFileMovesNothing", [](Place& p) { WriteNew(p.store(), ""); },
     [](Place& p) { return p.Store({"get", "Gold"}); }, 1, {"is damaged", "the file is empty"},
     [](const Place& p, const Outcome&) { EXPECT_EQ(p.StoreFiles(), std::vector<std::string>{"settings.db"}); }},
    {"StoreListOfAKilledGameReadsItsJournalAndChangesNoByte", KilledGameStore,
     [](Place& p) {
       // The snapshot is taken after the kill and just before the listing, so a difference can
       // come from the listing alone. It covers the journal too, which an ordinary SQLite
       // connection could fold into the database and delete on closing.
       auto before = p.StoreBytes();
       Outcome list = p.Store({"list"});
       EXPECT_EQ(p.StoreBytes(), before) << "listing changed the store's files";
       return list;
     },
     0, {}, [](const Place&, const Outcome& o) {
       EXPECT_NE(o.out.find("Marker\tint\t18"), std::string::npos) << o.out;
       // The case never sets StartSegments, so this value must come from the killed game's save.
       EXPECT_NE(o.out.find("StartSegments\tint\t6"), std::string::npos) << "the game's own save, in the journal:\n" << o.out;
     }},

    // --- damaged stores (these already held): kept aside byte for byte, a fresh store, exit 0
    {"GarbageStoreIsKeptAside", [](Place& p) { WriteNew(p.store(), std::string(5000, 'x')); }, PlayIt, 0,
     {"is damaged", "kept aside"},
     [](const Place& p, const Outcome&) {
       // The copy must hold the original 5000 bytes, while the store path now has a new database
       // that answers for Level.
       ExpectOneDamagedCopy(p, std::string(5000, 'x'));
       EXPECT_EQ(p.Stored("Level"), "int 1");
     }},
    {"EmptyStoreFileIsKeptAside", [](Place& p) { WriteNew(p.store(), ""); }, PlayIt, 0, {"the file is empty"},
     [](const Place& p, const Outcome&) {
       // An empty copy still counts as one: the helper goes by the file's name and then compares
       // its contents with the empty text.
       ExpectOneDamagedCopy(p, "");
       EXPECT_EQ(p.Stored("StartSegments"), "int 6");
     }},
    {"DatabaseWithoutTheTableIsKeptAside", [](Place& p) { p.Sql("CREATE TABLE other(a);"); }, PlayIt, 0,
     {"has no settings table"}, [](const Place& p, const Outcome&) { EXPECT_EQ(p.Stored("Level"), "int 1"); }},

    // --- a store that would refuse every save: an error at start, its progress untouched
    {"SettingsTableWhoseCheckRefusesTheGamesWrites",
     [](Place& p) {
       // The table has the usual columns, but value has no declared type, so SQLite converts
       // nothing: an integer stays an integer and fails the check, while the text '4' passes.
       p.Sql("CREATE TABLE settings(key TEXT PRIMARY KEY, value CHECK(typeof(value) = 'text'));"
             "INSERT INTO settings VALUES('Level', '4');");
     },
     PlayIt, 1, {"settings.db", "refuses the game's writes"},
     [](const Place& p, const Outcome&) {
       // The database itself is sound, so it must not be treated as damaged: moving it aside would
       // take the player's progress with it.
       ExpectNoDamagedCopy(p);
       // SQLite keeps short text as plain bytes in its pages, so the key can be found in the raw
       // file without going through the store command.
       EXPECT_NE(ReadFile(p.store()).find("Level"), std::string::npos);
     }},
    {"SettingsTableWithATriggerThatRefusesWrites",
     [](Place& p) {
       // The columns look ordinary here and the refusal sits in a trigger, so it shows when a row
       // is inserted, not when the table's columns are examined.
       p.Sql("CREATE TABLE settings(key TEXT PRIMARY KEY, value);"
             "CREATE TRIGGER no_writes BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'read only'); END;");
     },
     PlayIt, 1, {"refuses the game's writes"}, [](const Place& p, const Outcome&) { ExpectNoDamagedCopy(p); }},

    // --- a new store is made whole or not at all, and nothing else is left in its folder
    {"NewStoreLeavesOnlyItsOwnFiles", [](Place&) {}, PlayIt, 0, {},
     [](const Place& p, const Outcome&) {
       // The file names are checked before Stored below, which starts another process on the same
       // store.
       for (const auto& name : p.StoreFiles())
         EXPECT_TRUE(name == "settings.db" || name == "settings_publisher.txt") << "stray file " << name;
       EXPECT_EQ(p.Stored("Level"), "int 1");
     }},

    // --- stored values the game cannot play: reset for that key, with a log line
    {"StartLengthFarBeyondTheCap",
     [](Place& p) {
       // Level and Gold hold playable values, so the check can tell a reset of one key from a
       // reset of the whole game.
       p.Set("Level", "int", "3");
       p.Set("StartSegments", "int", "100000");
       p.Set("Gold", "int", "40");
     },
     PlayIt, 0, {"\"StartSegments\"", "100000"},
     [](const Place& p, const Outcome&) {
       StoredValueReset(p, "StartSegments", "int 6");
       StoredValueReset(p, "Level", "int 3");
       StoredValueReset(p, "Gold", "int 40");
     }},
    {"NegativeStartLength",
     [](Place& p) {
       p.Set("Level", "int", "2");
       p.Set("StartSegments", "int", "-5");
     },
     PlayIt, 0, {"\"StartSegments\"", "-5"},
     [](const Place& p, const Outcome&) {
       StoredValueReset(p, "StartSegments", "int 6");
       StoredValueReset(p, "Level", "int 2");
     }},
    {"StartLengthZeroWithALevelStillStartsANewGame",
     [](Place& p) {
       // Zero is not handled like a negative length: the row expects no message, and a new game
       // replaces the whole progress, so Level goes from 5 to 1 and Gold from 90 to 0. With -5 in
       // the row above, Level keeps its 2.
       p.Set("Level", "int", "5");
       p.Set("StartSegments", "int", "0");
       p.Set("Gold", "int", "90");
     },
     PlayIt, 0, {},
     [](const Place& p, const Outcome&) {
       StoredValueReset(p, "Level", "int 1");
       StoredValueReset(p, "StartSegments", "int 6");
       StoredValueReset(p, "Gold", "int 0");
     }},
    {"NegativeLevel",
     [](Place& p) {
       p.Set("Level", "int", "-3");
       p.Set("StartSegments", "int", "8");
       p.Set("Gold", "int", "12");
     },
     PlayIt, 0, {"\"Level\"", "-3"},
     [](const Place& p, const Outcome&) {
       // Level alone falls back to 1; the length of 8 and the 12 gold survive, so a bad level does
       // not start a new game.
       StoredValueReset(p, "Level", "int 1");
       StoredValueReset(p, "StartSegments", "int 8");
       StoredValueReset(p, "Gold", "int 12");
     }},
    {"NegativeGold",
     [](Place& p) {
       p.Set("Level", "int", "2");
       p.Set("StartSegments", "int", "7");
       p.Set("Gold", "int", "-1000");
     },
     PlayIt, 0, {"\"Gold\"", "-1000"},
     [](const Place& p, const Outcome&) {
       StoredValueReset(p, "Gold", "int 0");
       StoredValueReset(p, "StartSegments", "int 7");
     }},
    {"NegativeSkinProgress",
     [](Place& p) {
       p.Set("Level", "int", "2");
       p.Set("StartSegments", "int", "6");
       p.Set("Skin0", "float", "1.0");
       p.Set("Skin2", "float", "-1.5");
       p.Set("Skin3", "float", "0.5");
     },
     PlayIt, 0, {"\"Skin2\"", "-1.5"},
     [](const Place& p, const Outcome&) {
       // The reset value must still read as a float: if the store printed a bare 0, Stored would
       // return "int 0" and this would fail. Skin3 beside it keeps its 0.5.
       StoredValueReset(p, "Skin2", "float 0.0");
       StoredValueReset(p, "Skin3", "float 0.5");
     }},

    // --- content: every error names the file, the JSON path and the problem
    {"NestingTwentyThousandDeep", [](Place& p) { p.Replace("scene.json", Nested(20000)); }, PlayIt, 1,
     {"scene.json: /objects/0/children/0/children/0/", "nested deeper than 64 levels"}, {}},
    {"ObjectsNestedDeeperThanTheLimitThroughTemplates",
     [](Place& p) {
       // Each file puts its reference to the next one four "children" levels below its root, so no
       // single file nests deeply, but the 40 files together reach 160 levels. The limit therefore
       // has to count across templates, not per file.
       for (int i = 0; i < 40; ++i)
         WriteNew(p.content() / ("templates/deep/" + std::to_string(i) + ".json"),
                   "{ \"children\": [ { \"children\": [ { \"children\": [ { \"children\": [ { \"template\": \"deep/" +
                       std::to_string(i + 1) + "\" } ] } ] } ] } ] }");
       // The chain ends in a template that exists, so a missing file cannot be the error reported.
       WriteNew(p.content() / "templates/deep/40.json", "{ \"name\": \"Bottom\" }");
       // The chain is put in front of the scene's own objects, which stay as shipped.
       p.Patch("scene.json", "\"objects\": [", "\"objects\": [ { \"template\": \"deep/0\" },");
     },
     PlayIt, 1, {"templates/deep/", "deeper than"}, {}},
    {"ArrayLongerThanTheLimit", [](Place& p) { p.Replace("scene.json", LongArray(70000)); }, PlayIt, 1,
     {"scene.json: /objects/0/children: an array longer than 65536 entries"}, {}},
    {"WholeNumberBeyond64Bits",
     [](Place& p) { p.Patch(kLevel1, "{ \"component\": \"LevelType\", \"type\": 0 }", "{ \"component\": \"LevelType\", \"type\": 18446744073709551615 }"); },
     PlayIt, 1, {"levelsInterNewObst/01.json: /components/0/type: the integer 18446744073709551615 is beyond the 32-bit range"}, {}},
    {"NumberBeyondADouble",
     [](Place& p) { p.Patch(kLevel1, "\"position\": [-10, 0, 0]", "\"position\": [1e400, 0, 0]"); }, PlayIt, 1,
     {"levelsInterNewObst/01.json: /children/0/position/0: the number 1e400 is beyond the range"}, {}},
    {"StringWhereARotationsNumberBelongs",
     [](Place& p) { p.Patch("templates/snake/segment.json", "\"rotation\": [0, 0, -90]", "\"rotation\": [0, \"ninety\", -90]"); },
     PlayIt, 1, {"templates/snake/segment.json: /rotation: expected an array of numbers"}, {}},
    {"PositionOf1e308",
     [](Place& p) { p.Patch(kLevel1, "\"position\": [10, 0, 0]", "\"position\": [10, 1e308, 0]"); }, PlayIt, 1,
     {"levelsInterNewObst/01.json: /children/2/position: the number 1e+308 is beyond the range of a float"}, {}},
    {"PositionFarOutsideTheWorld",
     [](Place& p) { p.Patch(kLevel1, "\"position\": [10, 0, 0]", "\"position\": [10, 3e30, 0]"); }, PlayIt, 1,
     {"levelsInterNewObst/01.json: /children/2/position: each number must lie within ±100000"}, {}},
    {"ScaleOf1e308",
     [](Place& p) { p.Patch(kLevel1, "\"scale\": [1.2, 1, 1]", "\"scale\": [1e308, 1, 1]"); }, PlayIt, 1,
     {"levelsInterNewObst/01.json: /children/6/scale: the number 1e+308 is beyond the range of a float"}, {}},
    {"ZeroScale", [](Place& p) { p.Patch(kLevel1, "\"scale\": [1.2, 1, 1]", "\"scale\": [1.2, 0, 1]"); }, PlayIt, 1,
     {"levelsInterNewObst/01.json: /children/6/scale: each scale must have a size from 0.0001 to 10000, found 0"}, {}},
    {"ZeroMass", [](Place& p) { p.Patch("templates/snake/segment.json", "\"mass\": 1", "\"mass\": 0"); }, PlayIt, 1,
     {"templates/snake/segment.json: /components/", "/mass: expected a number above 0, found 0"}, {}},
    {"NegativeMass", [](Place& p) { p.Patch("templates/snake/head_vertical.json", "\"mass\": 2", "\"mass\": -2"); },
     PlayIt, 1, {"templates/snake/head_vertical.json: /components/", "/mass: expected a number above 0, found -2"}, {}},
    {"NegativeRadius",
     [](Place& p) { p.Patch("templates/snake/head_vertical.json", "\"radius\": 0.15", "\"radius\": -0.15"); }, PlayIt, 1,
     {"templates/snake/head_vertical.json: /components/", "/radius: expected a number above 0, found -0.15"}, {}},
    {"UnknownLevelKind",
     [](Place& p) { p.Patch(kLevel1, "\"type\": 0 }", "\"type\": 7 }"); }, PlayIt, 1,
     {"levelsInterNewObst/01.json: /components/0/type: expected a number from 0 to 2, found 7"}, {}},
    {"LevelWithoutItsKindMarker",
     [](Place& p) { p.Patch(kLevel1, "\"components\": [ { \"component\": \"LevelType\", \"type\": 0 } ],", ""); }, PlayIt,
     1, {kNoLevelType.c_str()}, {}},
    {"LevelWithoutItsCourseEnd",
     [](Place& p) { p.Patch(kLevel1, "{ \"name\": \"CourseEnd\", \"position\": [62, 0, 0] },", ""); }, PlayIt, 1,
     {kLevelsAt.c_str(), "template 'levels/levelsInterNewObst/01' is not a level: its root has no child 'CourseEnd'"}, {}},
    {"DuplicateKey",
     [](Place& p) { p.Patch(kLevel1, "\"name\": \"Level 01\",", "\"name\": \"Level 01\", \"name\": \"Level 1\","); }, PlayIt,
     1, {"levelsInterNewObst/01.json: /name: the key 'name' is written twice in one object"}, {}},
    {"EmptyLevelList",
     [](Place& p) {
       std::string scene = ReadFile(kContent / "scene.json");
       size_t from = scene.find("\"levelsInterNewObst\": [");
       // The first ']' after the key is taken as the end of the list, which holds as long as the
       // entries contain no bracket. The + 1 below takes that bracket into the replaced span.
       size_t to = scene.find(']', from);
       scene.replace(from, to + 1 - from, "\"levelsInterNewObst\": []");
       p.Replace("scene.json", scene);
     },
     PlayIt, 1, {kEmptyLevelList.c_str()}, {}},

    // --- scripts that could never end
    {"ScriptThatQuitsAtATimeNoRunReaches",
     [](Place& p) { WriteNew(p.storeFolder() / "../late.script", "at 1e300 quit\n"); },
     [](Place& p) {
       // Run changes into the temporary folder, where prepare wrote the script (one level above
       // store/), so the bare name finds it and the message begins with that same name. No frame
       // count is given, which leaves the script to end the run.
       return p.Snake({"--headless", "--store", p.store().string(), "--content", p.content().string(), "--script", "late.script"});
     },
     2, {"late.script:1:", "at most 1e9 seconds"}, {}},
};

// The fixture supplies the temporary folder and Run, the parameter interface supplies the row;
// each row becomes a test with a folder of its own.
class HostileInputTest : public ProgramFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileInputTest, IsRefusedOrRepairedWithAClearMessage) {
  const HostileCase& c = GetParam();
  // Run puts the last argument in front of the program's name in the shell command, where
  // "</dev/null" redirects stdin, so a program that reads input gets end of file and does not wait
  // on a terminal.
  Place place(dir_, [this](const std::vector<std::string>& args) { return Run(SNAKE_BINARY, args, "</dev/null"); });
  c.prepare(place);
  // ASSERT_ and GTEST_SKIP leave only the function they stand in, so after a failed or skipped
  // prepare the test has to stop here, or it would run against a half-made place.
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  Outcome o = c.run(place);
  // The shell replaces itself with the program through exec, so death by a signal reaches Run as
  // such and gives -1, which no row expects.
  EXPECT_EQ(o.status, c.status) << o.err;
  for (const char* text : c.stderrHas) EXPECT_NE(o.err.find(text), std::string::npos) << "no \"" << text << "\" in\n" << o.err;
  // The C++ runtime prints this text when an exception escapes; an error has to be reported by the
  // program itself.
  EXPECT_EQ(o.err.find("terminate called"), std::string::npos) << o.err;
  if (c.check) c.check(place, o);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInputTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace snake::testing
