#pragma once
// Numbers painted as strokes, for pictures that show a number without a font (the stage
// board's tiles).

#include <content/assets/TexturePainter.h>

#include <string_view>

namespace content::assets {

// Paints the digits of `number` centred on `centre`, each `height` texels tall.
void paintNumber(TexturePainter& painter, int number, engine::Vec2 centre, float height,
                 float strokeWidth, engine::Vec4 colour);

} // namespace content::assets
