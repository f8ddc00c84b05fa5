// Nine-slice settings: the script-visible object and its properties, the
// geometry build for one drawn size, and the sprite's hold on its object.
#include "engine/assets/nine_slice.h"

#include <cmath>
#include <mutex>
#include <unordered_set>

#include "engine/assets/assets_state.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/texture_table.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

// Keeps a sprite's nine-slice object alive for the collector: a rooted
// container holding the object, linked to its sprite.
class Sprite_GCProxy : public GCObjectContainer {
public:
    explicit Sprite_GCProxy(CSprite* owner);
    ~Sprite_GCProxy() override;
    // Null once the sprite has let go of this proxy; the destructor then leaves the sprite alone.
    CSprite* sprite;
};

namespace {

const char kClassName[] = "NineSlice";
const char kPrototypeName[] = "NineSlicePrototype";

// The live proxies: a proxy the collector has freed (every object at once,
// say) is no longer touched through its sprite. Proxies may be freed on the
// collector's thread, hence the lock.
AssetsState::NineSlice& NineSliceState() { return Assets_State().nineSlice; }

// Looks up the address alone and never reads through the pointer, so it can be asked about a proxy
// that has already been freed.
bool IsLive(Sprite_GCProxy* proxy) {
    AssetsState::NineSlice& live = NineSliceState();
    std::lock_guard<std::mutex> guard(live.proxyLock);
    return live.proxies.count(proxy) != 0;
}

// The shared prototype, made again when the collector has freed it.
ZMObjectBase** Prototype() {
    AssetsPrototypeHolder& prototype = NineSliceState().prototype;
    // The stored object belongs to the epoch noted when it was made. In a different epoch the
    // pointer is dropped without being read.
    if (prototype.object != nullptr && prototype.epoch != GC_RootEpoch()) prototype.object = nullptr;
    return &prototype.object;
}

// Either of these two values means that the property was used without an index.
bool HasNoIndex(int64_t index) { return index == ARRAY_INDEX_NONE || index == 0x80000000LL; }

// Reals are cut towards zero, so 2.9 gives 2. Values that are not numbers count as no index.
int64_t IndexOf(const RValue* value) {
    switch (RValue_Kind(value)) {
        case VALUE_INT64: return value->v64;
        case VALUE_INT32: return value->v32;
        case VALUE_REAL: return static_cast<int64_t>(value->real);
        default: return ARRAY_INDEX_NONE;
    }
}

// Checks the kind tag before the cast, so an object of another kind gives null instead of being
// misread.
CNineSliceData* Self(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_NINESLICE ? static_cast<CNineSliceData*>(self) : nullptr;
}

// --- properties --------------------------------------------------------------------------

template <int32_t CNineSliceData::*Field>
BUILTIN(GetBorder) {
    // The borders are plain numbers, so a real index is an error. The index argument may be left
    // out when reading.
    if (argc > 0 && !HasNoIndex(IndexOf(&args[0]))) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    if (CNineSliceData* data = Self(self)) RValue_InitReal(result, data->*Field);
}

template <int32_t CNineSliceData::*Field>
BUILTIN(SetBorder) {
    // Setters get the new value in args[0] and the index in args[1]; both are read without looking
    // at argc.
    if (!HasNoIndex(IndexOf(&args[1]))) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    CNineSliceData* data = Self(self);
    if (data == nullptr) return;
    data->*Field = RValue_ToInt32(&args[0]);
    // Makes GeometryValid fail, so the cached vertices are not reused with the old border.
    data->geometry.dirty = true;
}

// --- geometry ------------------------------------------------------------------------------

// One axis of the 3 x 3 grid: source and destination edges of the three
// columns (or rows).
struct AxisLayout {
    float src[4];
    float dst[4];
};

// Splits one axis into low border, centre and high border. Borders keep their pixel size and the
// centre takes up the rest. Size 32 with borders of 8 drawn at 64 gives source edges 0, 8, 24, 32
// and destination edges 0, 8, 56, 64, a centre scale of 3.
AxisLayout LayoutAxis(float size, float low, float high, float extent) {
    float lowWidth, highWidth, scale;
    const float centre = size - low - high;
    // Too small even for the low border: it is cut to the extent, and the other two pieces get no
    // width.
    if (low > extent) {
        lowWidth = extent;
        highWidth = 0.0f;
        scale = 0.0f;
    } else if (extent < low + high) {
        // Room for the low border and part of the high one. Size 32 with borders of 8 at extent 12
        // shows 8 pixels of the low border and the first 4 of the high one, with no centre.
        lowWidth = low;
        highWidth = extent - low;
        scale = 0.0f;
    } else {
        lowWidth = low;
        highWidth = high;
        // Guides that leave no centre give it no width.
        scale = centre > 0.0f ? (extent - low - high) / centre : 0.0f;
    }
    // Source start of the high border. While the low border is uncut this is size - high, 24 in
    // the example above.
    const float c0 = size - high - low + lowWidth;
    AxisLayout a{};
    a.src[0] = 0.0f;
    a.src[1] = lowWidth;
    a.src[2] = c0;
    a.src[3] = c0 + highWidth;
    a.dst[0] = 0.0f;
    a.dst[1] = lowWidth;
    a.dst[2] = lowWidth + centre * scale;
    a.dst[3] = a.dst[2] + highWidth;
    return a;
}

// A piece of one axis: destination ends and the source coordinates shown there.
struct Span {
    float d0, d1, s0, s1;
};

// Stretch: the source range cut to [cropLo, cropHi], the destination in proportion.
bool StretchSpan(float s0, float s1, float d0, float d1, float cropLo, float cropHi, Span* out) {
    // With source 8..24 shown at 8..56 and a crop starting at 12, the scale is 3: the source
    // becomes 12..24 and the destination 20..56. The trimmed part stays empty instead of
    // stretching the rest over it.
    const float a = std::max(s0, cropLo), b = std::min(s1, cropHi);
    // Also keeps the division below from having a zero divisor.
    if (b <= a || s1 <= s0) return false;
    const float k = (d1 - d0) / (s1 - s0);
    *out = Span{d0 + (a - s0) * k, d0 + (b - s0) * k, a, b};
    return true;
}

// Tile `i` of an unscaled copy of [s0, s1] laid from d0, cut at d1 and to the crop.
bool TileSpan(float s0, float s1, float d0, float d1, int32_t i, bool mirrored, float cropLo, float cropHi,
              Span* out) {
    // Source 8..24 laid from 8 up to 50 puts tile 2 at 40..50, so only its first 10 pixels show:
    // source 8..18, or 24..14 when mirrored.
    const float tile = s1 - s0;
    const float start = d0 + float(i) * tile;
    const float end = std::min(start + tile, d1);
    if (end <= start) return false;
    float o0 = 0.0f, o1 = end - start;
    // The crop limits as offsets from the tile's start. A mirrored tile begins at s1, so the two
    // limits change places: source 8..24 with crop 12..24 is visible at offsets 0..12.
    const float lo = mirrored ? s1 - cropHi : cropLo - s0;
    const float hi = mirrored ? s1 - cropLo : cropHi - s0;
    o0 = std::max(o0, lo);
    o1 = std::min(o1, hi);
    if (o1 <= o0) return false;
    auto source = [&](float o) { return mirrored ? s1 - o : s0 + o; };
    *out = Span{start + o0, start + o1, source(o0), source(o1)};
    return true;
}

// Number of tiles needed to cover the destination, counting a cut one at the end: 50 over tiles of
// 16 gives 4, and TileSpan trims the fourth to 2 pixels. Once mode lays a single unscaled tile.
int32_t TileCount(float destination, float tile, int32_t mode) {
    if (destination <= 0.0f || tile <= 0.0f) return 0;
    if (mode == NINESLICE_ONCE) return 1;
    const double count = std::ceil(double(destination) / double(tile));
    // The limit is applied while the count is still a double, since a huge ratio would not fit an
    // int32_t.
    return count > 65536.0 ? 65536 : int32_t(count);
}

}  // namespace

// Registers the address, which is what IsLive looks up from now on.
Sprite_GCProxy::Sprite_GCProxy(CSprite* owner) : sprite(owner) {
    AssetsState::NineSlice& live = NineSliceState();
    std::lock_guard<std::mutex> guard(live.proxyLock);
    live.proxies.insert(this);
}

// Takes the address out of the live set first, so that SetNineSlice no longer accepts this proxy.
// The lock covers only the set, not the sprite's fields.
Sprite_GCProxy::~Sprite_GCProxy() {
    {
        AssetsState::NineSlice& live = NineSliceState();
        std::lock_guard<std::mutex> guard(live.proxyLock);
        live.proxies.erase(this);
    }
    // Freed while still linked (every object freed at once): the sprite
    // forgets the objects the collector is deleting.
    if (sprite != nullptr && sprite->gcProxy == this) {
        sprite->gcProxy = nullptr;
        sprite->nineSlice = nullptr;
    }
}

// Positions and texture coordinates run in parallel, two floats each: vertex n is at 2n and 2n + 1
// in both lists.
void NineSliceGeometry::AddVertex(float x, float y, float u, float v) {
    positions.push_back(x);
    positions.push_back(y);
    uvs.push_back(u);
    uvs.push_back(v);
}

// Links the new object to the shared prototype, which the first construction creates. Whether the
// holder was empty has to be noted before InitNativeClass, as the epoch is recorded only for a
// prototype made by this call.
CNineSliceData::CNineSliceData() : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET) {
    TakeGCSlot();
    m_kind = OBJECT_KIND_NINESLICE;
    static const NativeProperty kProperties[] = {
        {"left", NineSlice_GetLeft, NineSlice_SetLeft},
        {"top", NineSlice_GetTop, NineSlice_SetTop},
        {"right", NineSlice_GetRight, NineSlice_SetRight},
        {"bottom", NineSlice_GetBottom, NineSlice_SetBottom},
        {"enabled", NineSlice_GetEnabled, NineSlice_SetEnabled},
        {"tilemode", NineSlice_GetTileMode, NineSlice_SetTileMode},
    };
    ZMObjectBase** holder = Prototype();
    const bool made = *holder == nullptr;
    // The count must match the number of entries in kProperties.
    InitNativeClass(this, holder, kClassName, kPrototypeName, kProperties, 6);
    if (made && *holder != nullptr) NineSliceState().prototype.epoch = GC_RootEpoch();
}

CNineSliceData::~CNineSliceData() = default;

void CNineSliceData::Free(bool keepMap) { ZMObjectBase_FreeAndDelete(this, keepMap); }

void CNineSliceData::ThreadFree(bool keepMap, GCFreeBatch* batch) {
    ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
}

// The geometry is kept for one combination of size, frame and sprite. Sizes are compared exactly,
// so the smallest change asks for a new build.
bool CNineSliceData::GeometryValid(float destWidth, float destHeight, int32_t frame, int32_t spriteIndex) const {
    return !geometry.dirty && geometry.destWidth == destWidth && geometry.destHeight == destHeight &&
           geometry.frame == frame && geometry.spriteIndex == spriteIndex;
}

// Builds the triangles for one drawn size. The key is stored and dirty cleared before anything can
// fail, so a frame without a usable texture counts as built, with texture -1 and no vertices,
// until the key changes or a setting is written.
void CNineSliceData::BuildGeometry(float destWidth, float destHeight, int32_t frame, const CSprite& sprite) {
    NineSliceGeometry& g = geometry;
    g.destWidth = destWidth;
    g.destHeight = destHeight;
    g.spriteIndex = sprite.index;
    g.frame = frame;
    g.dirty = false;
    g.positions.clear();
    g.uvs.clear();
    g.texture = -1;

    // The frame's texture and the part of the frame it holds.
    float cropX = 0, cropY = 0, cropW = float(sprite.width), cropH = float(sprite.height), pageX = 0, pageY = 0;
    int32_t texture = -1;
    if (sprite.frameEntries != nullptr) {
        const TPageEntry* e = sprite.GetFrameEntry(frame);
        if (e == nullptr) return;
        // The page holds only the cropped part of the frame. These offsets place that part within
        // the full sprite, the space in which the borders are measured.
        cropX = e->xOffset;
        cropY = e->yOffset;
        cropW = e->cropWidth;
        cropH = e->cropHeight;
        pageX = e->x;
        pageY = e->y;
        texture = TPageEntry_TextureId(e);
    } else if (sprite.textureIds != nullptr && sprite.frameCount > 0) {
        // Wraps the frame in both directions: frame -1 of 4 becomes 3.
        const int32_t i = ((frame % sprite.frameCount) + sprite.frameCount) % sprite.frameCount;
        if (i < sprite.textureCount) texture = sprite.textureIds[i];
    }
    TextureDrawView view;
    if (texture < 0 || !GR_Texture_View(texture, &view) || view.texelWidth <= 0.0f ||
        view.texelHeight <= 0.0f) {
        return;
    }
    g.texture = texture;

    // The layout works on absolute sizes; a negative size mirrors the finished positions instead.
    const float signX = destWidth < 0.0f ? -1.0f : 1.0f, signY = destHeight < 0.0f ? -1.0f : 1.0f;
    const float a = std::fabs(destWidth), b = std::fabs(destHeight);
    const AxisLayout h = LayoutAxis(float(sprite.width), float(left), float(right), a);
    const AxisLayout v = LayoutAxis(float(sprite.height), float(top), float(bottom), b);
    // The origin scales with the drawn size. An origin of 16 in a 32 wide sprite becomes 32 when
    // drawn at 64, and -32 when drawn at -64.
    g.originX = sprite.width != 0 ? a / float(sprite.width) * float(sprite.xOrigin) * signX : 0.0f;
    g.originY = sprite.height != 0 ? b / float(sprite.height) * float(sprite.yOrigin) * signY : 0.0f;

    // Mirroring one axis reverses the triangles' winding, while mirroring both keeps it. The
    // second vertex order below is the first one reversed, so the winding comes out the same in
    // every case.
    const bool sameSigns = signX == signY;
    auto quad = [&](const Span& x, const Span& y) {
        const float x0 = x.d0 * signX, x1 = x.d1 * signX, y0 = y.d0 * signY, y1 = y.d1 * signY;
        // From sprite to page to texture coordinates: with the crop starting at 4 and placed at
        // page x 100, sprite column 12 is texel 108.
        const float u0 = (pageX + x.s0 - cropX) * view.texelWidth, u1 = (pageX + x.s1 - cropX) * view.texelWidth;
        const float v0 = (pageY + y.s0 - cropY) * view.texelHeight, v1 = (pageY + y.s1 - cropY) * view.texelHeight;
        if (sameSigns) {
            g.AddVertex(x0, y0, u0, v0);
            g.AddVertex(x1, y0, u1, v0);
            g.AddVertex(x0, y1, u0, v1);
            g.AddVertex(x0, y1, u0, v1);
            g.AddVertex(x1, y0, u1, v0);
            g.AddVertex(x1, y1, u1, v1);
        } else {
            g.AddVertex(x0, y1, u0, v1);
            g.AddVertex(x1, y0, u1, v0);
            g.AddVertex(x0, y0, u0, v0);
            g.AddVertex(x1, y1, u1, v1);
            g.AddVertex(x1, y0, u1, v0);
            g.AddVertex(x0, y1, u0, v1);
        }
    };

    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t col = 0; col < 3; ++col) {
            // Corners are always stretched, at a scale of 1 unless the drawn size is too small.
            // The tile modes go in the order left, top, right, bottom, centre.
            int32_t mode = NINESLICE_STRETCH;
            if (row == 1 && col == 0) mode = tileMode[0];
            if (row == 0 && col == 1) mode = tileMode[1];
            if (row == 1 && col == 2) mode = tileMode[2];
            if (row == 2 && col == 1) mode = tileMode[3];
            if (row == 1 && col == 1) mode = tileMode[4];
            // NineSlice_LoadSettings and the indexed tilemode setter store their numbers as given,
            // so a mode not known here is drawn as once.
            if (mode != NINESLICE_STRETCH && mode != NINESLICE_REPEAT && mode != NINESLICE_MIRROR &&
                mode != NINESLICE_HIDE) {
                mode = NINESLICE_ONCE;
            }
            const float sx0 = h.src[col], sx1 = h.src[col + 1], sy0 = v.src[row], sy1 = v.src[row + 1];
            const float dx0 = h.dst[col], dx1 = h.dst[col + 1], dy0 = v.dst[row], dy1 = v.dst[row + 1];
            if (mode == NINESLICE_HIDE || sx1 <= sx0 || sy1 <= sy0) continue;
            // Quick rejection of pieces outside the crop. A piece that only touches its edge gets
            // past this test and is dropped by StretchSpan or TileSpan.
            if (sx1 < cropX || sy1 < cropY || sx0 > cropX + cropW || sy0 > cropY + cropH) continue;
            if (mode == NINESLICE_STRETCH) {
                Span x, y;
                if (StretchSpan(sx0, sx1, dx0, dx1, cropX, cropX + cropW, &x) &&
                    StretchSpan(sy0, sy1, dy0, dy1, cropY, cropY + cropH, &y)) {
                    quad(x, y);
                }
                continue;
            }
            // One mode serves both axes. A left edge 8 pixels wide, tiled over a height of 48 with
            // a 16 pixel source, has one column and three rows.
            const int32_t columns = TileCount(dx1 - dx0, sx1 - sx0, mode);
            const int32_t rows = TileCount(dy1 - dy0, sy1 - sy0, mode);
            for (int32_t j = 0; j < rows; ++j) {
                Span y;
                // Every second tile is flipped, so neighbouring tiles meet at the same source
                // edge.
                const bool flipY = mode == NINESLICE_MIRROR && (j & 1) != 0;
                if (!TileSpan(sy0, sy1, dy0, dy1, j, flipY, cropY, cropY + cropH, &y)) continue;
                for (int32_t i = 0; i < columns; ++i) {
                    Span x;
                    const bool flipX = mode == NINESLICE_MIRROR && (i & 1) != 0;
                    if (TileSpan(sx0, sx1, dx0, dx1, i, flipX, cropX, cropX + cropW, &x)) quad(x, y);
                }
            }
        }
    }
}

// Copies the settings but not the built geometry, so the new object builds its own. Nothing here
// roots the object; CSprite::SetNineSlice does that through its proxy.
CNineSliceData* NineSlice_Create(const CNineSliceData* from) {
    auto* data = new CNineSliceData();
    if (from != nullptr) {
        data->left = from->left;
        data->top = from->top;
        data->right = from->right;
        data->bottom = from->bottom;
        data->enabled = from->enabled;
        for (int32_t i = 0; i < NINESLICE_TILE_MODES; ++i) data->tileMode[i] = from->tileMode[i];
    }
    return data;
}

// Gives null for a value that is not an object, and for objects of any other kind.
CNineSliceData* NineSlice_FromValue(const RValue* value) {
    if (value == nullptr || RValue_Kind(value) != VALUE_OBJECT) return nullptr;
    return Self(value->obj);
}

// The border properties differ only in the member handed to the template.
BUILTIN(NineSlice_GetLeft) {
    GetBorder<&CNineSliceData::left>(result, self, other, argc, args);
}
BUILTIN(NineSlice_GetTop) {
    GetBorder<&CNineSliceData::top>(result, self, other, argc, args);
}
BUILTIN(NineSlice_GetRight) {
    GetBorder<&CNineSliceData::right>(result, self, other, argc, args);
}
BUILTIN(NineSlice_GetBottom) {
    GetBorder<&CNineSliceData::bottom>(result, self, other, argc, args);
}
BUILTIN(NineSlice_SetLeft) {
    SetBorder<&CNineSliceData::left>(result, self, other, argc, args);
}
BUILTIN(NineSlice_SetTop) {
    SetBorder<&CNineSliceData::top>(result, self, other, argc, args);
}
BUILTIN(NineSlice_SetRight) {
    SetBorder<&CNineSliceData::right>(result, self, other, argc, args);
}
BUILTIN(NineSlice_SetBottom) {
    SetBorder<&CNineSliceData::bottom>(result, self, other, argc, args);
}

BUILTIN(NineSlice_GetEnabled) {
    if (argc > 0 && !HasNoIndex(IndexOf(&args[0]))) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    if (CNineSliceData* data = Self(self)) RValue_InitReal(result, data->enabled ? 1.0 : 0.0);
}

// Does not mark the geometry dirty, because BuildGeometry does not read this flag.
BUILTIN(NineSlice_SetEnabled) {
    if (!HasNoIndex(IndexOf(&args[1]))) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    if (CNineSliceData* data = Self(self)) data->enabled = RValue_ToBool(&args[0]);
}

BUILTIN(NineSlice_GetTileMode) {
    CNineSliceData* data = Self(self);
    if (data == nullptr) return;
    const int64_t index = argc > 0 ? IndexOf(&args[0]) : int64_t{ARRAY_INDEX_NONE};
    // Reading without an index returns all five modes as an array; with an index from 0 to 4 it
    // returns that one mode.
    if (HasNoIndex(index)) {
        double modes[NINESLICE_TILE_MODES];
        for (int32_t i = 0; i < NINESLICE_TILE_MODES; ++i) modes[i] = data->tileMode[i];
        RValue_SetRealArray(result, NINESLICE_TILE_MODES, modes);
        return;
    }
    if (index < 0 || index >= NINESLICE_TILE_MODES) {
        ReportError("trying to access index %d from an array with %d elements", int(index), NINESLICE_TILE_MODES);
        return;
    }
    RValue_InitReal(result, data->tileMode[index]);
}

// Takes either one mode, when args[1] holds an index, or an array that replaces all five.
BUILTIN(NineSlice_SetTileMode) {
    CNineSliceData* data = Self(self);
    if (data == nullptr) return;
    const int64_t index = IndexOf(&args[1]);
    if (!HasNoIndex(index)) {
        if (index < 0 || index >= NINESLICE_TILE_MODES) {
            ReportError("trying to access index %d from an array with %d elements", int(index), NINESLICE_TILE_MODES);
            return;
        }
        data->tileMode[index] = RValue_ToInt32(&args[0]);
        data->geometry.dirty = true;
        return;
    }
    // Without an index, anything but an array is ignored and reports nothing.
    if (RValue_Kind(&args[0]) != VALUE_ARRAY) return;
    const RefArray* array = args[0].arr;
    // A null array counts as empty and so is reported as too small below. Elements after the fifth
    // are ignored.
    const int32_t length = array != nullptr ? array->m_length : 0;
    if (length > 0 && array->m_elements == nullptr) {
        ReportError("Invalid array passed to tilemode property");
        return;
    }
    if (length < NINESLICE_TILE_MODES) {
        ReportError("Array passed to tilemode property is too small - should have %d elements", NINESLICE_TILE_MODES);
        return;
    }
    for (int32_t i = 0; i < NINESLICE_TILE_MODES; ++i) {
        int32_t mode = RValue_ToInt32(&array->m_elements[i]);
        if (mode < 0 || mode > NINESLICE_HIDE) {
            DebugConsole->Output("Invalid mode (%d) passed to tilemode property in nineslice, defaulting to stretch mode\n",
                                 int(mode));
            mode = NINESLICE_STRETCH;
        }
        data->tileMode[i] = mode;
    }
    data->geometry.dirty = true;
}

// --- the sprite's hold ---------------------------------------------------------------------

void CSprite::SetNineSlice(CNineSliceData* data) {
    // The collector may already have freed the proxy, so the stored pointer is checked against the
    // live set before use.
    Sprite_GCProxy* proxy = gcProxy != nullptr && IsLive(gcProxy) ? gcProxy : nullptr;
    if (data == nullptr) {
        if (proxy != nullptr) {
            // Must be cleared before the root goes: the collector may free the proxy later, and
            // its destructor would otherwise read this sprite.
            proxy->sprite = nullptr;
            GC_RemoveRoot(proxy);
        }
        gcProxy = nullptr;
        nineSlice = nullptr;
        return;
    }
    if (proxy == nullptr) {
        proxy = new Sprite_GCProxy(this);
        GC_AddRoot(proxy);
        gcProxy = proxy;
    }
    // Without this the proxy would go on holding the replaced object and keep it from being
    // collected.
    if (nineSlice != nullptr && nineSlice != data) proxy->Remove(nineSlice);
    proxy->Add(data);
    // Tells the collector about the new reference, in case it has already visited the proxy in the
    // current pass.
    GC_WriteBarrier(proxy, data);
    nineSlice = data;
}

// The ten values are left, top, right, bottom, enabled and then the five tile modes. Each call
// makes a new object, which replaces the one the sprite held.
void NineSlice_LoadSettings(CSprite* sprite, const int32_t values[10]) {
    CNineSliceData* data = NineSlice_Create();
    data->left = values[0];
    data->top = values[1];
    data->right = values[2];
    data->bottom = values[3];
    data->enabled = values[4] != 0;
    for (int32_t i = 0; i < NINESLICE_TILE_MODES; ++i) data->tileMode[i] = values[5 + i];
    data->geometry.dirty = true;
    sprite->SetNineSlice(data);
}

// On false, for no object or a disabled one, the array is left unwritten, so check the result
// before using it.
bool NineSlice_Borders(const CNineSliceData* data, int32_t borders[4]) {
    if (data == nullptr || !data->enabled) return false;
    borders[0] = data->left;
    borders[1] = data->top;
    borders[2] = data->right;
    borders[3] = data->bottom;
    return true;
}

// Has nothing to set up: the shared prototype is made when the first CNineSliceData is
// constructed.
void NineSlice_Install() {}
