/*
 * Turns a language tag or locale name into one of the four languages. Parsing strips the encoding,
 * splits the rest into lower-case subtags, checks their form and then decides by the first, with
 * later subtags consulted only for Chinese. The current language is the stored override if one was
 * set, and otherwise the environment is read afresh on each call.
 */
#include "platform/input/system_language.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace snake {
namespace {

std::string Lower(std::string_view s) {
  std::string out;
  for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool AllLetters(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

// Empty text fails, which is how ParseLanguage rejects doubled or trailing separators such as
// "zh--CN" and "zh_".
bool AllAlnum(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// "zh_TW.UTF-8@euro" -> {"zh", "tw"}; "zh-Hans-CN" -> {"zh", "hans", "cn"}.
std::vector<std::string> Subtags(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::vector<std::string> parts;
  size_t start = 0;
  // With <= a trailing separator yields an empty last part ("zh-" gives "zh" and ""), and even an
  // empty tag yields one part, so ParseLanguage can read parts[0] unchecked.
  while (start <= tag.size()) {
    size_t end = tag.find_first_of("-_", start);
    if (end == std::string_view::npos) end = tag.size();
    parts.push_back(Lower(tag.substr(start, end - start)));
    start = end + 1;
  }
  return parts;
}

SystemLanguage ChineseCase(const std::vector<std::string>& parts) {
  // The first subtag that decides wins, so a script placed before a region overrides it:
  // "zh-Hans-HK" is simplified, "zh-Hant-CN" is not.
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == "hans" || p == "cn" || p == "sg") return SystemLanguage::ChineseSimplified;
    if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::Chinese;
  }
  return SystemLanguage::Chinese;
}

// The flag is separate because Other is itself a valid override.
struct LanguageState {
  bool overridden = false;
  SystemLanguage language = SystemLanguage::Other;
};

LanguageState& State() {
  static LanguageState state;
  return state;
}

}  // namespace

std::optional<SystemLanguage> ParseLanguage(std::string_view tag) {
  // Handled before the split, since the one-letter "C" would fail the length check below.
  if (tag.empty() || tag == "C" || tag == "POSIX" || tag.starts_with("C.")) return SystemLanguage::Other;
  std::vector<std::string> parts = Subtags(tag);
  if (parts[0].size() < 2 || parts[0].size() > 3 || !AllLetters(parts[0])) return std::nullopt;
  for (size_t i = 1; i < parts.size(); ++i)
    if (!AllAlnum(parts[i])) return std::nullopt;
  if (parts[0] == "zh") return ChineseCase(parts);
  if (parts[0] == "ja") return SystemLanguage::Japanese;
  return SystemLanguage::Other;
}

const char* LanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Other: return "Other";
  }
  return "Other";
}

SystemLanguage Language::Detect() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // An empty variable counts as unset. The first non-empty one decides even if it is malformed:
    // LC_ALL=12 with LANG=ja_JP gives Other.
    if (!value || !*value) continue;
    // A locale the environment names badly reads as no particular language.
    return ParseLanguage(value).value_or(SystemLanguage::Other);
  }
  return SystemLanguage::Other;
}

SystemLanguage Language::Current() {
  auto& s = State();
  return s.overridden ? s.language : Detect();
}

bool Language::SetFromOption(std::string_view tag) {
  // ParseLanguage reads empty text as Other, but an empty option has to be refused, so it is
  // caught first.
  std::optional<SystemLanguage> parsed = tag.empty() ? std::nullopt : ParseLanguage(tag);
  if (!parsed) return false;
  Set(*parsed);
  return true;
}

void Language::Set(SystemLanguage language) {
  State().overridden = true;
  State().language = language;
}

void Language::Reset() { State() = LanguageState{}; }

}  // namespace snake
