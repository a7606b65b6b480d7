// A fixed interface text in the game's four language cases. The widget's text is chosen once,
// when it starts: the Chinese text for Chinese with no script given and for Traditional, the
// Simplified text, the Japanese text, or the English one for every other language. An empty
// variant is shown empty; it does not fall back to English.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/input/system_language.h"

namespace snake {

class Text;

class Localization : public Component {
  SNAKE_COMPONENT(Localization)
 public:
  std::string eng;
  std::string ch;
  std::string chSimplified;
  std::string jap;
  Ref<Text> t;  // the text widget on the same object, found when it starts

  static void DeclareFields(Fields<Localization>& f) {
    f.Field("eng", &Localization::eng)
        .Field("ch", &Localization::ch)
        .Field("chSimplified", &Localization::chSimplified)
        .Field("jap", &Localization::jap);
  }

  void OnStart() override { SetLang(); }

  // The variant for a language case.
  const std::string& For(SystemLanguage language) const;

 private:
  void SetLang();
};

}  // namespace snake
