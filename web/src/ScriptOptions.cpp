/*
 * Gathers the blank-separated words of each line starting with "# options:", anywhere in the
 * script, into one list in order.
 */
#include "ScriptOptions.h"

namespace web {

std::vector<std::string> scriptOptions(std::string_view script) {
    constexpr std::string_view kMark = "# options:";
    std::vector<std::string> out;
    while (!script.empty()) {
        const auto end = script.find('\n');
        std::string_view line = script.substr(0, end);
        // At npos, end + 1 would wrap to 0 and the last line would repeat forever.
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        if (!line.starts_with(kMark)) continue;
        line.remove_prefix(kMark.size());
        for (size_t i = 0; i < line.size();) {
            const size_t from = line.find_first_not_of(" \t\r", i);
            if (from == std::string_view::npos) break;
            // The last word may have no blank after it; npos then becomes the line's length.
            const size_t to = std::min(line.find_first_of(" \t\r", from), line.size());
            out.emplace_back(line.substr(from, to - from));
            i = to;
        }
    }
    return out;
}

} // namespace web
