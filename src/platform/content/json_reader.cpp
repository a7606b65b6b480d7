#include "platform/content/json_reader.h"

#include <vector>

#include "platform/content/content.h"

namespace snake::content_detail {
namespace {

// Builds the tree from the parser's events with an explicit stack of open containers, keeping for
// each the place it sits at, so that every refusal can name its JSON path.
class BoundedBuilder {
 public:
  explicit BoundedBuilder(std::string_view text) : text_(text) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool v) { return Add(v); }
  bool number_integer(Json::number_integer_t v) { return Add(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Add(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(v); }
  bool string(Json::string_t& v) { return Add(std::move(v)); }
  bool binary(Json::binary_t&) { return Refuse(ValuePath(), "binary values are not JSON content"); }

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& k) {
    Json& object = *open_.back().node;
    if (object.contains(k)) return Refuse(OpenPath() + "/" + k, "the key '" + k + "' is written twice in one object");
    open_.back().key = std::move(k);
    return true;
  }

  // A syntax error is placed by its line and column; a number too large for a double sits at a
  // value the path can name.
  bool parse_error(std::size_t byte, const std::string& token, const nlohmann::detail::exception& e) {
    if (dynamic_cast<const nlohmann::detail::out_of_range*>(&e))
      return Refuse(ValuePath(), "the number " + token + " is beyond the range of a number (line " + LineAndColumn(byte).substr(5) + ")");
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    if (auto pos = what.find("syntax error"); pos != std::string::npos) what = what.substr(pos);
    else if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    return Refuse("", "malformed JSON at " + LineAndColumn(byte) + ": " + what);
  }

  Json TakeRoot() { return std::move(root_); }
  const std::string& ErrorPath() const { return errorPath_; }
  const std::string& Error() const { return error_; }

 private:
  struct OpenContainer {
    Json* node;
    std::string place;  // its key or index in the container around it
    std::string key;    // objects: the key whose value comes next
  };

  std::string OpenPath() const {
    std::string path;
    for (size_t i = 1; i < open_.size(); ++i) path += "/" + open_[i].place;
    return path;
  }
  // Where the next value goes.
  std::string NextPlace() const {
    const OpenContainer& top = open_.back();
    return top.node->is_array() ? std::to_string(top.node->size()) : top.key;
  }
  std::string ValuePath() const { return open_.empty() ? "" : OpenPath() + "/" + NextPlace(); }

  std::string LineAndColumn(size_t byte) const {
    size_t end = std::min(byte > 0 ? byte - 1 : 0, text_.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
      if (text_[i] == '\n') { ++line; column = 1; } else { ++column; }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  bool Refuse(const std::string& path, const std::string& problem) {
    errorPath_ = path;
    error_ = problem;
    return false;
  }

  // Places `value` and returns where it now lives, or nullptr when refused.
  Json* Place(Json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& top = *open_.back().node;
    if (top.is_array()) {
      if (top.size() >= kMaxJsonArray) {
        Refuse(OpenPath(), "an array longer than " + std::to_string(kMaxJsonArray) + " entries");
        return nullptr;
      }
      top.push_back(std::move(value));
      return &top.back();
    }
    Json& slot = top[open_.back().key];
    slot = std::move(value);
    return &slot;
  }

  bool Add(Json&& value) { return Place(std::move(value)) != nullptr; }

  bool Open(Json&& container) {
    if (open_.size() >= kMaxJsonDepth)
      return Refuse(ValuePath(), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    std::string place = open_.empty() ? "" : NextPlace();
    Json* node = Place(std::move(container));
    if (!node) return false;
    open_.push_back({node, std::move(place), {}});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  std::string_view text_;
  Json root_;
  std::vector<OpenContainer> open_;
  std::string errorPath_, error_;
};

}  // namespace

Json ReadContentJson(std::string_view text, const std::string& file) {
  auto fail = [&](const std::string& path, const std::string& problem) {
    throw ContentError(file + ": " + (path.empty() ? "/" : path) + ": " + problem);
  };
  if (text.size() > kMaxContentFileBytes)
    fail("", "the file is larger than " + std::to_string(kMaxContentFileBytes >> 20) + " MiB");
  BoundedBuilder builder(text);
  bool ok = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, /*strict=*/true,
                            /*ignore_comments=*/true);
  if (!ok) fail(builder.ErrorPath(), builder.Error().empty() ? "malformed JSON" : builder.Error());
  return builder.TakeRoot();
}

}  // namespace snake::content_detail
