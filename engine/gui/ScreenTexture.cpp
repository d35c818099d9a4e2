/*
 * Places a screen picture by anchor and inset, for painting and hit tests.
 */
#include <engine/gui/ScreenTexture.h>

namespace engine {

Rect ScreenTexture::screenRect() const {
    return screenRect(Screen::width(), Screen::height());
}

Rect ScreenTexture::screenRect(int w, int h) const {
    return {anchor.x * static_cast<float>(w) + pixelInset.x,
            anchor.y * static_cast<float>(h) + pixelInset.y, pixelInset.width, pixelInset.height};
}

Rect ScreenTexture::guiRect(int w, int h) const {
    Rect r = screenRect(w, h);
    // The top edge becomes the minimum y: screen height 720, y 20, picture height 100 gives 600.
    r.y = static_cast<float>(h) - r.yMax();
    return r;
}

bool ScreenTexture::hitTest(Vec2 p) const {
    return screenRect().contains(p);
}

} // namespace engine
