/*
 * Bakes the glyphs of both faces into one distance-field texture and answers layout queries from
 * the tables built on the way. load() opens the faces, renders each glyph, packs the bitmaps, then
 * copies them into the atlas and records their quads and texture coordinates. After that the
 * tables are only read. Metrics are in pixels at the bake size, so callers scale them to the size
 * they draw. decodeUtf8() turns text into the code points that glyph() and kerning() take.
 */
#include <app/window/FontAtlas.h>

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace app::window {

namespace {

// Tried in order; the first file that reads and parses wins.
constexpr const char* kRegularFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};
constexpr const char* kBoldFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
};
constexpr int kPadding = 6;            // texels of distance field around each glyph
constexpr unsigned char kOnEdge = 128; // the outline's value in the field
// The field falls by about 21.3 per texel, so it goes from 128 on the outline to 0 at 6 texels
// outside, just where the padding ends, and nears 255 at 6 texels inside.
constexpr float kDistanceScale = 128.0f / kPadding;

// What the game writes: printable ASCII, Latin-1, and the few symbols its texts use.
std::vector<char32_t> charset() {
    std::vector<char32_t> cs;
    // The two ranges leave out the control codes 127 to 159.
    for (char32_t c = 32; c < 127; ++c)
        cs.push_back(c);
    for (char32_t c = 160; c < 256; ++c)
        cs.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
                       0x2190, 0x2191, 0x2192, 0x2193, 0x2713, 0x2715, 0x2605, 0x25B6, 0xFFFD})
        cs.push_back(c);
    return cs;
}

// A missing file and an empty one both give an empty vector, which load() takes as a cue to try
// the next path.
std::vector<unsigned char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// `info` keeps pointers into `data`, and kerning() still reads through it after the bake, so
// `data` must stay unchanged for as long as the face lives.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;
    float ascent = 0, descent = 0, lineGap = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    Glyph fallback;
};

namespace {

struct Bitmap {
    int width = 0, height = 0, xoff = 0, yoff = 0;
    // Allocated by stb_truetype and released with stbtt_FreeSDF() once copied; null for a glyph
    // with no outline, such as the space.
    unsigned char* pixels = nullptr;
};

// Shelf packing: glyphs go left to right in rows as tall as the tallest glyph in them.
struct Shelf {
    int width;
    // Starting at 1 and stepping one texel extra keeps a gap round each glyph, so filtered
    // sampling does not pick up a neighbour.
    int x = 1, y = 1, rowHeight = 0;
    bool place(int w, int h, int& outX, int& outY) {
        // In a 1024-wide atlas with x at 1000, a glyph 30 wide would need 1031, so it opens a new
        // row below the tallest glyph of the current one.
        if (x + w + 1 > width) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        outX = x;
        outY = y;
        x += w + 1;
        rowHeight = std::max(rowHeight, h);
        return true;
    }
};

} // namespace

std::unique_ptr<FontAtlas> FontAtlas::load(std::string& error) {
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    auto openFace = [&](const auto& files) -> std::unique_ptr<Face> {
        for (const char* path : files) {
            auto f = std::make_unique<Face>();
            f->data = readFile(path);
            if (f->data.empty()) continue;
            if (!stbtt_InitFont(&f->info, f->data.data(),
                                stbtt_GetFontOffsetForIndex(f->data.data(), 0)))
                continue;
            // Maps the span from ascent to descent onto m_bakeSize pixels; the font-unit metrics
            // below are multiplied by the same factor.
            f->scale = stbtt_ScaleForPixelHeight(&f->info, atlas->m_bakeSize);
            int a = 0, d = 0, g = 0;
            stbtt_GetFontVMetrics(&f->info, &a, &d, &g);
            f->ascent = static_cast<float>(a) * f->scale;
            f->descent = static_cast<float>(d) * f->scale;
            f->lineGap = static_cast<float>(g) * f->scale;
            return f;
        }
        return nullptr;
    };
    atlas->m_regular = openFace(kRegularFiles);
    if (!atlas->m_regular) {
        error = std::string("no DejaVu Sans font at ") + kRegularFiles[0];
        return nullptr;
    }
    // May stay null; face() then answers with the regular face.
    atlas->m_bold = openFace(kBoldFiles);

    // Render every glyph's distance field first, then pack them into the smallest atlas height
    // that holds them.
    struct Pending {
        Face* face;
        char32_t cp;
        Bitmap bitmap;
        float advance;
    };
    std::vector<Pending> pending;
    for (Face* f : {atlas->m_regular.get(), atlas->m_bold.get()}) {
        if (!f) continue;
        for (char32_t cp : charset()) {
            int glyph = stbtt_FindGlyphIndex(&f->info, static_cast<int>(cp));
            // Index 0 is the font's missing-glyph shape. Leaving such characters out makes glyph()
            // fall back to '?', which is itself kept regardless so that the fallback gets filled
            // in.
            if (glyph == 0 && cp != U'?') continue;
            int adv = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&f->info, glyph, &adv, &lsb);
            Bitmap b;
            b.pixels = stbtt_GetGlyphSDF(&f->info, f->scale, glyph, kPadding, kOnEdge,
                                         kDistanceScale, &b.width, &b.height, &b.xoff, &b.yoff);
            pending.push_back({f, cp, b, static_cast<float>(adv) * f->scale});
        }
    }
    atlas->m_width = 1024;
    Shelf shelf{atlas->m_width};
    // Runs parallel to `pending`. Blank glyphs keep (0, 0), which is not read for them.
    std::vector<std::pair<int, int>> places(pending.size());
    for (size_t i = 0; i < pending.size(); ++i)
        if (pending[i].bitmap.pixels)
            shelf.place(pending[i].bitmap.width, pending[i].bitmap.height, places[i].first,
                        places[i].second);
    // The bottom of the last row plus its margin. The height doubles from 64 until this fits: 300
    // rows need 512.
    int needed = shelf.y + shelf.rowHeight + 1;
    atlas->m_height = 64;
    while (atlas->m_height < needed)
        atlas->m_height *= 2;
    // Zero means far outside an outline, so the gaps between glyphs draw as nothing.
    atlas->m_pixels.assign(static_cast<size_t>(atlas->m_width) * atlas->m_height, 0);

    const float W = static_cast<float>(atlas->m_width), H = static_cast<float>(atlas->m_height);
    for (size_t i = 0; i < pending.size(); ++i) {
        Pending& p = pending[i];
        Glyph g;
        g.advance = p.advance;
        if (p.bitmap.pixels) {
            auto [px, py] = places[i];
            for (int y = 0; y < p.bitmap.height; ++y)
                std::copy_n(p.bitmap.pixels + y * p.bitmap.width, p.bitmap.width,
                            atlas->m_pixels.begin() +
                                static_cast<std::ptrdiff_t>((py + y) * atlas->m_width + px));
            g.visible = true;
            // The offsets run from the pen to the bitmap's top left corner and include the
            // padding, so the quad is larger than the visible shape.
            g.x0 = static_cast<float>(p.bitmap.xoff);
            g.y0 = static_cast<float>(p.bitmap.yoff);
            g.x1 = g.x0 + static_cast<float>(p.bitmap.width);
            g.y1 = g.y0 + static_cast<float>(p.bitmap.height);
            g.u0 = static_cast<float>(px) / W;
            g.v0 = static_cast<float>(py) / H;
            g.u1 = static_cast<float>(px + p.bitmap.width) / W;
            g.v1 = static_cast<float>(py + p.bitmap.height) / H;
            stbtt_FreeSDF(p.bitmap.pixels, nullptr);
        }
        // Blanks are stored as well: they have no quad, but their advance still moves the pen.
        p.face->glyphs[p.cp] = g;
        if (p.cp == U'?') p.face->fallback = g;
    }
    return atlas;
}

// Defined here because destroying the unique_ptr<Face> members needs the complete Face, which the
// header only declares.
FontAtlas::~FontAtlas() = default;

const FontAtlas::Face& FontAtlas::face(bool bold) const {
    return bold && m_bold ? *m_bold : *m_regular;
}

float FontAtlas::ascent(bool bold) const {
    return face(bold).ascent;
}

float FontAtlas::lineHeight(bool bold) const {
    const Face& f = face(bold);
    // The descent is negative, below the baseline, so subtracting it adds its depth. Ascent minus
    // descent is the bake size, 40, to which the line gap is added.
    return f.ascent - f.descent + f.lineGap;
}

// The reference points into the face's own tables and is good only while the atlas lives.
const FontAtlas::Glyph& FontAtlas::glyph(bool bold, char32_t cp) const {
    const Face& f = face(bold);
    auto it = f.glyphs.find(cp);
    return it == f.glyphs.end() ? f.fallback : it->second;
}

// Looked up in the font on each call, in font units, then scaled to bake pixels; a pair without
// kerning gives 0.
float FontAtlas::kerning(bool bold, char32_t left, char32_t right) const {
    const Face& f = face(bold);
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           f.scale;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    // Each step consumes at least one byte per code point, so the byte count is enough room.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a stray
        // continuation byte or an invalid lead.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The second test catches a sequence cut off by the end of the text before the loop below
        // could read past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits, and each continuation byte adds six. For E2 82 AC
        // the mask is 0x0F, and cp goes 0x2, 0x82, 0x20AC.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = s[i + static_cast<size_t>(k)];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so decoding picks up again at the next one: E2 41 42
            // yields U+FFFD, 'A', 'B'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

} // namespace app::window
