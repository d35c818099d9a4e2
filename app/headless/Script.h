#pragma once
// Reading scenario scripts: one command per line, blanks between arguments, double quotes
// around an argument with blanks (\" and \\ inside), '#' to the end of the line a comment.

#include <app/Numbers.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
};

// A script that cannot be read (bad quoting, malformed argument, unknown command or object):
// exit status 2.
struct ScriptError : std::runtime_error {
    int line;
    ScriptError(int l, const std::string& what) : std::runtime_error(what), line(l) {}
};

// The words of one line; throws ScriptError on an unterminated quote or a bad escape.
std::vector<std::string> splitWords(std::string_view line, int number);
// The lines that hold a command.
std::vector<ScriptLine> parseScript(std::string_view text);

} // namespace app
