/*
 * Turns script text into numbered lists of words. parseScript cuts the text at newlines and hands
 * each piece, numbered from 1, to splitWords, which scans it once from left to right. Bad quoting
 * throws and so ends the whole parse.
 */
#include <app/headless/Script.h>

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
        // This test is reached only where a word would begin, so `a#b` stays one word while `a #b`
        // ends after `a`.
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
        // An empty quoted argument is kept as an empty word.
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<ScriptLine> parseScript(std::string_view text) {
    std::vector<ScriptLine> lines;
    int number = 0;
    size_t start = 0;
    // After a trailing newline start equals the text's size, which is still a legal position for
    // substr and gives one last empty line.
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

} // namespace app
