#include <app/headless/Script.h>

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace app {

std::vector<std::string> splitWords(std::string_view line, int number) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
                        throw ScriptError(number,
                                          "bad escape in quoted argument (use \\\" or \\\\)");
                    word += line[i++];
                } else {
                    word += d;
                }
            }
            if (!closed) throw ScriptError(number, "unterminated quoted argument");
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                line[i] != '#')
                throw ScriptError(number, "a quoted argument must be followed by a blank");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<ScriptLine> parseScript(std::string_view text) {
    std::vector<ScriptLine> lines;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++number;
        auto words = splitWords(line, number);
        if (!words.empty()) lines.push_back({number, std::move(words)});
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::optional<double> parseNumber(std::string_view s) {
    // Decimal only: [+-] digits [. digits], or [+-] . digits.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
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
    return std::strtod(copy.c_str(), nullptr);
}

std::optional<int> parseInt(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

} // namespace app
