/*
 * Copies the GL back buffer into memory in the row order and pixel layout that the PNG writer
 * takes.
 */
#include <app/window/Screenshot.h>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

namespace app::window {

std::vector<std::uint8_t> readBackBuffer(int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> gl(row * static_cast<size_t>(height));
    glReadBuffer(GL_BACK);
    // Packs rows without padding, as the buffer has exactly width * 4 bytes for each; an alignment
    // of 8 would pad odd widths.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
    // GL's rows start at the bottom.
    std::vector<std::uint8_t> out(gl.size());
    // With height 3, output row 0 comes from GL row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(gl.begin() +
                        static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)),
                    row, out.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    // Blending leaves the drawable's alpha at whatever the last blend wrote.
    for (size_t i = 3; i < out.size(); i += 4)
        out[i] = 255;
    return out;
}

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& error) {
    // The last argument is the stride in bytes; `rgba` must hold width * height * 4 bytes. The
    // call returns 0 on failure.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace app::window
