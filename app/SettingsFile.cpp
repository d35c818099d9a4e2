// The desktop's settings: one SQLite file in the data folder.

#include <app/SettingsPlace.h>

namespace app {

std::unique_ptr<engine::SettingsStore> openSettings(const Options& options, engine::Log& log) {
    auto dir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    return engine::SettingsStore::open(dir / "settings.db", &log);
}

} // namespace app
