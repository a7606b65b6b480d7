/*
 * Writes JSON scene and template text into a temporary content folder, loads it through Content
 * and compares the resulting objects with that text. The content root is shared by the whole
 * process, so the fixture points it at its own folder before a test and puts "content" back
 * afterwards. Faulty scenes go through LoadError, which turns the thrown ContentError into a
 * string that can be searched. Dumping and cloning are tested on loaded scenes too, and a final
 * test without the fixture runs the demo content in a FrameLoop across a reload.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/loop.h"
#include "platform/demo/demo_components.h"
#include "platform/demo/install.h"
#include "platform/render/install.h"
#include "platform/ui/install.h"

namespace snake {
namespace {

namespace fs = std::filesystem;

// A component with one field of every kind the loader reads.
class Probe : public Component {
  SNAKE_COMPONENT(Probe)
 public:
  bool flag = false;
  // Not zero on purpose of the checks: object A leaves "count" out of its JSON and must still read
  // 7, which a loader that zeroed unset fields would fail.
  int count = 7;
  float speed = 1.5f;
  std::string label = "none";
  Vector3 offset{};
  Color tint = Color::White();
  Ref<SceneObject> target;
  Ref<Probe> peer;
  TemplateRef prefab;
  std::vector<int> numbers;
  std::vector<Ref<SceneObject>> others;
  // Belongs to the class, so the dump lists it once under "statics" and not among the fields of an
  // object.
  static inline int shared = 3;
  static void DeclareFields(Fields<Probe>& f) {
    // The strings are the keys that scene files, "set" overrides and dumps use. A key that is not
    // declared here, such as "colour", is refused as an unknown field, so a new member needs an
    // entry before JSON can set it.
    f.Field("flag", &Probe::flag).Field("count", &Probe::count).Field("speed", &Probe::speed)
        .Field("label", &Probe::label).Field("offset", &Probe::offset).Field("tint", &Probe::tint)
        .Field("target", &Probe::target).Field("peer", &Probe::peer).Field("prefab", &Probe::prefab)
        .Field("numbers", &Probe::numbers).Field("others", &Probe::others).Static("shared", &Probe::shared);
  }
};

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loading finds a component by its "type" string, so Probe has to be registered first. This
    // runs again for each test in the process, so registering twice must do no harm.
    ComponentRegistry::Register<Probe>();
    InstallDemo();
    // The process id keeps parallel runs apart, and the test name keeps tests within one process
    // apart.
    dir_ = fs::temp_directory_path() / ("content_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an interrupted run under the same process id could hold files this test
    // does not expect.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "templates");
    Content::SetRoot(dir_.string());
    // Template names are relative to the root, so a "box" cached from another test's folder must
    // not answer for this one.
    Content::ClearCache();
  }
  void TearDown() override {
    Content::SetRoot("content");
    fs::remove_all(dir_);
  }
  // Creates the parent folder first, so rel may name a subfolder. The stream is a temporary that
  // closes at the end of its statement, so the text is on disk before a load reads it.
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel) << text;
  }
  // Returns the loader's message, or an empty string when the scene loads. Expected messages are
  // not empty, so a bad scene that loads by mistake fails the caller's search. An exception of
  // another type is not caught and fails the test.
  std::string LoadError(const std::string& sceneText) {
    Write("scene.json", sceneText);
    Content::ClearCache();
    // A new scene per call, so objects built before a failure cannot leak into the next case.
    Scene scene;
    try {
      Content::LoadScene(scene);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
  fs::path dir_;
};

TEST_F(ContentTest, FieldsTemplatesOverridesAndPathsLoad) {
  // The Lid's Probe sets no label, so the "lid" checked later can come from the scene's override
  // alone.
  Write("templates/box.json", R"({ "name": "Box", "components": [ { "type": "Probe", "count": 1 } ],
                                   "children": [ { "name": "Lid", "components": [ { "type": "Probe" } ] } ] })");
  // Adds no components of its own: its Probe and its Lid come from box. The "set" key names the
  // component type and then the field.
  Write("templates/crate.json", R"({ "template": "box", "name": "Crate", "set": { "Probe.label": "crate" } })");
  // A refers to B and to B's Lid although B comes later in the list, so references can be resolved
  // only once the objects exist. "/B/Lid" starts at the scene's root, "Child" starts at the object
  // that holds the component, and "../" is its parent. In "set", "Lid:Probe.label" puts a child
  // path before the colon to reach a component below the template's root.
  Write("scene.json", R"({ // comments are allowed
    "objects": [
      { "name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": 9,
        "components": [ { "type": "Probe", "flag": true, "speed": 2, "label": "a", "offset": [1, 0, 0],
                          "tint": "#ff8000", "target": "/B/Lid", "peer": "Child", "prefab": {"template": "crate"},
                          "numbers": [1, 2, 3], "others": ["/B", "Child"] } ],
        "children": [ { "name": "Child", "components": [ { "type": "Probe", "target": "../" } ] } ] },
      { "template": "crate", "name": "B", "active": false, "set": { "Probe.count": 5, "Lid:Probe.label": "lid" } }
    ] })");
  Scene scene;
  Content::LoadScene(scene);
  SceneObject* a = scene.Find("/A");
  ASSERT_TRUE(a);
  auto* p = a->GetComponent<Probe>();
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 7) << "unset fields keep the constructor's default";
  // The JSON holds the integer 2, which a float field accepts; the reverse, 2.5 for an integer
  // field, is an error in the next test.
  EXPECT_EQ(p->speed, 2.0f);
  EXPECT_EQ(a->Layer(), 9);
  // The green byte of "#ff8000" is 0x80, or 128, so the channel is 128 / 255, about 0.502.
  EXPECT_NEAR(p->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->target.Get(), scene.Find("/B/Lid"));
  EXPECT_EQ(p->peer.Get(), scene.Find("/A/Child")->GetComponent<Probe>());
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->others.size(), 2u);
  EXPECT_EQ(p->others[0].Get(), scene.Find("/B"));
  EXPECT_EQ(scene.Find("/A/Child")->GetComponent<Probe>()->target.Get(), a);
  // A turn of 90 degrees about y carries +z onto +x, which shows that "rotation" is read in
  // degrees.
  EXPECT_NEAR(a->GetTransform().Forward().x, 1, 1e-5);
  // B is inactive, yet a path lookup still finds it.
  SceneObject* b = scene.Find("/B");
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->ActiveSelf());
  // Box sets 1 and the scene's override sets 5: the outermost value wins.
  EXPECT_EQ(b->GetComponent<Probe>()->count, 5);
  EXPECT_EQ(b->GetComponent<Probe>()->label, "crate") << "the nested template's own override";
  EXPECT_EQ(scene.Find("/B/Lid")->GetComponent<Probe>()->label, "lid");

  // Spawning the referenced template builds a fresh copy with its components usable at once.
  SceneObject& copy = Spawn(p->prefab, {5, 0, 0}, Quaternion::Identity());
  // Crate's own name replaces "Box", the name in the template it builds on.
  EXPECT_EQ(copy.Name(), "Crate");
  EXPECT_EQ(copy.GetTransform().Position(), (Vector3{5, 0, 0}));
  EXPECT_EQ(copy.GetComponent<Probe>()->label, "crate");
}

TEST_F(ContentTest, BadFilesStopLoadingWithFilePathAndProblem) {
  // The two templates name each other, so expanding either one without a check would never end.
  Write("templates/loop_a.json", R"({ "template": "loop_b" })");
  Write("templates/loop_b.json", R"({ "template": "loop_a" })");
  // Pairs a faulty scene with a part of the message it must give: the file, the JSON path to the
  // fault and the problem. Indexes in the path count from zero, so the second object is
  // /objects/1. The cycle case leaves out the file and path.
  const std::pair<const char*, const char*> cases[] = {
      {R"({ "objects": [ { "components": [ { "type": "Nope" } ] } ] })",
       "scene.json: /objects/0/components/0/type: unknown component type 'Nope'"},
      {R"({ "objects": [ { "components": [ { "type": "Probe", "colour": 1 } ] } ] })",
       "scene.json: /objects/0/components/0/colour: unknown field 'colour' of Probe"},
      {R"({ "objects": [ { "components": [ { "type": "Probe", "count": "three" } ] } ] })",
       "scene.json: /objects/0/components/0/count: expected an integer, found \"three\""},
      {R"({ "objects": [ { "components": [ { "type": "Probe", "count": 2.5 } ] } ] })",
       "scene.json: /objects/0/components/0/count: expected an integer, found 2.5"},
      {R"({ "objects": [ { "components": [ { "type": "Probe", "offset": [1, 2] } ] } ] })",
       "scene.json: /objects/0/components/0/offset: expected an array of 3 numbers"},
      {R"({ "objects": [ { "components": [ { "type": "Probe", "target": "/Missing" } ] } ] })",
       "scene.json: /objects/0/components/0/target: no object at path '/Missing'"},
      {R"({ "objects": [ { "name": "X" }, { "components": [ { "type": "Probe", "peer": "/X" } ] } ] })",
       "scene.json: /objects/1/components/0/peer: object '/X' has no Probe"},
      {R"({ "objects": [ { "template": "absent" } ] })",
       "scene.json: /objects/0/template: template 'absent' not found (templates/absent.json)"},
      {R"({ "objects": [ { "template": "loop_a" } ] })", "templates form a cycle through 'loop_a'"},
      {R"({ "objects": [ { "name": "A", "colour": 3 } ] })", "scene.json: /objects/0/colour: unknown key 'colour'"},
      {R"({ "objects": [ { "layer": 40 } ] })", "scene.json: /objects/0/layer: expected a layer number from 0 to 31"},
      {R"({ "objects": [ { "name": "A", } ] })", "scene.json: /: malformed JSON at line 1, column"},
      {R"({ "things": [] })", "scene.json: /: a scene is {\"objects\": [ ... ]}"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error = LoadError(text);
    // Searches for a part instead of comparing the whole, since some entries stop early, such as
    // the malformed JSON one that ends before the column number.
    EXPECT_NE(error.find(expected), std::string::npos) << "for " << text << "\n got: " << error;
  }
  // The loop above left its last scene.json behind, so it has to go before the missing file can be
  // tested.
  fs::remove(dir_ / "scene.json");
  Scene scene;
  try {
    Content::LoadScene(scene);
    ADD_FAILURE() << "a missing scene file must fail";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("scene.json: /: cannot open"), std::string::npos) << e.what();
  }
}

TEST_F(ContentTest, DumpShowsObjectsFieldsAndStatics) {
  Write("scene.json", R"({ "objects": [ { "name": "A", "position": [1, 0, 0],
      "components": [ { "type": "Probe", "count": 4, "target": "Kid" } ], "children": [ { "name": "Kid" } ] } ] })");
  Scene scene;
  Content::LoadScene(scene);
  // The 12 is simply the frame number to report; no loop has run here.
  auto doc = nlohmann::json::parse(DumpScene(scene, 12));
  EXPECT_EQ(doc["frame"], 12);
  EXPECT_EQ(doc["statics"]["Probe"]["shared"], 3);
  // One root gives two entries: the dump is a flat list with the parent before its child, and
  // paths carry the nesting.
  ASSERT_EQ(doc["objects"].size(), 2u);
  const auto& a = doc["objects"][0];
  EXPECT_EQ(a["path"], "/A");
  EXPECT_EQ(a["position"], nlohmann::json::array({1.0, 0.0, 0.0}));
  EXPECT_EQ(a["components"][0]["type"], "Probe");
  EXPECT_EQ(a["components"][0]["enabled"], true);
  EXPECT_EQ(a["components"][0]["fields"]["count"], 4);
  // Written as the relative "Kid", the reference is dumped as a full path from the root.
  EXPECT_EQ(a["components"][0]["fields"]["target"], "/A/Kid");
  EXPECT_EQ(doc["objects"][1]["path"], "/A/Kid");
}

TEST_F(ContentTest, CloneCopiesLiveValuesAndRemapsInnerReferences) {
  Write("scene.json", R"({ "objects": [ { "name": "A",
      "components": [ { "type": "Probe", "target": "Kid", "peer": "/Other" } ], "children": [ { "name": "Kid" } ] },
      { "name": "Other", "components": [ { "type": "Probe" } ] } ] })");
  Scene scene;
  Content::LoadScene(scene);
  SceneObject* a = scene.Find("/A");
  // Changed after loading, so a copy rebuilt from the file would show the default 7 instead of 42.
  a->GetComponent<Probe>()->count = 42;
  SceneObject& copy = Clone(*a, {0, 5, 0}, Quaternion::Identity());
  auto* p = copy.GetComponent<Probe>();
  EXPECT_EQ(p->count, 42);
  EXPECT_EQ(p->target.Get(), copy.Find("Kid")) << "a reference inside the copy points into the copy";
  EXPECT_EQ(p->peer.Get(), scene.Find("/Other")->GetComponent<Probe>()) << "one outside stays";
}

TEST(DemoFixtureTest, RunsWithRoutinesSpawnsDestroysAndOneReload) {
  InstallDemo();
  InstallRender();
  InstallUi();
  // The reload count is static and outlives scenes, so it is cleared for the exact check at the
  // end.
  DemoReloader::ResetStatics();
  Clock::Reset();
  Content::SetRoot(std::string(SNAKE_SOURCE_DIR) + "/tests/fixtures/demo");
  int loads = 0;
  // Runs at Start and again at a reload, so loads counts both.
  FrameLoop loop([&] {
    auto s = std::make_unique<Scene>();
    Content::LoadScene(*s);
    ++loads;
    return s;
  });
  loop.SetRenderEnabled(false);  // no GL context here
  loop.Start();
  // Despite its name this holds the arm's z position, which changes as the spinner turns.
  float startYaw = loop.CurrentScene().Find("/Spinner/Arm")->GetTransform().Position().z;
  // 50 frames are about 0.83 s, short of the reload at one second, so the first scene is still the
  // one examined below.
  for (int i = 0; i < 50; ++i) loop.RunFrame(1.0f / 60);
  Scene& scene = loop.CurrentScene();
  EXPECT_NE(scene.Find("/Spinner/Arm")->GetTransform().Position().z, startYaw) << "the spinner's routine turned it";
  int pellets = 0;
  // Adds 1 for a match and 0 otherwise, leaving out pellets already marked as destroyed.
  for (SceneObject* r : scene.Roots()) pellets += !r->IsDestroyed() && r->Name() == "Pellet";
  EXPECT_GE(pellets, 1);
  EXPECT_LE(pellets, 3) << "copies are destroyed 0.6 s after they were made";
  // Brings the total to 110 frames, about 1.83 s. The reload on the way replaces the scene, so the
  // reference taken above must not be used after this loop.
  for (int i = 0; i < 60; ++i) loop.RunFrame(1.0f / 60);
  EXPECT_EQ(loads, 2) << "one reload after one second, not more";
  EXPECT_EQ(DemoReloader::reloads, 1);
  // There is no fixture to do this here, and the root would otherwise stay on the demo folder for
  // later tests.
  Content::SetRoot("content");
}

}  // namespace
}  // namespace snake
