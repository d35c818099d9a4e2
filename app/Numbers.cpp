/*
 * Reads numbers from text and words the allowed ranges for messages. Both parsers take the whole
 * text or return nothing, so spaces and trailing characters are refused, not skipped.
 */
#include <app/Numbers.h>

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace app {

std::optional<int> parseInt(std::string_view s) {
    // from_chars takes a '-' of its own, so a '+' may only stand before digits.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use: "12x" leaves p at the x, short of the
    // end, and is refused.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<double> parseNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Counting both sides of the point lets "5." and ".5" pass, while "." and "+" have no digit
    // and fail.
    size_t digits = 0, frac = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++frac;
    }
    if (i != s.size() || digits + frac == 0) return std::nullopt;
    std::string copy(s);
    double v = std::strtod(copy.c_str(), nullptr);
    // Three hundred and more digits overflow to infinity.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::string NumberRange::bounds() const {
    return fmt::format("from {} to {}", min, max);
}

std::string NumberRange::describe() const {
    std::string text = "a number " + bounds();
    if (*unit) text += fmt::format(" ({})", unit);
    return text;
}

// NaN and infinity both give false.
bool fitsFloat(double v) {
    return std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

} // namespace app
