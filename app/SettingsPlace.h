#pragma once
// Where the player's settings are kept: the settings file in the data folder (--data-dir) on a
// desktop, the page's storage in a browser. Each build links the one it has; --memory-settings
// keeps them in memory on both.

#include <app/Options.h>
#include <engine/core/Log.h>
#include <engine/prefs/SettingsStore.h>

#include <memory>

namespace app {

std::unique_ptr<engine::SettingsStore> openSettings(const Options& options, engine::Log& log);

} // namespace app
