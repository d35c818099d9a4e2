#pragma once
// The settings store of the browser build. The integers live in the page's storage, one entry
// per key under a prefix of the game's ("busline.check" holds "check"), the value in decimal,
// so progress outlives a reload and a browser restart. Reads come from memory; the changes of a
// frame reach the page's storage when the engine flushes at the end of that frame.
//
// The page's storage may be missing or refuse writes (storage switched off, private browsing,
// a full quota): the game then plays on with its settings in memory, the log says so once,
// and refused changes are offered again at every flush until the storage takes them. An entry
// under the prefix that holds no 32-bit integer (edited by hand) is reported, left as it is
// and read as missing, until the game writes that key again.

#include <engine/core/Log.h>
#include <engine/prefs/SettingsStore.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What the store needs of the page's storage (localStorage in the browser).
class PageStorage {
public:
    virtual ~PageStorage() = default;
    // Every entry whose name starts with `prefix` (full names), or nothing when the storage
    // cannot be read at all.
    using Entries = std::vector<std::pair<std::string, std::string>>;
    virtual std::optional<Entries> entries(const std::string& prefix) const = 0;
    // False when the storage refuses the write.
    virtual bool set(const std::string& name, const std::string& value) = 0;
    virtual bool remove(const std::string& name) = 0;
};

inline constexpr const char* kPageStorePrefix = "busline.";

// A store over `storage`, which must outlive it. Problems go to `log` when it is given.
std::unique_ptr<engine::SettingsStore> openPageStore(PageStorage& storage, std::string prefix,
                                                     engine::Log* log);

} // namespace app
