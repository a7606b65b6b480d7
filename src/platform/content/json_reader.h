// Reading one content file into JSON, bounded: content comes from files anyone can edit, so the
// reader refuses what the loader cannot use safely instead of trusting it. Nesting deeper than
// kMaxJsonDepth, arrays longer than kMaxJsonArray, files larger than kMaxContentFileBytes, a key
// written twice in one object and a number beyond a double's range each stop reading with
// "file: json path: problem", the path being where in the file the problem sits. The parser builds
// the tree without recursion, so no file can exhaust the stack while it is read. Private to the
// content area.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/content/json_values.h"

namespace snake::content_detail {

// The shipped content nests 14 levels deep and its longest array has 310 entries.
inline constexpr size_t kMaxJsonDepth = 64;
inline constexpr size_t kMaxJsonArray = 65536;
inline constexpr size_t kMaxContentFileBytes = 16u << 20;

// Parses `text` (JSON with comments) read from `file`; throws ContentError naming `file`.
Json ReadContentJson(std::string_view text, const std::string& file);

}  // namespace snake::content_detail
