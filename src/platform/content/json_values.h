// Reading and writing field values as JSON: the one place that knows how each field kind looks in
// content files and dumps. Private to the content area.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/fields.h"

namespace snake::content_detail {

using Json = nlohmann::json;

// Reads a plain (non-reference) value into `address`; returns an error text, empty on success.
std::string ReadPlainValue(FieldKind kind, bool isEnum, const Json& value, void* address);
bool IsReferenceKind(FieldKind kind);
bool IsTemplateKind(FieldKind kind);
// Writes the value at `address` as JSON (references as object paths).
Json WriteValue(FieldKind kind, const FieldInfo& info, const void* address);
Json WriteField(const FieldInfo& info, Component* component);

const char* KindName(FieldKind kind);

}  // namespace snake::content_detail
