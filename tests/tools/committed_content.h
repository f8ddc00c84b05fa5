// The committed content folder as the tool tests read it, its sprite rows by
// index, where a committed sprite's frame paints when drawn at a point, and
// the pixels of a picture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "tools/content/interface_art.h"
#include "tools/content/manifest.h"
#include "tests/support/content_folder.h"

namespace committed_content {

inline std::string Folder() { return Tests_ContentFolder(); }

// Read once per test program.
inline const std::map<int32_t, content::SpriteRow>& SpriteRows() {
    static const std::map<int32_t, content::SpriteRow> rows = [] {
        std::map<int32_t, content::SpriteRow> out;
        for (const content::SpriteRow& row : content::Manifest_Read(Folder()).sprites) out[row.index] = row;
        return out;
    }();
    return rows;
}

// Frame `frame` of committed sprite `index`, drawn by its kind.
inline content::Picture Frame(int32_t index, int32_t frame) {
    const content::SpriteRow& row = SpriteRows().at(index);
    content::Picture p;
    EXPECT_TRUE(content::Art_InterfaceFrame(row.kind, row.name, row.width, row.height, frame, row.frames, &p))
        << index << " is drawn by its kind";
    return p;
}

// A sprite's size and origin, as the places it is drawn at need them.
inline void ExpectPlacement(const content::SpriteRow& row, int32_t width, int32_t height, int32_t xOrigin,
                            int32_t yOrigin) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(row.width, width);
    EXPECT_EQ(row.height, height);
    EXPECT_EQ(row.xOrigin, xOrigin);
    EXPECT_EQ(row.yOrigin, yOrigin);
}

// A box of pixels; right and bottom exclusive, empty while right <= left.
struct Box {
    int32_t left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    bool Empty() const { return right <= left; }
    bool Holds(const Box& o) const { return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom; }
};

// Where frame `frame` of committed sprite `index`, drawn at (x, y) unscaled,
// paints: its pixels that are not clear, or with `opaque` its fully opaque ones.
inline Box PaintedBox(int32_t index, int32_t frame, int32_t x, int32_t y, bool opaque = false) {
    const content::SpriteRow& row = SpriteRows().at(index);
    const content::Picture p = Frame(index, frame);
    Box b;
    for (int32_t py = 0; py < p.height; ++py)
        for (int32_t px = 0; px < p.width; ++px)
            if (opaque ? p.Alpha(px, py) == 255 : p.Alpha(px, py) != 0) {
                b.left = std::min(b.left, x + px - row.xOrigin);
                b.right = std::max(b.right, x + px - row.xOrigin + 1);
                b.top = std::min(b.top, y + py - row.yOrigin);
                b.bottom = std::max(b.bottom, y + py - row.yOrigin + 1);
            }
    return b;
}

// The pixel at (x, y) as 0xRRGGBBAA.
inline uint32_t Rgba(const content::Picture& p, int32_t x, int32_t y) { return p.At(x, y); }

// The first row from the top with a painted pixel, or the picture's height
// when it has none; how many pixels of row `y` are painted.
inline int32_t TopRow(const content::Picture& p) {
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            if (p.Alpha(x, y) != 0) return y;
    return p.height;
}
inline int32_t RowWidth(const content::Picture& p, int32_t y) {
    int32_t n = 0;
    for (int32_t x = 0; x < p.width; ++x) n += p.Alpha(x, y) != 0;
    return n;
}

// How many pixels of the picture are painted (alpha above 0).
inline int32_t PaintedPixels(const content::Picture& p) {
    int32_t n = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) n += p.Alpha(x, y) != 0;
    return n;
}

// The mean column of the pixels of one colour (0xRRGGBBAA), or -1 when none is drawn.
inline double ColumnOf(const content::Picture& p, uint32_t colour) {
    double sum = 0;
    int32_t count = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            if (Rgba(p, x, y) == colour) sum += x, ++count;
    return count == 0 ? -1 : sum / count;
}

}  // namespace committed_content
