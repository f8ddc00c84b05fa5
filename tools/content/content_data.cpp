// Writing the game's data file from the manifest.
#include "tools/content/content_data.h"

#include <algorithm>
#include <map>
#include <optional>

#include "tools/content/placeholder_art.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/path_chunk.h"
#include "tools/datafile/room_chunk.h"
#include "tools/datafile/shader_blob.h"
#include "tools/datafile/sprite_chunk.h"
#include "tools/datafile/texture_images.h"

namespace content {
namespace {

// Shelf packing of pictures onto pages of kPageSize, in the order given.
struct Placement {
    uint16_t page = 0, x = 0, y = 0;
};

class CPacker {
public:
    Placement Place(int32_t w, int32_t h) {
        if (m_x + w > kPageSize) {
            m_x = 0;
            m_y += m_shelf;
            m_shelf = 0;
        }
        if (m_y + h > kPageSize) {
            ++m_page;
            m_x = m_y = m_shelf = 0;
        }
        const Placement p{uint16_t(m_page), uint16_t(m_x), uint16_t(m_y)};
        m_x += w + 1;
        m_shelf = std::max(m_shelf, h + 1);
        m_used[m_page] = std::max(m_used[m_page], m_y + h);
        return p;
    }
    int32_t PageCount() const { return m_page + 1; }
    int32_t UsedHeight(int32_t page) const {
        const auto found = m_used.find(page);
        return found == m_used.end() ? 1 : std::max(1, found->second);
    }

private:
    int32_t m_page = 0, m_x = 0, m_y = 0, m_shelf = 0;
    std::map<int32_t, int32_t> m_used;
};

// All pictures of the file with their page entries.
struct Atlas {
    std::vector<Picture> pictures;
    std::vector<Placement> places;
    std::vector<datafile::TexturePageEntry> entries;

    size_t Add(Picture picture, CPacker* packer) {
        const Placement place = packer->Place(picture.width, picture.height);
        datafile::TexturePageEntry e;
        const uint16_t w = uint16_t(picture.width), h = uint16_t(picture.height);
        e.placement = {place.x, place.y, w, h, 0, 0, w, h, w, h};
        e.textureIndex = place.page;
        entries.push_back(e);
        places.push_back(place);
        pictures.push_back(std::move(picture));
        return pictures.size() - 1;
    }
};

template <class Row>
int32_t HighestIndex(const std::vector<Row>& rows) {
    int32_t highest = -1;
    for (const Row& row : rows) highest = std::max(highest, row.index);
    return highest;
}

template <class Row>
std::map<std::string, int32_t> IndexByName(const std::vector<Row>& rows) {
    std::map<std::string, int32_t> map;
    for (const Row& row : rows) map.emplace(row.name, row.index);
    return map;
}

int32_t Lookup(const std::map<std::string, int32_t>& map, const std::string& name) {
    if (name.empty()) return -1;
    const auto found = map.find(name);
    return found == map.end() ? -1 : found->second;
}

std::vector<uint8_t> FullMask(int32_t w, int32_t h) {
    std::vector<uint8_t> mask(datafile::SpriteMaskBytes(w, h), 0);
    const int32_t rowBytes = (w + 7) / 8;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) mask[size_t(y) * size_t(rowBytes) + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    return mask;
}

// Sprites: pictures, page entries and records (gaps share one 1x1 entry).
struct SpriteBuild {
    std::vector<datafile::SpriteRecord> records;  // by index
    std::vector<std::vector<size_t>> frames;      // atlas picture of each frame
};

SpriteBuild BuildSprites(const Manifest& m, CGlyphRenderer* glyphs, Atlas* atlas, CPacker* packer) {
    SpriteBuild build;
    const int32_t count = HighestIndex(m.sprites) + 1;
    const size_t blank = atlas->Add(Picture(1, 1), packer);
    std::map<int32_t, const SpriteRow*> rows;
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
            for (int32_t f = 0; f < row.frames; ++f) {
                Picture p;
                if (row.kind == "black") p = Art_Black(row.width, row.height);
                else if (row.kind == "block") p = Art_Block(row.name, row.width, row.height);
                else if (row.kind == "glyph") p = glyphs->Cell(Art_GlyphCodepoint(f), row.width, row.height);
                else p = Art_Shape(row.name, row.width, row.height, row.index, f, row.frames);
                frames.push_back(atlas->Add(std::move(p), packer));
            }
        }
        s.bboxLeft = 0;
        s.bboxTop = 0;
        s.bboxRight = s.width - 1;
        s.bboxBottom = s.height - 1;
        s.masks = {FullMask(s.width, s.height)};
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

FontBuild BuildFonts(const Manifest& m, CGlyphRenderer* glyphs, Atlas* atlas, CPacker* packer) {
    FontBuild build;
    const int32_t count = HighestIndex(m.fonts) + 1;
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
            lineHeight = std::max(lineHeight, std::max(0, mt.top) + mt.height);
        }
        std::vector<std::pair<int32_t, int32_t>> places;
        int32_t x = 0, y = 0, width = 1;
        for (const Picture& g : pictures) {
            const int32_t w = std::max(1, g.width);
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
            for (int32_t gy = 0; gy < g.height; ++gy)
                for (int32_t gx = 0; gx < g.width; ++gx)
                    if (g.rgba[(size_t(gy) * size_t(g.width) + size_t(gx)) * 4 + 3]) strip.Set(left + gx, top + drop + gy, 0xFFFFFFFF);
            datafile::FontGlyphRecord record;
            record.ch = uint16_t(32 + i);
            record.x = int16_t(left);
            record.y = int16_t(top);
            record.w = int16_t(std::max(1, g.width));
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

std::map<std::string, int32_t> CodeIndexByName(const std::vector<CodeItem>& code) {
    std::map<std::string, int32_t> map;
    for (size_t i = 0; i < code.size(); ++i) map.emplace(code[i].name, int32_t(i));
    return map;
}

std::vector<std::optional<datafile::ObjectRecord>> BuildObjects(const Manifest& m, const std::vector<CodeItem>& code) {
    const auto sprites = IndexByName(m.sprites);
    const auto objects = IndexByName(m.objects);
    const int32_t count = HighestIndex(m.objects) + 1;
    std::vector<std::optional<datafile::ObjectRecord>> records(size_t(std::max(0, count)));
    for (int32_t i = 0; i < count; ++i) {
        datafile::ObjectRecord o;
        o.name = "obj_unused_" + std::to_string(i);
        records[size_t(i)] = o;
    }
    for (const ObjectRow& row : m.objects) {
        datafile::ObjectRecord& o = *records[size_t(row.index)];
        o.name = row.name;
        o.sprite = Lookup(sprites, row.sprite);
        o.mask = Lookup(sprites, row.mask);
        o.parent = Lookup(objects, row.parent);
        o.depth = row.depth;
        o.visible = row.visible;
        o.solid = row.solid;
        o.persistent = row.persistent;
    }
    for (size_t i = 0; i < code.size(); ++i) {
        const CodeItem& item = code[i];
        if (item.kind != CodeItemKind::ObjectEvent) continue;
        const int32_t object = Lookup(objects, item.object);
        if (object >= 0) records[size_t(object)]->On(item.eventType, item.eventSubtype, uint32_t(i));
    }
    return records;
}

datafile::RoomRecord BaseRoom(const std::string& name, int32_t width, int32_t height, int32_t speed) {
    datafile::RoomRecord room;
    room.name = name;
    room.caption = std::string();
    room.width = width;
    room.height = height;
    room.speed = speed;
    room.viewsEnabled = true;
    room.clearViewBackground = true;
    for (int32_t v = 0; v < 8; ++v) {
        datafile::RoomViewRecord view;
        view.visible = v == 0;
        view.viewW = kViewWidth;
        view.viewH = kViewHeight;
        view.portW = kWindowWidth;
        view.portH = kWindowHeight;
        room.views.push_back(view);
    }
    return room;
}

std::vector<std::optional<datafile::RoomRecord>> BuildRooms(const Manifest& m, const std::vector<CodeItem>& code,
                                                            int32_t* lastId) {
    const auto objects = IndexByName(m.objects);
    const auto codeIndex = CodeIndexByName(code);
    std::map<int32_t, const RoomRow*> rows;
    for (const RoomRow& row : m.rooms) rows[row.index] = &row;
    const int32_t count = HighestIndex(m.rooms) + 1;
    std::vector<std::optional<datafile::RoomRecord>> records;
    int32_t nextId = kFirstInstanceId;
    for (int32_t i = 0; i < count; ++i) {
        const auto found = rows.find(i);
        const auto layout = m.layouts.find(i);
        if (found == rows.end() || layout == m.layouts.end()) {
            // An unassigned slot: an empty room of play with its controller.
            datafile::RoomRecord room = BaseRoom("rm_unused_" + std::to_string(i), kViewWidth, kViewHeight, 60);
            datafile::RoomLayerRecord layer;
            layer.name = std::string("Instances");
            layer.id = 1;
            for (const char* object : {"o_control", "o_ui_black"}) {
                const int32_t index = Lookup(objects, object);
                if (index < 0) continue;
                datafile::RoomInstanceRecord placed;
                placed.objectIndex = index;
                placed.id = nextId++;
                room.instances.push_back(placed);
                layer.instanceIds.push_back(placed.id);
            }
            room.layers.push_back(layer);
            records.push_back(room);
            continue;
        }
        const RoomRow& row = *found->second;
        datafile::RoomRecord room = BaseRoom(row.name, row.width, row.height, row.speed);
        room.persistent = row.persistent;
        room.creationCode = Lookup(codeIndex, "tsk_Room_" + row.name + "_Create");
        std::map<std::string, size_t> layerAt;
        int32_t layerId = 1;
        for (const LayerRow& l : layout->second.layers) {
            datafile::RoomLayerRecord layer;
            layer.name = l.name;
            layer.id = layerId++;
            layer.depth = l.depth;
            layer.visible = l.visible;
            layer.type = l.kind == "background" ? datafile::kLayerBackground : datafile::kLayerInstances;
            if (layer.type == datafile::kLayerBackground) layer.background.colour = 0xFF000000u;
            layerAt[l.name] = room.layers.size();
            room.layers.push_back(layer);
        }
        for (const PlacedRow& p : layout->second.instances) {
            datafile::RoomInstanceRecord placed;
            placed.x = p.x;
            placed.y = p.y;
            placed.objectIndex = Lookup(objects, p.object);
            placed.id = nextId++;
            if (p.createCode >= 0)
                placed.creationCode = Lookup(codeIndex, CodeItem_InstanceCodeName(row.name, p.createCode, false));
            if (p.preCreateCode >= 0)
                placed.preCreateCode = Lookup(codeIndex, CodeItem_InstanceCodeName(row.name, p.preCreateCode, true));
            room.instances.push_back(placed);
            const auto layer = layerAt.find(p.layer);
            if (layer != layerAt.end()) room.layers[layer->second].instanceIds.push_back(placed.id);
        }
        records.push_back(room);
    }
    *lastId = nextId - 1;
    return records;
}

// The stage blobs of a shader. The programs follow the engine's conventions
// for pass-through shaders: the vertex stage may read the engine's five
// matrices as `qx_Matrices` in the row-major std140 block Matrices_b0 and the
// pixel stage may sample `qx_BaseTexture_s0`; no other uniform is described.
datafile::ShaderEntry BuildShader(const ShaderRow& row) {
    datafile::ShaderBlob vertex;
    vertex.code = row.vertex;
    vertex.inputs = datafile::ShaderBlob_ScanVertexInputs(row.vertex);
    if (row.vertex.find("qx_Matrices") != std::string::npos) {
        constexpr uint32_t kMatrices = 5, kMatrixBytes = 64;
        vertex.buffers.push_back({"Matrices", 0, kMatrices * kMatrixBytes});
        vertex.variables.push_back(
            {"qx_Matrices", 0, 0, kMatrices * kMatrixBytes, datafile::kShaderTypeFloatMatrix, 4, 4, kMatrices});
    }
    datafile::ShaderBlob pixel;
    pixel.code = row.pixel;
    if (row.pixel.find("qx_BaseTexture_s0") != std::string::npos) pixel.samplers.push_back({"qx_BaseTexture", 0});
    datafile::ShaderEntry entry;
    entry.name = row.name;
    entry.vertex = datafile::ShaderBlob_Build(vertex);
    entry.pixel = datafile::ShaderBlob_Build(pixel);
    return entry;
}

// One package with one library file holding every platform extension function.
std::vector<std::optional<datafile::ExtensionPackage>> BuildExtensions(const Manifest& m) {
    if (m.extensions.empty()) return {};
    datafile::ExtensionFile file;
    file.fileName = std::string(kPlatformLibrary);
    file.kind = 1;
    for (const ExtensionRow& row : m.extensions) {
        datafile::ExtensionFunction f;
        f.name = row.name;
        f.externalName = row.name;
        f.id = uint32_t(row.index);
        f.returnType = row.returns == "text" ? 1 : 2;
        for (const std::string& kind : row.arguments) f.argumentKinds.push_back(kind == "text" ? 1 : 2);
        file.functions.push_back(f);
    }
    datafile::ExtensionPackage package;
    package.folderName = std::string("platform");
    package.name = std::string("platform");
    package.version = std::string("1.0.0");
    package.className = std::string();
    package.files = {file};
    return {package};
}

}  // namespace

std::vector<uint8_t> Content_BuildDataFile(const Manifest& m, const std::vector<CodeItem>& code,
                                           const ContentOptions& options, std::string* error) {
    CGlyphRenderer glyphs(options.fontFile);
    if (!glyphs.Ok()) {
        *error = "cannot open the font " + options.fontFile;
        return {};
    }
    int32_t lastId = kFirstInstanceId - 1;
    const auto rooms = BuildRooms(m, code, &lastId);

    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.gameName = std::string("VANTOR");
    info.displayName = std::string("VANTOR");
    info.gameId = options.gameId;
    info.windowWidth = kWindowWidth;
    info.windowHeight = kWindowHeight;
    info.gameSpeed = 60.0f;
    info.highestInstanceId = uint32_t(lastId);
    for (size_t i = 0; i < rooms.size(); ++i) info.roomOrder.push_back(uint32_t(i));
    writer.WriteGeneral(info);
    writer.WriteOptions(datafile::OptionsInfo{});
    writer.WriteExtensions(BuildExtensions(m));

    Atlas atlas;
    CPacker packer;
    SpriteBuild sprites = BuildSprites(m, &glyphs, &atlas, &packer);
    FontBuild fonts = BuildFonts(m, &glyphs, &atlas, &packer);
    const std::vector<datafile::Label> labels = writer.WriteTexturePages(atlas.entries);
    writer.WriteTextures(BuildPages(atlas, packer));
    std::vector<std::optional<datafile::SpriteRecord>> spriteRecords;
    for (size_t i = 0; i < sprites.records.size(); ++i) {
        for (size_t frame : sprites.frames[i]) sprites.records[i].frames.push_back(labels[frame]);
        spriteRecords.push_back(std::move(sprites.records[i]));
    }
    datafile::WriteSprites(writer, spriteRecords);
    for (size_t i = 0; i < fonts.entries.size(); ++i)
        if (fonts.entries[i]) fonts.entries[i]->pageEntry = labels[*fonts.pictures[i]];
    datafile::WriteFonts(writer, fonts.entries);

    std::vector<std::optional<datafile::PathRecord>> paths(size_t(std::max(0, HighestIndex(m.paths) + 1)));
    for (const PathRow& row : m.paths) {
        datafile::PathRecord path;
        path.name = row.name;
        path.closed = row.closed;
        for (const PathPointRow& p : row.points) path.points.push_back({p.x, p.y, p.speed});
        paths[size_t(row.index)] = path;
    }
    datafile::WritePaths(writer, paths);

    std::vector<std::optional<datafile::ShaderEntry>> shaders;
    for (const auto& [index, row] : m.shaders) {
        if (shaders.size() <= size_t(index)) shaders.resize(size_t(index) + 1);
        shaders[size_t(index)] = BuildShader(row);
    }
    datafile::WriteShaders(writer, shaders);

    std::vector<std::optional<datafile::ScriptEntry>> scripts;
    std::vector<uint32_t> globalInit;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i].kind == CodeItemKind::Script) scripts.push_back(datafile::ScriptEntry{code[i].owner, uint32_t(i), false});
        if (code[i].kind == CodeItemKind::GlobalScript) globalInit.push_back(uint32_t(i));
    }
    // Initialisers run in their registered order (ties by code index).
    std::stable_sort(globalInit.begin(), globalInit.end(),
                     [&](uint32_t a, uint32_t b) { return code[a].order < code[b].order; });
    writer.WriteScripts(scripts);
    writer.WriteGlobalInitCode(globalInit);
    datafile::WriteObjects(writer, BuildObjects(m, code));
    datafile::WriteRooms(writer, rooms);
    writer.WriteGameEndCode({});
    return writer.Finish();
}

}  // namespace content
