#pragma once
// The engine log: plain lines and error lines, kept in memory so tests and the headless runner
// can read what the game wrote, and echoed to a sink (the console) when one is set.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void write(LogLevel level, std::string text);
    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }

    const std::vector<LogLine>& lines() const { return m_lines; }
    bool contains(std::string_view text) const { return count(text) > 0; }
    int count(std::string_view text) const;
    void clear() { m_lines.clear(); }

    // Echo every new line, e.g. to the console; an empty sink stops echoing.
    void setSink(Sink sink) { m_sink = std::move(sink); }

private:
    std::vector<LogLine> m_lines;
    Sink m_sink;
};

// The game's logging calls, on the running engine's log (dropped when no engine runs).
namespace Debug {
void log(std::string text);
void logError(std::string text);
template <class... A>
void logf(fmt::format_string<A...> f, A&&... a) {
    log(fmt::format(f, std::forward<A>(a)...));
}
} // namespace Debug

} // namespace engine
