// Skeletal-animation runtime: the atlas text parser (4.x layout, with the
// older "xy"/"size"/"orig"/"offset" keys also read).
#include "engine/assets/spine/spine_atlas.h"

#include <cerrno>
#include <cstdlib>

#include "engine/assets/skeleton_sprite.h"

namespace {

// Turns atlas text into pages and named regions with texture coordinates. SkAtlas_Create cuts the
// text into lines for Parser, whose open page and region decide what a line means: one without a
// colon starts a page or region, one with a colon sets a key on whichever is open, and a blank
// line closes both. A page's texture is created after its keys and before its first region,
// because UpdateUVs divides by the page size. If parsing fails, everything built so far is
// disposed of.
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// "a, b, c" into up to `max` integers; false for anything that is not one.
bool Ints(const std::string& text, int* out, int max, int* count) {
    *count = 0;
    size_t pos = 0;
    // Allowing pos to equal the size lets an empty text or a trailing comma reach the empty-item
    // check and fail. Once `max` values are read, the rest is not looked at.
    while (pos <= text.size() && *count < max) {
        size_t comma = text.find(',', pos);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = Trim(text.substr(pos, comma - pos));
        if (item.empty()) return false;
        char* end = nullptr;
        // strtol sets errno only on failure, so an old value has to be cleared first.
        errno = 0;
        const long v = std::strtol(item.c_str(), &end, 10);
        // Checking where strtol stopped rejects text such as "12px". The bound of one million
        // keeps later sums such as x + width well within int.
        if (end == item.c_str() || *end != '\0' || errno != 0 || v < -1000000 || v > 1000000) return false;
        out[(*count)++] = static_cast<int>(v);
        pos = comma + 1;
        if (comma == text.size()) break;
    }
    return true;
}

// `page` and `region` are borrowed from the atlas and stay valid while its vectors grow, since
// those hold unique_ptrs.
struct Parser {
    SkAtlas* atlas;
    std::string directory;
    std::string* error;
    SkAtlasPage* page = nullptr;
    bool pageReady = false;  // the page's texture hook ran
    SkAtlasRegion* region = nullptr;

    // Returns false so that a caller can report and give up in one statement.
    bool Fail(const std::string& text) {
        if (error) *error = text;
        return false;
    }
    void FinishPage() {
        // Called for each region name as well as at the page's end, so the flag keeps the texture
        // from being created twice.
        if (page == nullptr || pageReady) return;
        pageReady = true;
        // Directory and name are joined as they are, so the directory must bring its own trailing
        // separator.
        SkeletonPage_CreateTexture(page, (directory + page->name).c_str());
    }
    void FinishRegion() {
        if (region == nullptr) return;
        // Without an untrimmed size in the text, the region counts as untrimmed and takes its
        // packed size.
        if (region->originalWidth == 0 && region->originalHeight == 0) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
        // Left until the region closes because position, size and rotation may come in any order.
        SkAtlas::UpdateUVs(region);
        region = nullptr;
    }
    bool PageKey(const std::string& key, const std::string& value) {
        int v[4], n = 0;
        if (key == "size") {
            if (!Ints(value, v, 2, &n) || n != 2 || v[0] < 0 || v[1] < 0) return Fail("Invalid page size: " + value);
            page->width = v[0];
            page->height = v[1];
        }
        return true;  // format, filter, repeat, pma, scale: not needed here
    }
    bool RegionKey(const std::string& key, const std::string& value) {
        int v[4], n = 0;
        if (key == "rotate") {
            if (value == "true") region->degrees = 90;
            else if (value == "false") region->degrees = 0;
            else if (!Ints(value, v, 1, &n) || n != 1) return Fail("Invalid region rotation: " + value);
            else region->degrees = v[0];
            return true;
        }
        if (key == "index") {
            if (!Ints(value, v, 1, &n) || n != 1) return Fail("Invalid region index: " + value);
            region->index = v[0];
            return true;
        }
        const bool bounds = key == "bounds", offsets = key == "offsets";
        // The longer keys pack two older ones: "bounds: 2, 4, 30, 20" means the same as "xy: 2, 4"
        // and "size: 30, 20".
        const int want = bounds || offsets ? 4 : 2;
        // Unknown keys are skipped without an error, so extra atlas fields do not stop the load.
        if (!bounds && !offsets && key != "xy" && key != "size" && key != "orig" && key != "offset") return true;
        // Always reads up to four numbers, so a surplus shows in the count: "xy: 1, 2, 3" gives 3
        // instead of 2 and fails.
        if (!Ints(value, v, 4, &n) || n != want) return Fail("Invalid region " + key + ": " + value);
        if (bounds || key == "xy") {
            region->x = v[0];
            region->y = v[1];
        }
        if (bounds) {
            region->width = v[2];
            region->height = v[3];
        } else if (key == "size") {
            region->width = v[0];
            region->height = v[1];
        } else if (offsets) {
            region->offsetX = float(v[0]);
            region->offsetY = float(v[1]);
            region->originalWidth = v[2];
            region->originalHeight = v[3];
        } else if (key == "orig") {
            region->originalWidth = v[0];
            region->originalHeight = v[1];
        } else if (key == "offset") {
            region->offsetX = float(v[0]);
            region->offsetY = float(v[1]);
        }
        // Checked after every geometry key. Positions and offsets may be negative, sizes may not.
        if (region->width < 0 || region->height < 0 || region->originalWidth < 0 || region->originalHeight < 0) {
            return Fail("Invalid region size: " + region->name);
        }
        return true;
    }
    bool Line(const std::string& raw, bool* blank) {
        const std::string line = Trim(raw);
        *blank = line.empty();
        // Closing the page here also creates the texture of a page that lists no regions. With
        // `page` null, the next line without a colon names a new page.
        if (line.empty()) {
            FinishRegion();
            FinishPage();
            page = nullptr;
            return true;
        }
        // The first colon decides, so a page or region name cannot contain one, while a value can.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            FinishRegion();
            if (page == nullptr) {
                atlas->pages.push_back(std::make_unique<SkAtlasPage>());
                page = atlas->pages.back().get();
                page->name = line;
                page->atlas = atlas;
                pageReady = false;
                return true;
            }
            // Runs before the region exists, so a page size corrected by the texture hook already
            // applies to its coordinates.
            FinishPage();
            atlas->regions.push_back(std::make_unique<SkAtlasRegion>());
            region = atlas->regions.back().get();
            region->name = line;
            region->page = page;
            return true;
        }
        if (page == nullptr) return Fail("Atlas entry outside a page: " + line);
        const std::string key = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
        return region != nullptr ? RegionKey(key, value) : PageKey(key, value);
    }
};

}  // namespace


// Names must match exactly and the first match wins; `index` is not considered. The result belongs
// to the atlas.
SkAtlasRegion* SkAtlas::FindRegion(const std::string& name) const {
    for (const auto& r : regions) {
        if (r->name == name) return r.get();
    }
    return nullptr;
}

void SkAtlas::UpdateUVs(SkAtlasRegion* r) {
    // An unknown or zero page size falls back to 1, which avoids dividing by zero and leaves the
    // coordinates in pixels.
    const float pw = r->page && r->page->width > 0 ? float(r->page->width) : 1.0f;
    const float ph = r->page && r->page->height > 0 ? float(r->page->height) : 1.0f;
    const bool rotated = r->degrees == 90;
    // Width and height are those of the upright region, so a quarter turn swaps them on the page.
    // A 30 x 20 region at (10, 10) on a 100 x 100 page then ends at u2 = 0.3, v2 = 0.4.
    const int w = rotated ? r->height : r->width, h = rotated ? r->width : r->height;
    r->u = float(r->x) / pw;
    r->v = float(r->y) / ph;
    r->u2 = float(r->x + w) / pw;
    r->v2 = float(r->y + h) / ph;
}

SkAtlas* SkAtlas_CreateEmpty() { return new SkAtlas(); }

SkAtlas* SkAtlas_Create(const char* text, size_t length, const char* directory, void* rendererObject,
                        std::string* error) {
    if (text == nullptr) {
        if (error) *error = "No atlas text";
        return nullptr;
    }
    auto* atlas = new SkAtlas();
    // Set before any line is parsed, so the texture hook can already reach it through page->atlas.
    atlas->rendererObject = rendererObject;
    Parser parser{atlas, directory ? directory : "", error};
    size_t pos = 0;
    bool ok = true;
    while (ok && pos < length) {
        // A line ends at a newline, a zero byte or `length`, so the text needs no terminator; a
        // zero byte also ends the whole parse.
        size_t end = pos;
        while (end < length && text[end] != '\n' && text[end] != '\0') ++end;
        bool blank = false;
        ok = parser.Line(std::string(text + pos, end - pos), &blank);
        if (end < length && text[end] == '\0') break;
        pos = end + 1;
    }
    if (ok) {
        // Text may end without a blank line, which leaves the last region and page open until
        // here.
        parser.FinishRegion();
        parser.FinishPage();
        if (atlas->pages.empty()) ok = parser.Fail("Atlas has no pages");
    }
    if (!ok) {
        // Pages whose texture was not yet created pass through the dispose hook as well.
        SkAtlas_Dispose(atlas);
        return nullptr;
    }
    return atlas;
}

void SkAtlas_Dispose(SkAtlas* atlas) {
    if (atlas == nullptr) return;
    // Must come before the delete, since the atlas owns the pages the hook works on.
    for (auto& page : atlas->pages) SkeletonPage_DisposeTexture(page.get());
    delete atlas;
}
