// Drawing and packing the data file's pictures.
#include "tools/content/content_pictures.h"

#include <algorithm>
#include <map>
#include <string>

#include "tools/content/interface_art.h"
#include "tools/content/intro_art.h"
#include "tools/content/pixel_font.h"
#include "tools/datafile/texture_images.h"

namespace content {
namespace {

// Shelf packing of pictures onto pages of kPageSize, in the order given.
struct Placement {
    // The top left corner of a picture on its page, in pixels. The fields are 16 bits wide because
    // the page entry takes them over unchanged.
    uint16_t page = 0, x = 0, y = 0;
};

// Pictures go left to right along a shelf as tall as its tallest picture so far, and the next
// shelf starts below that. A 100x40 picture and then a 50x60 one land at (0, 0) and (101, 0), and
// the following shelf starts at y = 61. Finished shelves and pages are not revisited, so the order
// of the calls decides the layout.
class CPacker {
public:
    Placement Place(int32_t w, int32_t h) {
        // The gap is not counted here, so a picture may end flush with the page edge: at m_x =
        // 1948 a width of 100 still fits.
        if (m_x + w > kPageSize) {
            m_x = 0;
            m_y += m_shelf;
            m_shelf = 0;
        }
        // Tested after the shelf change, with the new m_y. It also fires in the middle of a shelf,
        // when a taller picture no longer fits below the shelf's top.
        if (m_y + h > kPageSize) {
            ++m_page;
            m_x = m_y = m_shelf = 0;
        }
        const Placement p{uint16_t(m_page), uint16_t(m_x), uint16_t(m_y)};
        // The extra 1 here and in the shelf height leaves a gap of one texel between neighbours.
        m_x += w + 1;
        m_shelf = std::max(m_shelf, h + 1);
        // Counts the picture without its gap. The maximum is needed because a low picture can
        // follow a tall one on the same shelf.
        m_used[m_page] = std::max(m_used[m_page], m_y + h);
        return p;
    }
    int32_t PageCount() const { return m_page + 1; }
    // Final only once every picture has been placed. The minimum of 1 keeps a page without any
    // picture from getting a height of zero.
    int32_t UsedHeight(int32_t page) const {
        const auto found = m_used.find(page);
        return found == m_used.end() ? 1 : std::max(1, found->second);
    }

private:
    int32_t m_page = 0, m_x = 0, m_y = 0, m_shelf = 0;
    std::map<int32_t, int32_t> m_used;
};

// The game draws with an alpha test of reference 2, which rejects every
// texel of alpha 2 or less. The pages hold such texels clear, so the test
// rejects nothing on a page but its clear texels, and the engine draws the
// page with its plain program, which has no test to run.
constexpr uint8_t kFaintestDrawnAlpha = 3;

// Steps through the alpha bytes, each the fourth of its texel. Alpha 1 and 2 become 0, 3 stays,
// and the colour bytes are left as they are.
void ClearFaintTexels(Picture* picture) {
    for (size_t i = 3; i < picture->rgba.size(); i += 4)
        if (picture->rgba[i] < kFaintestDrawnAlpha) picture->rgba[i] = 0;
}

// All pictures of the file with their page entries.
struct Atlas {
    // The three vectors run in parallel: index i is the same picture in each. Add appends to all
    // of them, which is what lets its return value serve as picture index and page entry index
    // alike.
    std::vector<Picture> pictures;
    std::vector<Placement> places;
    std::vector<datafile::TexturePageEntry> entries;

    size_t Add(Picture picture, CPacker* packer) {
        ClearFaintTexels(&picture);
        const Placement place = packer->Place(picture.width, picture.height);
        datafile::TexturePageEntry e;
        const uint16_t w = uint16_t(picture.width), h = uint16_t(picture.height);
        // The size appears three times with a zero offset because pictures are stored whole,
        // without trimming clear borders.
        e.placement = {place.x, place.y, w, h, 0, 0, w, h, w, h};
        e.textureIndex = place.page;
        entries.push_back(e);
        places.push_back(place);
        pictures.push_back(std::move(picture));
        return pictures.size() - 1;
    }
};

// One bit per pixel, the leftmost pixel in the highest bit, each row padded to whole bytes. A row
// 10 pixels wide takes two bytes, FF C0, and its six padding bits stay 0.
std::vector<uint8_t> FullMask(int32_t w, int32_t h) {
    std::vector<uint8_t> mask(datafile::SpriteMaskBytes(w, h), 0);
    const int32_t rowBytes = (w + 7) / 8;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) mask[size_t(y) * size_t(rowBytes) + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    return mask;
}

// Frame `f` of a sprite row, drawn as its kind asks.
Picture FrameOf(const SpriteRow& row, int32_t f) {
    Picture p;
    std::vector<uint32_t> flat;
    // The first drawer that accepts the kind wins, so the order of these tests matters. A kind
    // that none of them knows ends in Art_Shape, which draws by name and index.
    if (Art_InterfaceFrame(row.kind, row.name, row.width, row.height, f, row.frames, &p)) return p;
    if (Art_IntroFrame(row.kind, row.width, row.height, &p, f, row.frames)) return p;
    if (Art_FlatColours(row.kind, &flat))
        return Art_Flat(row.width, row.height, flat[std::min(size_t(f), flat.size() - 1)]);
    if (row.kind == "nomask") return Art_Flat(row.width, row.height, 0);
    if (row.kind == "digits") return Art_Digit(row.width, row.height, f);
    if (row.kind == "black") return Art_Black(row.width, row.height);
    if (row.kind == "block") return Art_Block(row.name, row.width, row.height);
    if (row.kind == "glyph") return PixelFont_Cell(Art_GlyphCodepoint(f), row.width, row.height);
    return Art_Shape(row.name, row.width, row.height, row.index, f, row.frames);
}

// Sprites: pictures, page entries and records (gaps share one 1x1 entry).
struct SpriteBuild {
    // Both vectors get one element per sprite index, gaps included. The frame numbers are what
    // Atlas::Add returned.
    std::vector<datafile::SpriteRecord> records;  // by index
    std::vector<std::vector<size_t>> frames;      // atlas picture of each frame
};

// Walks the indices from 0 to the highest rather than the rows, so that a record's position is its
// sprite index even where the manifest leaves gaps.
SpriteBuild BuildSprites(const Manifest& m, Atlas* atlas, CPacker* packer) {
    SpriteBuild build;
    const int32_t count = Manifest_HighestIndex(m.sprites) + 1;
    const size_t blank = atlas->Add(Picture(1, 1), packer);
    std::map<int32_t, const SpriteRow*> rows;
    // If two rows share an index, the later one wins. The pointers refer into the manifest, which
    // must outlive this map.
    for (const SpriteRow& row : m.sprites) rows[row.index] = &row;
    for (int32_t i = 0; i < count; ++i) {
        datafile::SpriteRecord s;
        std::vector<size_t> frames;
        const auto found = rows.find(i);
        if (found == rows.end()) {
            s.name = "spr_unused_" + std::to_string(i);
            frames.push_back(blank);
        } else {
            const SpriteRow& row = *found->second;
            s.name = row.name;
            s.width = row.width;
            s.height = row.height;
            s.xOrigin = row.xOrigin;
            s.yOrigin = row.yOrigin;
            // A positive rate is stored with type 0 as frames per second. Without one, speed 1
            // goes with type 1.
            if (row.framesPerSecond > 0) {
                s.playbackSpeed = row.framesPerSecond;
                s.playbackSpeedType = 0;
            } else {
                s.playbackSpeed = 1;
                s.playbackSpeedType = 1;
            }
            for (int32_t f = 0; f < row.frames; ++f) frames.push_back(atlas->Add(FrameOf(row, f), packer));
        }
        s.bboxLeft = 0;
        s.bboxTop = 0;
        // The box includes its right and bottom edges, so a sprite 32 wide runs from 0 to 31.
        s.bboxRight = s.width - 1;
        s.bboxBottom = s.height - 1;
        // A "nomask" sprite is transparent and overlaps nothing as a mask.
        const bool noMask = found != rows.end() && found->second->kind == "nomask";
        // Each sprite gets a single mask whatever its frame count, and for other kinds it covers
        // the full rectangle, clear texels included.
        s.masks = {noMask ? std::vector<uint8_t>(datafile::SpriteMaskBytes(s.width, s.height), 0)
                          : FullMask(s.width, s.height)};
        build.records.push_back(std::move(s));
        build.frames.push_back(std::move(frames));
    }
    return build;
}

// Widest row of a font's glyph picture.
constexpr int32_t kFontRowWidth = 512;

// Fonts: printable ASCII of the face at the row's size, one atlas picture each.
struct FontBuild {
    std::vector<std::optional<datafile::FontEntry>> entries;
    std::vector<std::optional<size_t>> pictures;
};

// Works in three steps per font: render the glyphs to learn the line height, place them in rows,
// then paint them into one strip. The places depend on the final line height, so the steps cannot
// be merged.
FontBuild BuildFonts(const Manifest& m, CGlyphRenderer* glyphs, Atlas* atlas, CPacker* packer) {
    FontBuild build;
    const int32_t count = Manifest_HighestIndex(m.fonts) + 1;
    // Holding the count at 0 keeps a negative one from turning into a huge size.
    build.entries.resize(size_t(std::max(0, count)));
    build.pictures.resize(build.entries.size());
    for (const FontRow& row : m.fonts) {
        datafile::FontEntry font;
        font.name = row.name;
        font.faceName = row.face.empty() ? std::string("DejaVu Sans") : row.face;
        font.size = float(row.size);
        font.first = 32;
        font.last = 126;
        // Glyphs left to right in rows no wider than kFontRowWidth.
        std::vector<Picture> pictures;
        std::vector<CGlyphRenderer::Metrics> metrics;
        int32_t lineHeight = row.size;
        for (uint32_t c = 32; c <= 126; ++c) {
            CGlyphRenderer::Metrics mt;
            pictures.push_back(glyphs->Glyph(c, row.size, &mt));
            metrics.push_back(mt);
            // Grows the line until the lowest glyph fits: top 14 and height 6 need 20 rows even at
            // size 16. A negative top counts as 0, just as it does when the glyph is painted.
            lineHeight = std::max(lineHeight, std::max(0, mt.top) + mt.height);
        }
        std::vector<std::pair<int32_t, int32_t>> places;
        int32_t x = 0, y = 0, width = 1;
        for (const Picture& g : pictures) {
            const int32_t w = std::max(1, g.width);
            // The test for x > 0 keeps a glyph wider than a row from leaving an empty row behind.
            if (x > 0 && x + w > kFontRowWidth) {
                x = 0;
                y += lineHeight + 1;
            }
            places.emplace_back(x, y);
            x += w + 1;
            width = std::max(width, x);
        }
        Picture strip(width, y + lineHeight);
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Picture& g = pictures[i];
            const auto [left, top] = places[i];
            const int32_t drop = std::max(0, metrics[i].top);
            // Any texel that is not fully clear becomes opaque white, so glyphs have hard edges
            // and no colour of their own.
            for (int32_t gy = 0; gy < g.height; ++gy)
                for (int32_t gx = 0; gx < g.width; ++gx)
                    if (g.rgba[(size_t(gy) * size_t(g.width) + size_t(gx)) * 4 + 3]) strip.Set(left + gx, top + drop + gy, 0xFFFFFFFF);
            datafile::FontGlyphRecord record;
            // Glyphs were rendered in code order from 32, so the index gives the character: 33 is
            // 65, the letter A.
            record.ch = uint16_t(32 + i);
            record.x = int16_t(left);
            record.y = int16_t(top);
            record.w = int16_t(std::max(1, g.width));
            // Each record spans the full line height. The glyph's drop is already painted into the
            // strip, so only the horizontal offset goes into the record.
            record.h = int16_t(lineHeight);
            record.shift = int16_t(metrics[i].advance);
            record.offset = int16_t(metrics[i].left);
            font.glyphs.push_back(record);
        }
        build.pictures[size_t(row.index)] = atlas->Add(std::move(strip), packer);
        build.entries[size_t(row.index)] = std::move(font);
    }
    return build;
}

// Must run after the last Add, since page count and used heights are only then final. Pages keep
// the full width but are cut to the height in use, and each picture is copied row by row over what
// is there, without blending.
std::vector<datafile::TextureEntry> BuildPages(const Atlas& atlas, const CPacker& packer) {
    std::vector<Picture> pages;
    for (int32_t p = 0; p < packer.PageCount(); ++p) pages.emplace_back(kPageSize, packer.UsedHeight(p));
    for (size_t i = 0; i < atlas.pictures.size(); ++i) {
        const Picture& pic = atlas.pictures[i];
        Picture& page = pages[atlas.places[i].page];
        for (int32_t y = 0; y < pic.height; ++y)
            std::copy_n(&pic.rgba[size_t(y) * size_t(pic.width) * 4], size_t(pic.width) * 4,
                        &page.rgba[(size_t(atlas.places[i].y + y) * size_t(page.width) + atlas.places[i].x) * 4]);
    }
    std::vector<datafile::TextureEntry> textures;
    for (const Picture& page : pages) {
        datafile::TextureEntry t;
        t.width = uint32_t(page.width);
        t.height = uint32_t(page.height);
        t.imageData = datafile::EncodeFioqImage(uint16_t(page.width), uint16_t(page.height), page.rgba);
        textures.push_back(std::move(t));
    }
    return textures;
}

}  // namespace

// Sprites and fonts share one atlas and one packer, so fonts continue on the page where the
// sprites stopped. The numbers in spriteFrames and fontEntries index the entries vector, whose
// order must therefore stay as Add built it.
ContentPictures ContentPictures_Build(const Manifest& m, CGlyphRenderer* glyphs) {
    Atlas atlas;
    CPacker packer;
    SpriteBuild sprites = BuildSprites(m, &atlas, &packer);
    FontBuild fonts = BuildFonts(m, glyphs, &atlas, &packer);
    ContentPictures out;
    out.pages = BuildPages(atlas, packer);
    out.entries = std::move(atlas.entries);
    out.sprites = std::move(sprites.records);
    out.spriteFrames = std::move(sprites.frames);
    out.fonts = std::move(fonts.entries);
    out.fontEntries = std::move(fonts.pictures);
    return out;
}

}  // namespace content
