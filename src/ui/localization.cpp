/*
 * Picks one of four texts by the system's language and writes it into the text widget on the same
 * object, doing nothing when there is no widget.
 */
#include "ui/localization.h"

#include "platform/ui/text.h"

namespace snake {

const std::string& Localization::For(SystemLanguage language) const {
  switch (language) {
    case SystemLanguage::Chinese: return ch;
    case SystemLanguage::ChineseSimplified: return chSimplified;
    case SystemLanguage::Japanese: return jap;
    case SystemLanguage::Other: break;
  }
  return eng;
}

void Localization::SetLang() {
  t = Ref<Text>(GetComponent<Text>());
  if (Text* text = t.Get()) text->SetText(For(Language::Current()));
}

}  // namespace snake
