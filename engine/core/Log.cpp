#include <engine/core/Engine.h>
#include <engine/core/Log.h>

namespace engine {

void Log::write(LogLevel level, std::string text) {
    m_lines.push_back({level, std::move(text)});
    if (m_sink) m_sink(m_lines.back());
}

int Log::count(std::string_view text) const {
    int n = 0;
    for (const auto& line : m_lines)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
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
