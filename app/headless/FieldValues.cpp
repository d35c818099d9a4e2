/*
 * Sets and compares component fields by text, so that a script can reach them without knowing
 * their C++ types. A FieldRef carries the field's kind and a way to its storage: setField switches
 * on the kind, parses the text and writes through the reference, while compareField has the engine
 * format the field and compares the result with the expected text, number by number where both
 * sides are numbers. Errors come back as messages for the caller to report. No state is kept
 * between calls.
 */
#include <app/headless/FieldValues.h>
#include <app/headless/Script.h>
#include <engine/core/Core.h>

#include <cmath>
#include <vector>

namespace app {

using engine::FieldRef;
using K = FieldRef::Kind;

namespace {

// Absolute, not relative to the size of the numbers: 1000.00005 counts as equal to 1000, and
// 0.00005 as equal to 0.
constexpr double kTolerance = 1e-4;
constexpr const char* kTooLargeForFloat =
    "too large for a 32-bit float (at most about 3.4e38 either way)";

// Keeps empty parts: "1,,2" gives three and an empty string gives one, so a stray comma changes
// the count instead of vanishing.
std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t c = s.find(',', start);
        out.push_back(s.substr(start, c == std::string::npos ? c : c - start));
        if (c == std::string::npos) break;
        start = c + 1;
    }
    return out;
}

// All or nothing: one part that is not a number voids the whole list.
std::optional<std::vector<double>> numbers(const std::string& s) {
    std::vector<double> out;
    for (auto& part : splitCommas(s)) {
        auto n = parseNumber(part);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

// Everything is parsed and checked before the first element is written, so a bad text leaves the
// vector as it was, never half set.
template <int N, class V>
std::optional<std::string> setVector(V& v, const std::string& text) {
    auto n = numbers(text);
    if (!n || n->size() != N)
        return "expected " + std::to_string(N) + " numbers separated by commas";
    // Must come before the cast below: converting a double beyond a float's range is undefined.
    for (double x : *n)
        if (!fitsFloat(x)) return "\"" + text + "\" holds a number " + kTooLargeForFloat;
    for (int i = 0; i < N; ++i)
        v[i] = static_cast<float>((*n)[static_cast<size_t>(i)]);
    return std::nullopt;
}

// The inclusive comparisons are widened by the tolerance, so whatever passes as equal passes them
// too; the strict ones are not. 5.00005 against 5 is thus Equal, LessEqual and Greater at once.
bool holds(double actual, CompareOp op, double expected) {
    switch (op) {
    case CompareOp::Equal:
        return std::fabs(actual - expected) <= kTolerance;
    case CompareOp::Less:
        return actual < expected;
    case CompareOp::Greater:
        return actual > expected;
    case CompareOp::LessEqual:
        return actual <= expected + kTolerance;
    case CompareOp::GreaterEqual:
        return actual >= expected - kTolerance;
    }
    return false;
}

} // namespace

// Returns nothing on success and a message otherwise. Text that does not parse leaves the field
// untouched.
std::optional<std::string> setField(const FieldRef& f, const std::string& text) {
    switch (f.kind) {
    case K::Int:
    case K::Enum: {
        auto v = parseInt(text);
        if (!v) return "expected a 32-bit integer, got \"" + text + "\"";
        // The enum's C++ type is not known here, so the reference's own setEnum does the write.
        // The number is not checked here against the enum's values.
        if (f.kind == K::Int)
            f.as<int>() = *v;
        else
            f.setEnum(f.ptr, *v);
        return std::nullopt;
    }
    case K::Float:
    case K::Double: {
        auto v = parseNumber(text);
        if (!v) return "expected a number, got \"" + text + "\"";
        if (f.kind == K::Float && !fitsFloat(*v)) return "\"" + text + "\" is " + kTooLargeForFloat;
        if (f.kind == K::Float)
            f.as<float>() = static_cast<float>(*v);
        else
            f.as<double>() = *v;
        return std::nullopt;
    }
    case K::Bool:
        if (text == "true")
            f.as<bool>() = true;
        else if (text == "false")
            f.as<bool>() = false;
        else
            return "expected true or false, got \"" + text + "\"";
        return std::nullopt;
    case K::String:
        f.as<std::string>() = text;
        return std::nullopt;
    case K::Vec2:
        return setVector<2>(f.as<engine::Vec2>(), text);
    case K::Vec3:
        return setVector<3>(f.as<engine::Vec3>(), text);
    case K::Vec4:
        return setVector<4>(f.as<engine::Vec4>(), text);
    case K::Quat: {
        auto& q = f.as<engine::Quat>();
        // Scripts give x,y,z,w, but the Quat constructor takes w first, hence the reordering
        // below. Parsing into a copy keeps the field intact on an error. The result is normalised,
        // so "0,2,0,2" is stored as about 0,0.707,0,0.707.
        engine::Vec4 v(q.x, q.y, q.z, q.w);
        if (auto e = setVector<4>(v, text)) return e;
        q = glm::normalize(engine::Quat(v.w, v.x, v.y, v.z));
        return std::nullopt;
    }
    case K::Ref: {
        auto& r = f.as<engine::RefBase>();
        // The word is taken before any lookup, so an object called "none" cannot be assigned by
        // name.
        if (text == "none") {
            r.reset();
            return std::nullopt;
        }
        engine::Object* target = nullptr;
        // Names need not be unique: the first active object wins, and the first inactive one
        // serves only when none is active.
        for (engine::Object* o : engine::Engine::current().objectsNamed(text)) {
            if (!target) target = o;
            if (o->activeInHierarchy()) {
                target = o;
                break;
            }
        }
        if (!target) return "no object named \"" + text + "\"";
        // Only the object chosen above is tried; a namesake that does have the component is not
        // looked for.
        if (!r.ops().assign(r, target)) return "\"" + text + "\" has no component of that type";
        return std::nullopt;
    }
    case K::Asset:
    case K::List:
        return "this kind of field cannot be set from a script";
    }
    return "unknown field kind";
}

std::optional<CompareOp> parseCompareOp(const std::string& s) {
    if (s == "=") return CompareOp::Equal;
    if (s == "<") return CompareOp::Less;
    if (s == ">") return CompareOp::Greater;
    if (s == "<=") return CompareOp::LessEqual;
    if (s == ">=") return CompareOp::GreaterEqual;
    return std::nullopt;
}

const char* opText(CompareOp op) {
    switch (op) {
    case CompareOp::Equal:
        return "=";
    case CompareOp::Less:
        return "<";
    case CompareOp::Greater:
        return ">";
    case CompareOp::LessEqual:
        return "<=";
    case CompareOp::GreaterEqual:
        return ">=";
    }
    return "?";
}

// Numbers are compared within the tolerance, the rest as exact text.
bool compareField(const FieldRef& f, CompareOp op, const std::string& expected) {
    const std::string actual = engine::formatField(f);
    auto a = numbers(actual);
    auto e = numbers(expected);
    // A String field is left out on purpose of the comparison: holding "1.0" it does not equal
    // "1", though a Float would.
    const bool numeric = f.kind == K::Int || f.kind == K::Float || f.kind == K::Double ||
                         f.kind == K::Enum || f.kind == K::Vec2 || f.kind == K::Vec3 ||
                         f.kind == K::Vec4 || f.kind == K::Quat || f.kind == K::List;
    if (numeric && a && e && a->size() == e->size()) {
        // Several numbers have no order, so "1,2" < "3,4" is false; equality needs each pair to
        // match.
        if (a->size() != 1 && op != CompareOp::Equal) return false;
        for (size_t i = 0; i < a->size(); ++i)
            if (!holds((*a)[i], op, (*e)[i])) return false;
        return true;
    }
    // From here on it is plain text, which can only be equal or not.
    if (op != CompareOp::Equal) return false;
    // An empty list may be written as "none" in a script.
    if (f.kind == K::List && actual.empty()) return expected.empty() || expected == "none";
    return actual == expected;
}

} // namespace app
