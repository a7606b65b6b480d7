/*
 * Answers which kind of build is running from the compile-time macro, unless the one process-wide
 * optional holds a value, which then wins; assigning nullopt brings the macro's answer back.
 */
#include "platform/core/build_kind.h"

#ifndef SNAKE_DEVELOPMENT_BUILD
#error "the build defines SNAKE_DEVELOPMENT_BUILD as 0 or 1"
#endif

namespace snake {
namespace {

std::optional<bool>& Pretended() {
  static std::optional<bool> pretended;
  return pretended;
}

}  // namespace

bool BuildKind::BuiltForDevelopment() { return SNAKE_DEVELOPMENT_BUILD != 0; }

bool BuildKind::IsDevelopment() { return Pretended().value_or(BuiltForDevelopment()); }

void BuildKind::Pretend(std::optional<bool> development) { Pretended() = development; }

}  // namespace snake
