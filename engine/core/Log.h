#pragma once
// The engine log: plain lines and error lines, echoed to a sink (the console) when one is set,
// and kept so tests and the headless runner can ask what the game wrote.
//
// A long run writes without end (the car's input line comes fifty times a second), so the log
// keeps bounded memory: the most recent kKeptLines lines as they were written, and a count of
// every distinct text since the start (or the last clear). count() and contains() answer for
// the whole run from those counts, matching TEXT anywhere inside a line. Only when a run writes
// more than kDistinctTexts different texts do lines of texts first seen after that go
// uncounted once they have left the recent lines; the log says so once, as an error line.

#include <fmt/format.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static constexpr std::size_t kKeptLines = 10000;
    static constexpr std::size_t kDistinctTexts = 4096;

    void write(LogLevel level, std::string text);
    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }

    // The most recent lines, oldest first.
    const std::deque<LogLine>& lines() const { return m_lines; }
    // Lines written since the start or the last clear, kept or not.
    long long written() const { return m_written; }
    bool contains(std::string_view text) const { return count(text) > 0; }
    // Lines containing `text`, over the whole run.
    int count(std::string_view text) const;
    void clear();

    // Echo every new line, e.g. to the console; an empty sink stops echoing.
    void setSink(Sink sink) { m_sink = std::move(sink); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::deque<LogLine> m_lines;
    std::deque<bool> m_counted; // beside m_lines: whether the line's text is in m_counts
    std::unordered_map<std::string, int, Hash, std::equal_to<>> m_counts;
    long long m_written = 0;
    bool m_toldFull = false;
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
