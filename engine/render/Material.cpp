/*
 * Builds materials, either from a shader name or by parsing a small source text, and stores their
 * named colours and textures. The two built-in names go to plain fields and other names to maps,
 * so a setter and its getter must agree on that split. The parser sets the shader first, then
 * applies the body's statements one by one through the same fields and setters.
 */
#include <engine/render/Material.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace engine {

Material::Material(std::string shaderName, Vec4 c) : shader(std::move(shaderName)), color(c) {
    if (shader == "UnlitAlpha") {
        renderQueue = kTransparentQueue;
        blend = true;
        depthWrite = false;
    }
}

void Material::setColor(std::string_view property, Vec4 value) {
    if (property == "_Color")
        color = value;
    else
        m_colors[std::string(property)] = value;
}

Vec4 Material::getColor(std::string_view property) const {
    if (property == "_Color") return color;
    auto it = m_colors.find(property);
    return it == m_colors.end() ? Vec4(0) : it->second;
}

void Material::setTexture(std::string_view property, TexturePtr texture) {
    if (property == "_MainTex")
        mainTexture = std::move(texture);
    else
        m_textures[std::string(property)] = std::move(texture);
}

TexturePtr Material::getTexture(std::string_view property) const {
    if (property == "_MainTex") return mainTexture;
    auto it = m_textures.find(property);
    return it == m_textures.end() ? nullptr : it->second;
}

bool Material::hasProperty(std::string_view property) const {
    return property == "_Color" || property == "_MainTex" || m_colors.count(property) ||
           m_textures.count(property);
}

namespace {

std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    // Ends the current word; the empty check makes runs of separators, such as the " = (" before a
    // colour, count as one.
    auto flush = [&] {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    };
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '=' || c == ',' || c == '(' ||
            c == ')')
            flush();
        else
            cur += c;
    }
    flush();
    return out;
}

std::string unquote(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

} // namespace

std::shared_ptr<Material> Material::fromSource(std::string_view src) {
    auto m = std::make_shared<Material>();
    auto open = src.find('{');
    auto head = words(src.substr(0, open));
    // Replaces the whole material, so it has to come before the statements: the constructor's
    // UnlitAlpha settings are defaults that the body can still override.
    if (head.size() >= 2 && head[0] == "shader") *m = Material(unquote(head[1]));
    if (open == std::string_view::npos) return m;
    // The last closing brace ends the body; without one, the body runs to the end of the text.
    auto close = src.rfind('}');
    std::string_view body = src.substr(
        open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find(';', start);
        auto w = words(body.substr(start, end == std::string_view::npos ? end : end - start));
        // Moves on before any statement is skipped, so the loop advances even over empty ones. The
        // last statement needs no semicolon.
        start = end == std::string_view::npos ? body.size() : end + 1;
        if (w.empty()) continue;
        if (w[0] == "queue" && w.size() > 1) {
            if (w[1] == "transparent")
                m->renderQueue = kTransparentQueue;
            else if (w[1] == "opaque")
                m->renderQueue = kOpaqueQueue;
            else
                m->renderQueue = std::atoi(w[1].c_str());
        } else if (w[0] == "blend" && w.size() > 1) {
            m->blend = w[1] != "off";
        } else if (w[0] == "zwrite" && w.size() > 1) {
            m->depthWrite = w[1] != "off";
        } else if (w[0] == "cull" && w.size() > 1) {
            m->doubleSided = w[1] == "off";
        } else if (w[0] == "color" && w.size() > 1) {
            // Components left out stay 1. "color _Color = (1,0,0)" splits into color, _Color, 1,
            // 0, 0, so the values start at word 2 and alpha keeps its 1.
            Vec4 v(1);
            for (size_t i = 0; i < 4 && i + 2 < w.size(); ++i)
                v[static_cast<int>(i)] = std::strtof(w[i + 2].c_str(), nullptr);
            m->setColor(w[1], v);
        } else if (w[0] == "texture" && w.size() > 1) {
            // The null texture still records the name, so hasProperty finds it before a texture is
            // set.
            m->setTexture(w[1], nullptr);
        }
    }
    return m;
}

} // namespace engine
