#pragma once
#include <cstdint>
#include <string>

namespace test {

// A PNG file of one colour (0xRRGGBB), as a content host serves a picture.
std::string solidPng(int width, int height, std::uint32_t rgb);

}
