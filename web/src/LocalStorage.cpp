// The browser's settings: the page's localStorage, through the store of app/PageStore.h. Every
// call guards against a storage that throws (switched off, private browsing, a full quota).

#include <app/PageStore.h>
#include <app/SettingsPlace.h>

#include <emscripten.h>

#include <cstdlib>

namespace {

// The page's side is JavaScript, which the C++ formatter would mangle.
// clang-format off

// The entries under a prefix are read once, when the game starts: the page takes a snapshot
// of them, then hands the names and values over one by one.
EM_JS(int, storage_snapshot, (const char* prefix), {
    try {
        var p = UTF8ToString(prefix);
        var found = [];
        for (var i = 0; i < localStorage.length; ++i) {
            var name = localStorage.key(i);
            if (name !== null && name.startsWith(p))
                found.push([ name, localStorage.getItem(name) ]);
        }
        Module.buslineStorageSnapshot = found;
        return found.length;
    } catch (e) {
        return -1;
    }
});

// A copy of one text of the snapshot on the game's heap, for the game to free.
EM_JS(char*, storage_snapshot_text, (int index, int part), {
    var s = String(Module.buslineStorageSnapshot[index][part]);
    var size = lengthBytesUTF8(s) + 1;
    var copy = _malloc(size);
    stringToUTF8(s, copy, size);
    return copy;
});

EM_JS(void, storage_snapshot_done, (), { delete Module.buslineStorageSnapshot; });

EM_JS(int, storage_set, (const char* name, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, storage_remove, (const char* name), {
    try {
        localStorage.removeItem(UTF8ToString(name));
        return 1;
    } catch (e) {
        return 0;
    }
});

// clang-format on

std::string take(char* text) {
    std::string s(text);
    std::free(text);
    return s;
}

class LocalStorage final : public app::PageStorage {
public:
    std::optional<Entries> entries(const std::string& prefix) const override {
        const int n = storage_snapshot(prefix.c_str());
        if (n < 0) return std::nullopt;
        Entries out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(take(storage_snapshot_text(i, 0)), take(storage_snapshot_text(i, 1)));
        storage_snapshot_done();
        return out;
    }
    bool set(const std::string& name, const std::string& value) override {
        return storage_set(name.c_str(), value.c_str()) != 0;
    }
    bool remove(const std::string& name) override { return storage_remove(name.c_str()) != 0; }
};

} // namespace

namespace app {

std::unique_ptr<engine::SettingsStore> openSettings(const Options&, engine::Log& log) {
    // One storage for the whole page, which outlives every store over it.
    static LocalStorage storage;
    return openPageStore(storage, kPageStorePrefix, &log);
}

} // namespace app
