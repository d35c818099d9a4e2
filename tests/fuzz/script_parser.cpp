// Fuzz target: reading a scenario script. Any text either reads as lines of words or is refused
// with a ScriptError naming a line of it; and what it reads as is what it says: each line's
// words, written out again quoted, read back as the same words.

#include "FuzzCheck.h"

#include <app/headless/Script.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A word as a script writes it when it may hold blanks, quotes or backslashes.
std::string quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::check;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptLine> lines;
    try {
        lines = app::parseScript(text);
    } catch (const app::ScriptError& e) {
        check(e.line >= 1, "a script error names no line");
        return 0;
    }
    int previous = 0;
    for (auto& line : lines) {
        check(line.number > previous, "line numbers do not go up");
        check(!line.words.empty(), "a line without words is kept");
        previous = line.number;
        std::string again;
        for (auto& w : line.words) {
            check(w.find('\n') == std::string::npos, "a word runs over the end of its line");
            again += quoted(w) + " ";
        }
        check(app::splitWords(again, line.number) == line.words,
              "words written out quoted do not read back as themselves");
    }
    const auto newlines = std::count(text.begin(), text.end(), '\n');
    check(previous <= newlines + 1, "a line number beyond the end of the text");
    return 0;
}
