// The device's language, reduced to the four cases the game's texts know: Chinese with no script
// given or in Traditional script, Chinese in Simplified script, Japanese, and everything else
// (English texts). It comes from `--language`, else LC_ALL, LC_MESSAGES or LANG, in that order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace snake {

enum class SystemLanguage { Chinese, ChineseSimplified, Japanese, Other };

// The languages the interface's texts are written in, for messages.
inline constexpr const char* kLanguagesWithTexts = "en, zh, zh-Hans, zh-Hant, ja";

// Any of the Chinese cases (the length unit "米" is shared by all of them).
inline bool IsChinese(SystemLanguage l) {
  return l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified;
}

// A language tag or POSIX locale: "zh", "zh-Hant", "zh_TW.UTF-8", "zh-Hans-CN", "ja_JP", "fr".
// Regions: CN and SG mean Simplified, TW, HK and MO Traditional, no region no script. "C", "POSIX"
// and the empty locale are Other. nullopt for text that is no language tag at all ("12", "e n").
std::optional<SystemLanguage> ParseLanguage(std::string_view tag);
const char* LanguageName(SystemLanguage language);

class Language {
 public:
  static SystemLanguage Current();
  // Reads the environment again (the language a run starts with).
  static SystemLanguage Detect();
  // `--language`: false (and the language unchanged) when the value is no language tag.
  static bool SetFromOption(std::string_view tag);
  static void Set(SystemLanguage language);
  // Back to the environment's language.
  static void Reset();
};

}  // namespace snake
