#pragma once
// Numbers as the command line and scenario scripts write them, and the ranges they must fall
// in. The command line and the scripts both read numbers through here, so `--dt` and a
// script's `seconds` accept and refuse the same spellings:
//
//     auto dt = parseNumber("0.02");          // 0.02
//     parseNumber("nan"), parseNumber("1e3"); // nothing: decimal only, always finite
//     parseInt("+-5");                        // nothing: one sign at most
//     kFrameTime.contains(*dt);               // true
//     kFrameTime.describe();                  // "a number from 0.0001 to 1 (seconds)"

#include <optional>
#include <string>
#include <string_view>

namespace app {

// A 32-bit signed integer in decimal with at most one sign; anything outside
// -2147483648..2147483647 is malformed.
std::optional<int> parseInt(std::string_view s);

// A decimal number: [+-] digits [. digits], or [+-] . digits. No exponent, no hexadecimal, no
// "nan" or "inf", and nothing whose value overflows a double: every result is finite.
std::optional<double> parseNumber(std::string_view s);

// A closed range of allowed values, and how to tell a user about it.
struct NumberRange {
    double min, max;
    const char* unit; // plural, for the message: "seconds"; empty for none

    // False for NaN as well as for anything outside.
    bool contains(double v) const { return v >= min && v <= max; }
    // "a number from 0.0001 to 1 (seconds)", for messages.
    std::string describe() const;
    // "from 0.0001 to 1", for help texts that name the unit themselves.
    std::string bounds() const;
};

// The ranges the runner holds its numbers to.
inline constexpr NumberRange kFrameTime{0.0001, 1, "seconds"}; // --dt
inline constexpr NumberRange kLatency{0, 3600, "seconds"};     // --ad-latency
inline constexpr NumberRange kTimeScale{0, 100, ""};           // timescale
inline constexpr NumberRange kScriptWait{0, 3600, "seconds"};  // seconds, until ... within
// World positions (move) and screen positions (tap, touch, mouse): far beyond any level or
// screen, near enough that the physics and a 32-bit float keep their precision.
inline constexpr NumberRange kCoordinate{-100000, 100000, ""};

// Whether a double can be stored in a 32-bit float field without becoming infinite.
bool fitsFloat(double v);

} // namespace app
