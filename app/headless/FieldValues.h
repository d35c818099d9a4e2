#pragma once
// Reading, writing and comparing component fields as scripts write them.

#include <engine/core/Field.h>

#include <optional>
#include <string>

namespace app {

// Sets the field from its script text; returns an error message, or nothing when it worked.
std::optional<std::string> setField(const engine::FieldRef& field, const std::string& text);

enum class CompareOp { Equal, Less, Greater, LessEqual, GreaterEqual };
std::optional<CompareOp> parseCompareOp(const std::string& s);
const char* opText(CompareOp op);

// Whether the field's value compares to `expected` as OP says: numbers within 1e-4 (also
// element by element for vectors and lists of numbers), everything else as its text.
bool compareField(const engine::FieldRef& field, CompareOp op, const std::string& expected);

} // namespace app
