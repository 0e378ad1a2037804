/*
 * Builds 4x5 colour matrices and runs pixels through them. adjust() makes one matrix for each
 * non-zero setting and chains them with then(), so apply() has a single matrix to work through per
 * pixel. Rounding and clamping happen only in apply(), so a value above 255 midway through a chain
 * is not cut before the later steps.
 */
#include "platform/display/Filters.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColorMatrixFilter ColorMatrixFilter::then(const ColorMatrixFilter& next) const
{
    // next * this, as 5x5 matrices with an implicit last row (0 0 0 0 1).
    ColorMatrixFilter out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            double v = 0;
            for (int k = 0; k < 4; ++k)
                v += next.matrix[r * 5 + k] * matrix[k * 5 + c];
            // Column 4 holds the offsets, where the implicit last row adds next's own offset. An
            // offset of 10 here, with a scale of 2 and an offset of 5 in next, gives 2 * 10 + 5 =
            // 25.
            if (c == 4)
                v += next.matrix[r * 5 + 4];
            out.matrix[r * 5 + c] = v;
        }
    }
    return out;
}

ColorMatrixFilter ColorMatrixFilter::adjust(double brightness, double contrast, double saturation, double hue)
{
    auto clampd = [](double v, double lo, double hi) { return std::clamp(v, lo, hi); };
    brightness = clampd(brightness, -100, 100);
    contrast = clampd(contrast, -100, 100);
    saturation = clampd(saturation, -100, 100);
    hue = clampd(hue, -180, 180);

    ColorMatrixFilter m;
    if (brightness != 0) {
        ColorMatrixFilter b;
        double off = brightness * 255.0 / 100.0;
        b.matrix[4] = b.matrix[9] = b.matrix[14] = off;
        m = m.then(b);
    }
    if (contrast != 0) {
        // Contrast scales around the middle grey; +100 doubles, -100 flattens.
        double scale = contrast > 0 ? 1 + contrast / 100.0 : 1 + contrast / 100.0;
        // Keeps 128 fixed: contrast 50 gives scale 1.5 and offset -64, so 128 stays 128 and 200
        // becomes 236.
        double off = 128 * (1 - scale);
        ColorMatrixFilter c;
        c.matrix[0] = c.matrix[6] = c.matrix[12] = scale;
        c.matrix[4] = c.matrix[9] = c.matrix[14] = off;
        m = m.then(c);
    }
    if (saturation != 0) {
        double s = 1 + (saturation > 0 ? 3 * saturation / 100.0 : saturation / 100.0);
        const double lr = 0.3086, lg = 0.6094, lb = 0.0820;
        // The three weights add up to 1, so each colour row does too and greys keep their value.
        // At s = 0 all three channels get the same weighted grey.
        double sr = (1 - s) * lr, sg = (1 - s) * lg, sb = (1 - s) * lb;
        ColorMatrixFilter c;
        c.matrix = { sr + s, sg, sb, 0, 0, sr, sg + s, sb, 0, 0, sr, sg, sb + s, 0, 0, 0, 0, 0, 1, 0 };
        m = m.then(c);
    }
    if (hue != 0) {
        double a = hue * M_PI / 180.0, cs = std::cos(a), sn = std::sin(a);
        const double lr = 0.213, lg = 0.715, lb = 0.072;
        ColorMatrixFilter c;
        c.matrix = {
            lr + cs * (1 - lr) + sn * (-lr), lg + cs * (-lg) + sn * (-lg), lb + cs * (-lb) + sn * (1 - lb), 0, 0,
            lr + cs * (-lr) + sn * 0.143, lg + cs * (1 - lg) + sn * 0.140, lb + cs * (-lb) + sn * (-0.283), 0, 0,
            lr + cs * (-lr) + sn * (-(1 - lr)), lg + cs * (-lg) + sn * lg, lb + cs * (1 - lb) + sn * lb, 0, 0,
            0, 0, 0, 1, 0
        };
        m = m.then(c);
    }
    return m;
}

void ColorMatrixFilter::apply(std::uint8_t rgba[4]) const
{
    // The copy is needed because rgba is overwritten row by row while later rows still read all
    // four inputs.
    double in[4] = { double(rgba[0]), double(rgba[1]), double(rgba[2]), double(rgba[3]) };
    for (int r = 0; r < 4; ++r) {
        double v = matrix[r * 5 + 4];
        for (int k = 0; k < 4; ++k)
            v += matrix[r * 5 + k] * in[k];
        rgba[r] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
}

}
