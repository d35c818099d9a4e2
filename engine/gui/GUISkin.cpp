/*
 * Builds the standard skin in code: styles with shared defaults, then one-colour pictures for the
 * states that need them. The skin is made once, on first use, and the same one is handed out from
 * then on.
 */
#include <engine/gui/GUISkin.h>

namespace engine {

namespace {

// A single texel is enough, as stretching it fills a rectangle of any size evenly.
TexturePtr plainPicture(const char* name, Vec4 colour) {
    auto t = std::make_shared<Texture>(1, 1, colour);
    t->name = name;
    return t;
}

GUIStylePtr style(const char* name, TextAnchor alignment, bool wordWrap) {
    auto s = std::make_shared<GUIStyle>();
    s->name = name;
    s->alignment = alignment;
    s->wordWrap = wordWrap;
    // In the order left, right, top, bottom: a 100 by 30 control leaves 92 by 24 for its text.
    s->padding = {4, 4, 3, 3};
    // Set for all three states, because a state's text colour otherwise starts out black.
    s->normal.textColor = s->hover.textColor = s->active.textColor = Vec4(1);
    return s;
}

GUISkin makeStandard() {
    GUISkin skin;
    skin.box = style("box", TextAnchor::UpperCenter, false);
    skin.box->normal.background = plainPicture("box", {0.1f, 0.1f, 0.1f, 0.7f});

    skin.button = style("button", TextAnchor::MiddleCenter, false);
    skin.button->normal.background = plainPicture("button", {0.35f, 0.35f, 0.35f, 0.9f});
    skin.button->hover.background = plainPicture("button hover", {0.45f, 0.45f, 0.45f, 0.9f});
    skin.button->active.background = plainPicture("button active", {0.2f, 0.2f, 0.2f, 0.9f});

    skin.label = style("label", TextAnchor::UpperLeft, true);
    skin.label->padding = {};

    skin.textArea = style("textarea", TextAnchor::UpperLeft, true);
    skin.textArea->normal.background = plainPicture("textarea", {0.05f, 0.05f, 0.05f, 0.8f});
    return skin;
}

} // namespace

const GUISkin& GUISkin::standard() {
    static const GUISkin skin = makeStandard();
    return skin;
}

} // namespace engine
