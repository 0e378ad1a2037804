#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace localserver {

// A small RGBA picture drawn from rectangles and discs, written as PNG (uncompressed
// deflate blocks: the pictures are tiny). Generated flags, avatars and item pictures.
class PngPicture {
public:
    struct Colour {
        std::uint8_t r { 0 }, g { 0 }, b { 0 }, a { 255 };
    };

    PngPicture(int width, int height, Colour fill = { 0, 0, 0, 0 });
    void rect(int x, int y, int w, int h, Colour colour);
    // A filled disc; pixels outside every disc keep what they had.
    void disc(double cx, double cy, double radius, Colour colour);
    // Clears everything outside the disc of the picture's size (round avatars).
    void roundOff();
    std::string png() const;

    // A colour picked by a text, stable from run to run.
    static Colour colourOf(const std::string& text, int salt = 0);

private:
    int m_width;
    int m_height;
    std::vector<Colour> m_pixels;
};

}
