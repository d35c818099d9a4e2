#pragma once
// A label showing a value (a speed, a count out of a total): the text is made again only when
// the value changes, and written to the label only when the label shows something else, since a
// HUD shows the same numbers frame after frame. (A value that is no number never equals itself,
// so its text is made every time.) Whatever else wrote to the label is put right the next time.

#include <engine/ui/Graphic.h>

#include <string>

namespace engine {

// Writes `text` to the label unless it shows that already.
inline void showText(Text& label, const std::string& text) {
    if (label.text != text) label.text = text;
}

template <class Value>
class ShownValue {
public:
    // Shows `value` on the label, as `makeText()` writes it.
    template <class MakeText>
    void show(Text& label, const Value& value, MakeText&& makeText) {
        if (!m_known || !(m_value == value)) {
            m_text = makeText();
            m_value = value;
            m_known = true;
        }
        showText(label, m_text);
    }

private:
    Value m_value{};
    std::string m_text;
    bool m_known = false;
};

} // namespace engine
