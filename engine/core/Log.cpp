/*
 * Records a line in two ways: the line itself in a bounded queue, and its text in a table of
 * counts. write() keeps m_counted in step with m_lines, and count() uses those flags to add the
 * kept lines the table missed without counting others twice.
 */
#include <engine/core/Engine.h>
#include <engine/core/Log.h>

namespace engine {

void Log::write(LogLevel level, std::string text) {
    ++m_written;
    bool counted = true;
    if (auto it = m_counts.find(std::string_view(text)); it != m_counts.end())
        ++it->second;
    else if (m_counts.size() < kDistinctTexts)
        m_counts.emplace(text, 1);
    else
        counted = false;
    m_lines.push_back({level, std::move(text)});
    m_counted.push_back(counted);
    if (m_lines.size() > kKeptLines) {
        m_lines.pop_front();
        m_counted.pop_front();
    }
    if (m_sink) m_sink(m_lines.back());
    if (!counted && !m_toldFull) {
        m_toldFull = true;
        // Counted beyond the table's size, so the warning itself is never lost.
        std::string warning =
            fmt::format("log: more than {} different lines; lines of newer texts are counted "
                        "only while they are among the last {}",
                        kDistinctTexts, kKeptLines);
        // Entered with 0 because error() calls write() again, which finds the text and raises it
        // to 1.
        m_counts.emplace(warning, 0);
        error(std::move(warning));
    }
}

// Counts lines, not occurrences: "hit wall" written 3 times and "hit car" twice give 5 for "hit".
int Log::count(std::string_view text) const {
    long long n = 0;
    for (const auto& [line, times] : m_counts)
        if (line.find(text) != std::string::npos) n += times;
    // Until a text has been refused by the full table no line is uncounted, so the scan is
    // skipped.
    if (m_toldFull)
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (!m_counted[i] && m_lines[i].text.find(text) != std::string::npos) ++n;
    return static_cast<int>(n);
}

// The sink stays set.
void Log::clear() {
    m_lines.clear();
    m_counted.clear();
    m_counts.clear();
    m_written = 0;
    m_toldFull = false;
}

namespace Debug {
void log(std::string text) {
    if (auto* e = Engine::currentOrNull()) e->log().info(std::move(text));
}
void logError(std::string text) {
    if (auto* e = Engine::currentOrNull()) e->log().error(std::move(text));
}
} // namespace Debug

} // namespace engine
