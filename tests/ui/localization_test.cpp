// Fixed texts chosen by the system language when their widget starts, and the rule the scene
// keeps: every fixed text of the interface carries all four variants.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "support/game_fixture.h"
#include "platform/core/scene.h"
#include "platform/input/system_language.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_textures.h"
#include "platform/ui/ui_transform.h"
#include "ui/localization.h"

namespace snake {
namespace {

struct LocalizationCase {
  const char* language;  // as --language or the locale gives it
  const char* shown;
};

class LocalizationTest : public ::testing::Test {
 protected:
  void TearDown() override { Language::Reset(); }

  // A widget with the four variants (the Japanese one as given), started in `language`.
  std::string Started(const char* language, const std::string& jap = "次へ") {
    EXPECT_TRUE(Language::SetFromOption(language)) << language;
    Scene scene;
    SceneObject& o = scene.CreateObject("Label");
    Text& text = o.Attach<Text>();
    text.text = "scene text";
    Localization& l = o.Attach<Localization>();
    l.eng = "Next";
    l.ch = "下一關";
    l.chSimplified = "下一关";
    l.jap = jap;
    scene.RunPendingStarts();
    EXPECT_EQ(l.t.Get(), &text);
    return text.text;
  }
};

TEST_F(LocalizationTest, TheVariantFollowsTheLanguageCase) {
  const LocalizationCase cases[] = {
      {"zh-Hant", "下一關"},       {"zh_TW.UTF-8", "下一關"}, {"zh", "下一關"},
      {"zh-Hans", "下一关"},       {"zh_CN.UTF-8", "下一关"}, {"ja_JP.UTF-8", "次へ"},
      {"de_DE.UTF-8", "Next"},     {"en", "Next"},           {"fr", "Next"},
  };
  for (const LocalizationCase& c : cases) EXPECT_EQ(Started(c.language), c.shown) << c.language;
}

TEST_F(LocalizationTest, AnEmptyVariantStaysEmpty) { EXPECT_EQ(Started("ja", ""), ""); }

TEST_F(LocalizationTest, TraditionalAndGermanTagsMapToTheirCases) {
  ASSERT_TRUE(Language::SetFromOption("zh-Hant"));
  EXPECT_EQ(Language::Current(), SystemLanguage::Chinese);
  ASSERT_TRUE(Language::SetFromOption("de_DE.UTF-8"));
  EXPECT_EQ(Language::Current(), SystemLanguage::Other);
}

// The real scene, in every language case.
class SceneTextsTest : public testing::GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    Language::Reset();
  }

  // Objects some component refers to: the texts the game writes at run time (labels, prices).
  std::set<const SceneObject*> ReferencedObjects() {
    std::set<const SceneObject*> out;
    auto add = [&](FieldKind kind, void* address) {
      if (kind != FieldKind::ObjectRef && kind != FieldKind::ComponentRef) return;
      Tracked* t = static_cast<RefBase*>(address)->GetTracked();
      if (!t) return;
      out.insert(kind == FieldKind::ObjectRef ? static_cast<SceneObject*>(t) : &static_cast<Component*>(t)->Object());
    };
    for (Component* c : CurrentScene().AllComponents()) {
      const ComponentType* type = c->IsAlive() ? ComponentRegistry::Find(c->TypeName()) : nullptr;
      if (!type) continue;
      for (const FieldInfo& f : type->fields) {
        if (f.isStatic) continue;
        void* at = f.address(c);
        if (f.kind != FieldKind::List) add(f.kind, at);
        else
          for (size_t i = 0; i < f.listSize(at); ++i) add(f.elementKind, f.listElement(at, i));
      }
    }
    return out;
  }

  // A word: two Latin letters in a row, or a Chinese or Japanese character ("x3", "0.2m" and
  // "▶" are not words).
  static bool HasWords(const std::string& s) {
    int run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      auto ch = static_cast<unsigned char>(s[i]);
      if (ch >= 0xE0 && i + 2 < s.size()) {
        unsigned codePoint = (ch & 0x0Fu) << 12 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6 |
                             (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
        if (codePoint >= 0x2E80) return true;
      }
      run = std::isalpha(ch) ? run + 1 : 0;
      if (run >= 2) return true;
    }
    return false;
  }
};

TEST_F(SceneTextsTest, EveryFixedTextCarriesAllFourVariants) {
  StartGame();
  const std::set<const SceneObject*> written = ReferencedObjects();
  int localized = 0;
  for (Component* c : CurrentScene().AllComponents()) {
    auto* text = dynamic_cast<Text*>(c);
    if (!text || !text->IsAlive()) continue;
    const SceneObject& o = text->Object();
    if (auto* l = o.GetComponent<Localization>()) {
      ++localized;
      EXPECT_FALSE(l->eng.empty()) << o.Path();
      EXPECT_FALSE(l->ch.empty()) << o.Path();
      EXPECT_FALSE(l->chSimplified.empty()) << o.Path();
      EXPECT_FALSE(l->jap.empty()) << o.Path();
      EXPECT_NE(l->ch, l->eng) << o.Path() << ": the Chinese text is the English one";
      EXPECT_NE(l->jap, l->eng) << o.Path() << ": the Japanese text is the English one";
    } else if (!written.count(&o) && HasWords(text->text)) {
      ADD_FAILURE() << o.Path() << " shows \"" << text->text << "\" in every language";
    }
  }
  EXPECT_GT(localized, 10);
}

TEST_F(SceneTextsTest, EachLanguageCaseShowsItsOwnVariants) {
  struct Case {
    const char* language;
    std::string Localization::*variant;
  };
  const Case cases[] = {{"zh-Hant", &Localization::ch}, {"zh-Hans", &Localization::chSimplified},
                        {"ja", &Localization::jap}, {"de", &Localization::eng}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(Language::SetFromOption(c.language));
    StartGame();
    // Texts on inactive panels start when first shown; those that have started show their variant.
    for (Component* comp : CurrentScene().AllComponents()) {
      auto* l = dynamic_cast<Localization*>(comp);
      if (!l || !l->IsAlive() || !l->t.Get()) continue;
      EXPECT_EQ(l->t.Get()->text, l->*c.variant) << l->Object().Path();
    }
  }
}

// The phone's canvas is the reference resolution, so a font size is in screen pixels and a text
// is as wide as its rendered image.
TEST_F(SceneTextsTest, EveryVariantFitsItsWidget) {
  StartGame();
  UiTextures textures;
  int checked = 0;
  for (Component* comp : CurrentScene().AllComponents()) {
    auto* l = dynamic_cast<Localization*>(comp);
    Text* text = l && l->IsAlive() ? l->GetComponent<Text>() : nullptr;
    if (!text) continue;
    const SceneObject& o = l->Object();
    std::optional<UiPlacement> placement = PlacementOf(o);
    if (!placement) continue;
    Vector2 box = placement->Max() - placement->Min();
    for (const std::string* variant : {&l->eng, &l->ch, &l->chSimplified, &l->jap}) {
      std::shared_ptr<const Texture> t = textures.Text(FontPath(text->font), text->fontSize, *variant);
      ASSERT_NE(t, nullptr) << o.Path();
      ++checked;
      EXPECT_LE(t->Width(), box.x) << o.Path() << ": \"" << *variant << "\" is " << t->Width() << " wide in "
                                   << box.x;
      EXPECT_LE(t->Height(), box.y * 1.25f) << o.Path() << ": \"" << *variant << "\" is " << t->Height()
                                            << " tall in " << box.y;
    }
  }
  EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace snake
