/*
 * Draws a small picture into a row-by-row pixel buffer and encodes it as a PNG held in a string.
 * The constructor fixes the size and fill, the drawing calls overwrite pixels in call order
 * without blending, and png() reads the buffer without changing it. Encoding nests the data:
 * unfiltered rows go into a zlib stream, and that goes into a checksummed chunk.
 */
#include "localserver/http/PngPicture.h"

#include <algorithm>
#include <array>

namespace localserver {

namespace {

std::uint32_t crc(const std::string& data, std::size_t from)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t n = 0; n < 256; ++n) {
            auto c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (auto i = from; i < data.size(); ++i)
        c = table[(c ^ static_cast<std::uint8_t>(data[i])) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void put32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xff);
}

// The length counts the data alone, but the checksum covers type and data, so start is taken after
// the length is written.
void chunk(std::string& out, const char* type, const std::string& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    auto start = out.size();
    out += type;
    out += data;
    put32(out, crc(out, start));
}

}

// Clamping keeps at least one pixel and at most 1024 * 1024, so the product fits an int. m_pixels
// is sized from the other two members, which must stay declared before it.
PngPicture::PngPicture(int width, int height, Colour fill)
    : m_width(std::clamp(width, 1, 1024))
    , m_height(std::clamp(height, 1, 1024))
    , m_pixels(static_cast<std::size_t>(m_width * m_height), fill)
{
}

// Clips to the picture: x = -2 with w = 5 fills columns 0 to 2.
void PngPicture::rect(int x, int y, int w, int h, Colour colour)
{
    for (int yy = std::max(0, y); yy < std::min(m_height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(m_width, x + w); ++xx)
            m_pixels[static_cast<std::size_t>(yy * m_width + xx)] = colour;
}

void PngPicture::disc(double cx, double cy, double radius, Colour colour)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius)
                m_pixels[static_cast<std::size_t>(y * m_width + x)] = colour;
        }
}

void PngPicture::roundOff()
{
    double cx = m_width / 2.0, cy = m_height / 2.0, r = std::min(cx, cy);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            // Measured from pixel centres: in a 4 by 4 picture a corner lies 1.5 off both ways,
            // and 4.5 > 4 clears it.
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy > r * r)
                m_pixels[static_cast<std::size_t>(y * m_width + x)] = { 0, 0, 0, 0 };
        }
}

std::string PngPicture::png() const
{
    std::string raw;
    for (int y = 0; y < m_height; ++y) {
        // Each PNG row starts with its filter type; 0 means the bytes follow unchanged.
        raw += '\0';
        for (int x = 0; x < m_width; ++x) {
            auto& p = m_pixels[static_cast<std::size_t>(y * m_width + x)];
            raw += static_cast<char>(p.r);
            raw += static_cast<char>(p.g);
            raw += static_cast<char>(p.b);
            raw += static_cast<char>(p.a);
        }
    }
    // zlib stream of stored blocks.
    std::string z = "\x78\x01";
    // Adler-32 of the uncompressed bytes, which ends the zlib stream.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block's length has 16 bits, so longer data is split: 128 by 128 pixels give 65664
    // bytes, in blocks of 65535 and 129.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        auto len = static_cast<std::uint16_t>(std::min<std::size_t>(65535, raw.size() - at));
        bool last = at + len >= raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(len & 0xff);
        z += static_cast<char>(len >> 8);
        z += static_cast<char>(~len & 0xff);
        z += static_cast<char>((~len >> 8) & 0xff);
        z += raw.substr(at, len);
        if (last)
            break;
    }
    put32(z, (b << 16) | a);

    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, static_cast<std::uint32_t>(m_width));
    put32(header, static_cast<std::uint32_t>(m_height));
    // The explicit length keeps the zero bytes, which would otherwise end the literal.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

PngPicture::Colour PngPicture::colourOf(const std::string& text, int salt)
{
    std::uint32_t h = 2166136261u + static_cast<std::uint32_t>(salt) * 16777619u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    // Each channel lands in 60 to 187, avoiding near-black and near-white.
    return { static_cast<std::uint8_t>(60 + (h & 0x7f)), static_cast<std::uint8_t>(60 + ((h >> 8) & 0x7f)),
        static_cast<std::uint8_t>(60 + ((h >> 16) & 0x7f)), 255 };
}

}
