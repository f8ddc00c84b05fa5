// The demonstration game's pictures: shapes filled by a coverage test at
// 4 x 4 samples a pixel (soft edges) and coloured by position.
#include "tools/demo/demo_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace demo {
namespace {

struct Point {
    double x, y;
};
struct Colour {
    double r, g, b;  // 0..255
};

using InsideFn = std::function<bool(double x, double y)>;
using ColourFn = std::function<Colour(double x, double y)>;

constexpr int kSamples = 4;

// Even-odd test of a closed polygon.
bool InPolygon(const std::vector<Point>& poly, double x, double y) {
    // Counts the edges crossed to the right of the point; an odd count means inside. j trails i by
    // one and starts at the last vertex, which closes the polygon.
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // The first test admits only edges with one end above y and the other not. That leaves out
        // horizontal edges, so the division never meets zero, and a vertex shared by two edges is
        // not counted twice.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

uint8_t Byte(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

// Draws one square picture. Pixels without a covered sample keep the zero fill, transparent black.
DemoImage Render(const InsideFn& inside, const ColourFn& colour) {
    DemoImage image;
    image.width = image.height = kArtSize;
    image.rgba.assign(size_t(kArtSize) * kArtSize * 4, 0);
    for (int y = 0; y < kArtSize; ++y) {
        for (int x = 0; x < kArtSize; ++x) {
            int covered = 0;
            // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875 along
            // each axis.
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++covered;
            if (covered == 0) continue;
            // Taken once at the pixel's centre, which may lie just outside the shape, so colour
            // functions must cope with such points.
            const Colour c = colour(x + 0.5, y + 0.5);
            uint8_t* p = image.rgba.data() + (size_t(y) * kArtSize + size_t(x)) * 4;
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            // Coverage goes into alpha alone and the colour is not multiplied by it: 8 of 16
            // samples give 127.5, rounded to 128.
            p[3] = Byte(255.0 * covered / (kSamples * kSamples));
        }
    }
    return image;
}

}  // namespace

DemoImage DemoArt_Ship() {
    // Nose at the right, two wing tips at the left and a notch between them at x = 11.
    const std::vector<Point> hull = {{30, 16}, {4, 3}, {11, 16}, {4, 29}};
    const Point cockpit{19, 16};
    return Render([&](double x, double y) { return InPolygon(hull, x, y); },
                  [&](double x, double y) {
                      const double dx = x - cockpit.x, dy = y - cockpit.y;
                      // A disc of radius 3, tested first so that it covers the hull colours.
                      if (dx * dx + dy * dy < 9.0) return Colour{250, 250, 255};
                      // Lighter towards the nose, a darker stripe along the wings' edges.
                      const double shade = 0.55 + 0.45 * (x / kArtSize);
                      // The limit falls from 9 at x = 4 to 8 at x = 14, where it meets the hull's
                      // outline, so the stripe narrows to nothing there.
                      const bool edge = std::fabs(y - 16) > 9 + (x - 4) * -0.1;
                      return edge ? Colour{20, 90 * shade, 160 * shade} : Colour{60 * shade, 210 * shade, 255 * shade};
                  });
}

DemoImage DemoArt_Ball() {
    const double cx = 16, cy = 16, radius = 14;
    return Render([&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; },
                  [&](double x, double y) {
                      // Light from the top left: bright spot, orange body, red rim.
                      const double lx = x - (cx - 5), ly = y - (cy - 5);
                      // 1 at the bright spot (11, 11), falling evenly to 0 at a distance of 22.4.
                      const double light = std::max(0.0, 1.0 - std::sqrt(lx * lx + ly * ly) / (radius * 1.6));
                      // The powers make blue fade fastest and red slowest: light 1 gives 255, 250,
                      // 220 and light 0 gives 200, 60, 20.
                      return Colour{200 + 55 * light, 60 + 190 * light * light, 20 + 200 * light * light * light};
                  });
}

DemoImage DemoArt_Star() {
    std::vector<Point> star;
    const double cx = 16, cy = 16.5, outer = 15.5, inner = 6.5;
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees from straight up, as y grows downwards; the first tip is at (16, 1).
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        star.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return Render([&](double x, double y) { return InPolygon(star, x, y); },
                  [&](double x, double y) {
                      const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / outer;
                      return Colour{255, 240 - 90 * d, 120 - 110 * d};
                  });
}

// Places the images side by side in list order with their tops aligned, so an image's x is the sum
// of the widths before it. Images of 32 x 32 and 16 x 48 make a 48 x 48 page.
DemoImage DemoArt_Page(const std::vector<DemoImage>& images) {
    DemoImage page;
    for (const DemoImage& image : images) {
        page.width += image.width;
        page.height = std::max(page.height, image.height);
    }
    if (page.width == 0 || page.height == 0) throw std::invalid_argument("a texture page needs at least one image");
    // The zero fill leaves the space below shorter images transparent.
    page.rgba.assign(size_t(page.width) * size_t(page.height) * 4, 0);
    int left = 0;
    for (const DemoImage& image : images) {
        for (int y = 0; y < image.height; ++y)
            std::copy_n(image.rgba.data() + size_t(y) * size_t(image.width) * 4, size_t(image.width) * 4,
                        page.rgba.data() + (size_t(y) * size_t(page.width) + size_t(left)) * 4);
        left += image.width;
    }
    return page;
}

}  // namespace demo
