#pragma once
// What a recipe made for the last thing it was asked for, made again only when asked for
// something else. A level's scene is built anew on every load (a retry, the next run of the
// level) from the same layout, and nothing edits its looks once they are made, so a build asking
// for the same layout, rig or arguments as the last one shares what that one made. The old value
// goes before the new one is made, so one is held at a time.

#include <optional>

namespace content::assets {

template <class Key, class Value>
class KeptLast {
public:
    template <class Make>
    const Value& get(const Key& key, Make&& make) {
        // emplace lets the old value go before it makes the new one
        if (!m_kept || !(m_kept->key == key)) m_kept.emplace(key, make);
        return m_kept->value;
    }

private:
    struct Kept {
        template <class Make>
        Kept(const Key& k, Make& make) : key(k), value(make()) {}
        Key key;
        Value value;
    };
    std::optional<Kept> m_kept;
};

} // namespace content::assets
