/*
 * Converts between JSON values and the raw memory of component fields, choosing the C++ type by
 * FieldKind. Reading checks the JSON's type and range before storing and reports a problem as a
 * returned message, with an empty string meaning success. Writing goes the other way and also
 * covers references, templates and lists, which the plain reader turns down. Both sides cast an
 * untyped address without checking it, so the kind must match the type of the field behind it.
 */
#include "platform/content/json_values.h"

#include <cmath>
#include <limits>

namespace snake::content_detail {
namespace {

// True for integers as well as floating-point numbers, so a float field accepts 2 as readily as
// 2.0.
bool IsNumber(const Json& v) { return v.is_number(); }

// A value as shown in a message: its JSON, cut short when long.
std::string Shown(const Json& v) {
  std::string text = v.dump();
  // 57 characters plus the three dots keep a shortened text at 60.
  return text.size() <= 60 ? text : text.substr(0, 57) + "...";
}

// A number of the float range; a double beyond it would become infinity (or worse, undefined).
std::string ReadFloat(const Json& v, float& out) {
  if (!IsNumber(v)) return "expected a number, found " + Shown(v);
  const double d = v.get<double>();
  // Tested as a double, before the cast: 1e39 is a valid double but is refused here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    return "the number " + Shown(v) + " is beyond the range of a float";
  out = static_cast<float>(d);
  return {};
}

// Reads between minN and n numbers into `out`, which needs room for n. Entries the array doesn't
// give keep what the caller put there. A failure can leave earlier entries already written, so
// callers pass a local array and copy it to the field only on success.
std::string ReadFloats(const Json& v, float* out, size_t n, size_t minN) {
  if (!v.is_array() || v.size() < minN || v.size() > n) {
    // A fixed length reads "an array of 3 numbers", a variable one "an array of 3 to 4 numbers".
    return "expected an array of " + (minN == n ? std::to_string(n) : std::to_string(minN) + " to " + std::to_string(n)) +
           " numbers";
  }
  for (size_t i = 0; i < v.size(); ++i) {
    if (!IsNumber(v[i])) return "expected an array of numbers, found " + Shown(v[i]) + " at index " + std::to_string(i);
    if (auto e = ReadFloat(v[i], out[i]); !e.empty()) return e + " (index " + std::to_string(i) + ")";
  }
  return {};
}

// JSON has no notation for infinity or NaN, so such an entry becomes null and the others keep
// their positions.
Json FloatArray(std::initializer_list<float> values) {
  Json a = Json::array();
  for (float f : values) a.push_back(std::isfinite(f) ? Json(f) : Json(nullptr));
  return a;
}

}  // namespace

// Each phrase is worded to fit between "expected" and ", found ..." in a message.
const char* KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "a boolean";
    case FieldKind::Int: return "an integer";
    case FieldKind::Float: return "a number";
    case FieldKind::Double: return "a number";
    case FieldKind::String: return "a string";
    case FieldKind::Vector2: return "an array of 2 numbers";
    case FieldKind::Vector3: return "an array of 3 numbers";
    case FieldKind::Color: return "a colour [r, g, b] or [r, g, b, a]";
    case FieldKind::ObjectRef: return "an object path";
    case FieldKind::ComponentRef: return "an object path";
    case FieldKind::Template: return "{\"template\": name}";
    case FieldKind::Asset: return "an asset name";
    case FieldKind::List: return "an array";
  }
  // Reached only by a value that is none of the enumerators.
  return "a value";
}

// Both kinds are stored as a RefBase and written as an object path.
bool IsReferenceKind(FieldKind kind) { return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef; }
bool IsTemplateKind(FieldKind kind) { return kind == FieldKind::Template; }

// Returns an empty string on success, otherwise the problem, in which case the field at `address`
// keeps its old value. References, templates and lists end in the default case.
std::string ReadPlainValue(FieldKind kind, bool isEnum, const Json& v, void* address) {
  auto wrong = [&] { return std::string("expected ") + KindName(kind) + ", found " + Shown(v); };
  switch (kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) return wrong();
      *static_cast<bool*>(address) = v.get<bool>();
      return {};
    case FieldKind::Int:
      // True for signed and unsigned integers alike, so what enters this branch is either a
      // floating-point number or no number at all.
      if (!v.is_number_integer()) {
        // Whole numbers written as 3.0 are accepted; 2.5 is not.
        if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>() &&
            std::abs(v.get<double>()) < 2147483648.0) {
          *static_cast<int*>(address) = static_cast<int>(v.get<double>());
          return {};
        }
        return wrong();
      }
      // A whole number above the signed 64-bit range arrives unsigned and must not wrap round.
      if ((v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) ||
          (!v.is_number_unsigned() && (v.get<int64_t>() > INT32_MAX || v.get<int64_t>() < INT32_MIN)))
        return "the integer " + Shown(v) + " is beyond the 32-bit range";
      *static_cast<int*>(address) = static_cast<int>(v.get<int64_t>());
      (void)isEnum;
      return {};
    case FieldKind::Float:
      if (!IsNumber(v)) return wrong();
      // ReadFloat stores only after its range check, so it can write straight into the field.
      return ReadFloat(v, *static_cast<float*>(address));
    case FieldKind::Double:
      if (!IsNumber(v)) return wrong();
      *static_cast<double*>(address) = v.get<double>();
      return {};
    case FieldKind::String:
      if (!v.is_string()) return wrong();
      *static_cast<std::string*>(address) = v.get<std::string>();
      return {};
    case FieldKind::Vector2: {
      auto* p = static_cast<Vector2*>(address);
      // Read into a local first, so that a bad second number doesn't leave the vector half
      // changed.
      float f[2];
      if (auto e = ReadFloats(v, f, 2, 2); !e.empty()) return e;
      *p = {f[0], f[1]};
      return {};
    }
    case FieldKind::Vector3: {
      auto* p = static_cast<Vector3*>(address);
      float f[3];
      if (auto e = ReadFloats(v, f, 3, 3); !e.empty()) return e;
      *p = {f[0], f[1], f[2]};
      return {};
    }
    case FieldKind::Color: {
      auto* c = static_cast<Color*>(address);
      if (v.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = v.get<std::string>();
        // One '#' and two digits per channel: 7 characters without alpha, 9 with it.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return "expected a colour \"#rrggbb\" or [r, g, b, a]";
        // Turns the two digits at `i` into 0 to 1: in "#ff8000", hex(1) is 255/255 = 1, hex(3) is
        // 128/255, about 0.5, and hex(5) is 0.
        auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
        // std::stoi throws when it finds no digits to convert; that becomes a message like the
        // other problems.
        try {
          *c = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        } catch (...) {
          return "expected a colour \"#rrggbb\" or [r, g, b, a]";
        }
        return {};
      }
      // The array may stop after three numbers; alpha then stays at the 1 set here, so [1, 0, 0]
      // is opaque red.
      float f[4] = {1, 1, 1, 1};
      if (auto e = ReadFloats(v, f, 4, 3); !e.empty()) return e;
      *c = {f[0], f[1], f[2], f[3]};
      return {};
    }
    case FieldKind::Asset:
      // null clears the asset, and WriteValue writes an unset one as null again.
      if (v.is_null()) {
        *static_cast<AssetRef*>(address) = {};
        return {};
      }
      if (!v.is_string()) return wrong();
      *static_cast<AssetRef*>(address) = {v.get<std::string>()};
      return {};
    default:
      return "not a plain value";
  }
}

// `kind` decides how `address` is read; `info` serves only for its list functions. They are
// separate because list elements are written with the same info but with elementKind.
Json WriteValue(FieldKind kind, const FieldInfo& info, const void* address) {
  switch (kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(address);
    case FieldKind::Int: return *static_cast<const int*>(address);
    case FieldKind::Float: {
      float f = *static_cast<const float*>(address);
      // A float that isn't finite is written as null.
      return std::isfinite(f) ? Json(f) : Json(nullptr);
    }
    case FieldKind::Double: {
      double d = *static_cast<const double*>(address);
      return std::isfinite(d) ? Json(d) : Json(nullptr);
    }
    case FieldKind::String: return *static_cast<const std::string*>(address);
    case FieldKind::Vector2: {
      auto v = *static_cast<const Vector2*>(address);
      return FloatArray({v.x, v.y});
    }
    case FieldKind::Vector3: {
      auto v = *static_cast<const Vector3*>(address);
      return FloatArray({v.x, v.y, v.z});
    }
    case FieldKind::Color: {
      auto c = *static_cast<const Color*>(address);
      return FloatArray({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Asset: {
      const auto& a = *static_cast<const AssetRef*>(address);
      return a.IsSet() ? Json(a.name) : Json(nullptr);
    }
    case FieldKind::Template: {
      const auto& t = *static_cast<const TemplateRef*>(address);
      // Gives the object form content uses, such as {"template": "snake/segment"}, or null when no
      // name is set.
      return t.name.empty() ? Json(nullptr) : Json{{"template", t.name}};
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      const auto* r = static_cast<const RefBase*>(address);
      Tracked* t = r->GetTracked();
      // A reference without a target is written as null; the casts below need a real object.
      if (!t) return nullptr;
      if (kind == FieldKind::ObjectRef) return static_cast<SceneObject*>(t)->Path();
      return static_cast<Component*>(t)->Object().Path();
    }
    case FieldKind::List: {
      Json a = Json::array();
      // The list functions take a plain void*, since they also serve resizing; nothing is changed
      // here.
      void* list = const_cast<void*>(address);
      size_t n = info.listSize(list);
      // An element is never itself a list, because a vector of vectors can't be declared as a
      // field, so this goes one level deep.
      for (size_t i = 0; i < n; ++i) a.push_back(WriteValue(info.elementKind, info, info.listElement(list, i)));
      return a;
    }
  }
  return nullptr;
}

// `component` may be null only for a static field, whose address function ignores it; other fields
// need a component of the type that declared them.
Json WriteField(const FieldInfo& info, Component* component) {
  return WriteValue(info.kind, info, info.address(component));
}

}  // namespace snake::content_detail
