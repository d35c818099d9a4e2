/*
 * Serves integer settings from memory and saves them as text entries in a page's storage. The
 * constructor loads the entries once; reads and changes then touch only the map in memory, with
 * changed keys noted on the side, and flush() carries those to the storage. Keys lose the prefix
 * in memory and get it back on saving.
 */
#include <app/PageStore.h>
#include <engine/core/Engine.h>

#include <charconv>
#include <map>
#include <unordered_map>

namespace app {

namespace {

// Stricter than the command line's parser: from_chars takes a '-' but no '+', so "+5" counts as
// malformed.
std::optional<int> parseValue(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

class PageStore final : public engine::SettingsStore {
public:
    PageStore(PageStorage& storage, std::string prefix, engine::Log* log)
        : m_storage(storage), m_prefix(std::move(prefix)), m_log(log) {
        auto entries = m_storage.entries(m_prefix);
        // Nothing is not the same as an empty list: an empty storage is usable and simply has no
        // settings yet.
        if (!entries) {
            m_inMemory = true;
            error("settings: the page's storage cannot be read here; progress lasts until the "
                  "page closes");
            return;
        }
        std::string bad;
        for (auto& [name, text] : *entries) {
            auto v = parseValue(text);
            std::string key = name.substr(m_prefix.size());
            if (v)
                m_values.emplace(std::move(key), *v);
            else
                bad += (bad.empty() ? "" : ", ") + name + "=\"" + text + "\"";
        }
        // These keys are not marked as changed, so a flush does not overwrite them.
        if (!bad.empty())
            error("settings: left alone and read as missing, not whole numbers: " + bad);
    }

    int getInt(std::string_view key, int defaultValue) const override {
        auto it = m_values.find(key);
        return it == m_values.end() ? defaultValue : it->second;
    }
    void setInt(std::string_view key, int value) override {
        auto it = m_values.find(key);
        // A new key goes on to be marked as changed, although it already holds the value; only an
        // existing key with an equal value returns early.
        if (it == m_values.end())
            it = m_values.emplace(std::string(key), value).first;
        else if (it->second == value)
            return; // nothing new to save
        it->second = value;
        m_changed[it->first] = true;
    }
    bool hasKey(std::string_view key) const override { return m_values.contains(key); }
    void deleteKey(std::string_view key) override {
        auto it = m_values.find(key);
        if (it == m_values.end()) return;
        // Noted before the erase, which would leave `it` invalid.
        m_changed[it->first] = false;
        m_values.erase(it);
    }

    void flush() override {
        if (m_inMemory || m_changed.empty()) return;
        bool refused = false;
        for (auto it = m_changed.begin(); it != m_changed.end();) {
            const std::string name = m_prefix + it->first;
            auto value = m_values.find(it->first);
            // The value is looked up at flush time, so setting a key to 1 and then 2 between
            // flushes costs a single write of "2".
            const bool done = it->second && value != m_values.end()
                                  ? m_storage.set(name, std::to_string(value->second))
                                  : m_storage.remove(name);
            if (done) {
                it = m_changed.erase(it);
            } else {
                // The entry stays in m_changed, which is what makes the next flush try it again.
                refused = true;
                ++it;
            }
        }
        // Logs only when the state turns: ten refused flushes in a row give one error, and the
        // first one that succeeds gives one info line.
        if (refused && !m_refusing)
            error("settings: the page's storage refuses to save; changes are kept in memory and "
                  "offered again every frame");
        else if (!refused && m_refusing && m_log)
            m_log->info("settings: the page's storage saves again");
        m_refusing = refused;
    }

    // This store moves no file aside, so the path stays empty. It is a member because the caller
    // gets a reference.
    const std::filesystem::path& movedAside() const override { return m_none; }

private:
    void error(std::string text) {
        if (m_log) m_log->error(std::move(text));
    }

    PageStorage& m_storage;
    std::string m_prefix;
    engine::Log* m_log;
    bool m_inMemory = false; // the storage cannot be read: nothing is saved
    bool m_refusing = false; // the latest flush was refused
    // The hash and equal_to<> let find() take a string_view without building a string.
    std::unordered_map<std::string, int, engine::StringHash, std::equal_to<>> m_values;
    // Keys changed since the last save that took: true to write, false to remove. Ordered, so
    // the storage sees the same writes in the same order every time.
    std::map<std::string, bool> m_changed;
    std::filesystem::path m_none;
};

} // namespace

std::unique_ptr<engine::SettingsStore> openPageStore(PageStorage& storage, std::string prefix,
                                                     engine::Log* log) {
    return std::make_unique<PageStore>(storage, std::move(prefix), log);
}

} // namespace app
