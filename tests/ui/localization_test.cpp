// Fixed texts chosen by the system language when their widget starts.
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/input/system_language.h"
#include "platform/ui/text.h"
#include "ui/localization.h"

namespace snake {
namespace {

struct LocalizationCase {
  SystemLanguage language;
  const char* shown;
};

class LocalizationTest : public ::testing::Test {
 protected:
  void TearDown() override { Language::Reset(); }

  // A widget with the four variants (the Japanese one as given), started in `language`.
  std::string Started(SystemLanguage language, const std::string& jap = "次へ") {
    Language::Set(language);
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
      {SystemLanguage::Chinese, "下一關"},
      {SystemLanguage::ChineseSimplified, "下一关"},
      {SystemLanguage::Japanese, "次へ"},
      {SystemLanguage::Other, "Next"},
  };
  for (const LocalizationCase& c : cases) EXPECT_EQ(Started(c.language), c.shown) << LanguageName(c.language);
}

TEST_F(LocalizationTest, AnEmptyVariantStaysEmpty) { EXPECT_EQ(Started(SystemLanguage::Japanese, ""), ""); }

TEST_F(LocalizationTest, TraditionalAndGermanTagsMapToTheirCases) {
  ASSERT_TRUE(Language::SetFromOption("zh-Hant"));
  EXPECT_EQ(Language::Current(), SystemLanguage::Chinese);
  ASSERT_TRUE(Language::SetFromOption("de_DE.UTF-8"));
  EXPECT_EQ(Language::Current(), SystemLanguage::Other);
}

}  // namespace
}  // namespace snake
