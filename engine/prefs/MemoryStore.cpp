// The settings store of tests and --memory-settings: the same reads and writes, kept only in
// memory.

#include <engine/core/Engine.h>
#include <engine/prefs/SettingsStore.h>

#include <string>
#include <unordered_map>

namespace engine {

namespace {

// Keeps settings as ints in a hash map that lives and dies with the object, so a new store starts
// empty and nothing outlasts it.
class MemoryStore final : public SettingsStore {
public:
    int getInt(std::string_view key, int defaultValue) const override {
        auto it = m_values.find(key);
        return it == m_values.end() ? defaultValue : it->second;
    }
    void setInt(std::string_view key, int value) override {
        auto it = m_values.find(key);
        // Only a new key is copied into a std::string; overwriting a known one allocates nothing.
        if (it != m_values.end())
            it->second = value;
        else
            m_values.emplace(std::string(key), value);
    }
    bool hasKey(std::string_view key) const override { return m_values.contains(key); }
    void deleteKey(std::string_view key) override {
        // Erases by iterator, as erasing by string_view needs C++23; an absent key changes
        // nothing.
        auto it = m_values.find(key);
        if (it != m_values.end()) m_values.erase(it);
    }
    void flush() override {}
    const std::filesystem::path& movedAside() const override { return m_none; }

private:
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> m_values;
    // Stays empty, as there is no file to set aside; a member because movedAside() returns a
    // reference.
    std::filesystem::path m_none;
};

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    return std::make_unique<MemoryStore>();
}

} // namespace engine
