// The per-line glyph drawers of CFontQX: one quad per glyph with kerning,
// signed-distance-field spread and corner ids; sprite fonts draw frames.
#include <cmath>

#include "engine/assets/font.h"
#include "engine/assets/freetype_font.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/graphics/colour.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/quad_draw.h"
#include "engine/draw/text_paragraphs.h"
#include "engine/graphics/vertex_builder.h"

namespace {

// Draws one line of 0-terminated UTF-32 text with a font, moving a pen from glyph to glyph. Sprite
// fonts hand each character to the sprite as a frame. For other fonts the single-colour drawers
// look up the texture once and write six vertices per glyph, while the four-colour drawers work
// out a gradient per glyph and pass it to the general texture calls. Kerning moves the pen before
// a glyph is placed and the glyph's shift moves it afterwards, so characters without an image
// still take up room. Drawing with a distance-field font is bracketed by a scope object that lasts
// until the drawer returns.
constexpr float kPi = 3.1415927f;

// Where a font's glyph images are: the texture and the page position.
struct GlyphSource {
    TextureDrawView view;
    int32_t textureId = -1;
    float px = 0.0f, py = 0.0f;
};

// A font with a page entry takes its texture and offset from that entry. Otherwise its own texture
// is used and px, py stay 0. False means there is nothing to draw from, and the callers then leave
// without drawing.
bool SourceOf(const CFontQX* font, GlyphSource* out) {
    out->textureId = font->pageEntry != nullptr ? TPageEntry_TextureId(font->pageEntry) : font->textureId;
    if (out->textureId < 0) return false;
    if (font->pageEntry != nullptr) {
        out->px = font->pageEntry->x;
        out->py = font->pageEntry->y;
    }
    return GR_Texture_PreparedView(out->textureId, &out->view) && out->view.texture != nullptr;
}

// The packed colour of a line and its four corners (corner ids when on).
void LineColours(uint32_t colour, float alpha, uint32_t out[4]) {
    // The product is truncated and then clamped: alpha 0.5 gives 127, and values outside 0 to 1
    // end at 0 or 255 instead of spilling into the colour bits.
    int32_t a = static_cast<int32_t>(alpha * 255.0f);
    if (a >= 256) a = 255;
    if (a < 0) a = 0;
    const uint32_t c = (colour & 0xFFFFFF) | static_cast<uint32_t>(a) << 24;
    if (!GR_Draw_GetCornerId()) {
        out[0] = out[1] = out[2] = out[3] = c;
        return;
    }
    // The id takes the lowest bit of the first and third colour bytes, which changes either
    // channel by at most one step. In WriteGlyph's order, top left has both bits clear, top right
    // has bit 0, bottom right has bit 16 and bottom left has both.
    out[0] = c & ~0x10001u;
    out[1] = (c & ~0x10001u) | 1u;
    out[2] = (c & ~1u) | 0x10000u;
    out[3] = c | 0x10001u;
}

// The glyph has an image to place (FreeType glyphs only once cached).
bool HasImage(const CFontQX* font, const FontGlyph* g) {
    if (static_cast<int32_t>(g->w) * g->h <= 0) return false;
    return !font->IsFreeType() || (g->x >= 0 && g->y >= 0);
}

struct UV {
    float u0, v0, u1, v1;
};

// The rectangle takes in one texel around the glyph, plus k on each side. With px 100, x 10, w 8
// and k 0 it runs from texel 109 to 119, ten texels wide. The w + 2 and h + 2 in the position code
// match this border, so a change to one needs the other.
UV GlyphUV(const GlyphSource& src, const FontGlyph* g, float k) {
    const float tw = src.view.texelWidth, th = src.view.texelHeight;
    return {(src.px + g->x - 1 - k) * tw, (src.py + g->y - 1 - k) * th, (src.px + g->x - 1 + (g->w + 2) + k) * tw,
            (src.py + g->y - 1 + (g->h + 2) + k) * th};
}

// Corners come in the order top left, top right, bottom right, bottom left, for positions and
// colours alike. The two triangles share the diagonal from top left to bottom right, hence the two
// copied vertices.
void WriteGlyph(GpuTexture* texture, const float xs[4], const float ys[4], const UV& uv, const uint32_t colours[4]) {
    auto* v = VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, texture, VERTEX_FORMAT_TEXTURED, 6);
    const float z = GR_GetDepth();
    v[0] = {uv.u0, uv.v0, colours[0], xs[0], ys[0], z};
    v[1] = {uv.u1, uv.v0, colours[1], xs[1], ys[1], z};
    v[2] = {uv.u1, uv.v1, colours[2], xs[2], ys[2], z};
    v[3] = v[2];
    v[4] = {uv.u0, uv.v1, colours[3], xs[3], ys[3], z};
    v[5] = v[0];
}

// Kerning of `glyph` after `previous`, in unscaled pixels.
float KerningOf(const CFontQX* font, const FontGlyph* previous, const FontGlyph* glyph) {
    if (previous == nullptr || glyph->kerningCount <= 0) return 0.0f;
    // The pairs belong to the later glyph and are looked up by the character before it, so the
    // first glyph of a line has no kerning.
    const FontKerning* pair = Font_FindKerning(font, previous->ch, glyph);
    return pair != nullptr ? pair->amount : 0.0f;
}

// Runs Font_BeginSDF / Font_EndSDF around a line of an SDF font.
class SDFScope {
public:
    explicit SDFScope(CFontQX* font) : m_on(font->sdfEnabled) {
        if (m_on) Font_BeginSDF(font);
    }
    ~SDFScope() {
        if (m_on) Font_EndSDF();
    }
    SDFScope(const SDFScope&) = delete;
    SDFScope& operator=(const SDFScope&) = delete;

private:
    // Remembered from construction, so the end call matches the begin call even if the font's flag
    // changes in between.
    bool m_on;
};

// A sprite font's frame drawn as the sprite draws it (origin at (x, y);
// angles in degrees).
void DrawSpriteFrame(CSprite* sprite, int32_t frame, float x, float y, float xscale, float yscale, float angleDegrees,
                     uint32_t colour, float alpha) {
    sprite->Draw(static_cast<float>(frame), x, y, xscale, yscale, angleDegrees, colour, alpha);
}

// The part passed on is the whole frame, from 0, 0 to the sprite's width and height.
void DrawSpriteFrameGeneral(CSprite* sprite, int32_t frame, float x, float y, float xscale, float yscale,
                            float angleDegrees, const uint32_t c[4], float alpha) {
    sprite->DrawGeneral(frame, 0, 0, static_cast<float>(sprite->width), static_cast<float>(sprite->height), x, y,
                        xscale, yscale, angleDegrees, c[0], c[1], c[2], c[3], alpha);
}

// Gradient corners of a glyph spanning fractions a0 .. a1 of the line.
void GradientCorners(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float a0, float a1, uint32_t out[4]) {
    out[0] = GR_Colour_Merge(c1, c2, a0);
    out[1] = GR_Colour_Merge(c1, c2, a1);
    out[2] = GR_Colour_Merge(c4, c3, a1);
    out[3] = GR_Colour_Merge(c4, c3, a0);
}

}  // namespace

void CFontQX::DrawLine(float x, float y, const uint32_t* text, uint32_t colour, float alpha) {
    const float sx = xscale, sy = yscale;
    if (IsSpriteFont()) {
        CSprite* sprite = Sprite_Data(spriteIndex);
        if (sprite == nullptr) return;
        for (const uint32_t* p = text; *p != 0; ++p) {
            const FontGlyph* g = GetGlyph(*p);
            if (g == nullptr) continue;
            // In a sprite font, w holds the frame number rather than a width. Character 32 draws
            // no frame but still moves x.
            if (g->ch != 32) DrawSpriteFrame(sprite, g->w, x + g->offset * sx, y, sx, sy, 0.0f, colour, alpha);
            x += g->shift * sx;
        }
        return;
    }
    GlyphSource src;
    if (!SourceOf(this, &src)) return;
    SDFScope sdf(this);
    const float t = sdfEnabled ? static_cast<float>(sdfSpread) : 0.0f, k = texelMargin;
    uint32_t colours[4];
    LineColours(colour, alpha, colours);
    float X = x;
    const float Y = y - static_cast<float>(ascenderOffset) * sy;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* p = text; *p != 0; ++p) {
        const FontGlyph* g = GetGlyph(*p);
        if (g == nullptr) continue;
        X += KerningOf(this, previous, g) * sx;
        if (HasImage(this, g)) {
            // At scale 1 with no spread or margin, x 100, offset 1 and w 8 give a quad from 100 to
            // 110. That is ten pixels for the ten texels GlyphUV selects, so the glyph is not
            // resampled.
            const float left = (g->offset - t) * sx + X - 1 - k;
            const float right = (g->offset - t) * sx + X - 1 + (g->w + 2) * sx + k;
            const float top = Y - 1 - t - k, bottom = Y - 1 - t + (g->h + 2) * sy + k;
            const float xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
            WriteGlyph(src.view.texture, xs, ys, GlyphUV(src, g, k), colours);
        }
        X += g->shift * sx;
        // A character without a glyph is skipped before this point, so the next glyph is kerned
        // against the last one that was found.
        previous = g;
    }
}

void CFontQX::DrawLineTransformed(float x, float y, const uint32_t* text, float sx, float sy, float angle,
                                  uint32_t colour, float alpha) {
    const float a = angle * kPi / 180.0f;
    // D is the screen step for one font unit along the line, E the step for one unit down the
    // glyph. At 90 degrees and scale 1, D is (0, -1) and E is (1, 0): the text runs up the screen
    // and its underside faces right.
    const float Dx = std::cos(a) * sx, Dy = -std::sin(a) * sx;
    const float Ex = std::sin(a) * sy, Ey = std::cos(a) * sy;
    if (IsSpriteFont()) {
        CSprite* sprite = Sprite_Data(spriteIndex);
        if (sprite == nullptr) return;
        if (std::fabs(angle) >= 0.001f) {
            const float xo = static_cast<float>(sprite->xOrigin), yo = static_cast<float>(sprite->yOrigin);
            x += xo * std::cos(a) * sx + yo * std::sin(a) * sx;
            y += -xo * std::sin(a) * sx + yo * std::cos(a) * sx;
        }
        for (const uint32_t* p = text; *p != 0; ++p) {
            const FontGlyph* g = GetGlyph(*p);
            if (g == nullptr) continue;
            if (g->ch != 32) DrawSpriteFrame(sprite, g->w, x + g->offset * Dx, y + g->offset * Dy, sx, sy, angle, colour, alpha);
            x += g->shift * Dx;
            y += g->shift * Dy;
        }
        return;
    }
    GlyphSource src;
    if (!SourceOf(this, &src)) return;
    SDFScope sdf(this);
    const float t = sdfEnabled ? static_cast<float>(sdfSpread) : 0.0f, k = texelMargin;
    uint32_t colours[4];
    LineColours(colour, alpha, colours);
    // The angle itself is tested, in degrees, so 360 goes through the turned branch although it
    // looks the same. The straight branch leaves Y alone while the pen moves, so rounding cannot
    // tilt the line.
    const bool straight = std::fabs(angle) < 0.001f;
    float X = x, Y = y;
    if (straight) {
        Y -= static_cast<float>(ascenderOffset) * sy;
    } else {
        // Takes the ascender offset off along the glyph's own vertical. At angle 0 E is (0, sy),
        // which gives the same result as the straight branch.
        X -= static_cast<float>(ascenderOffset) * Ex;
        Y -= static_cast<float>(ascenderOffset) * Ey;
    }
    const FontGlyph* previous = nullptr;
    for (const uint32_t* p = text; *p != 0; ++p) {
        const FontGlyph* g = GetGlyph(*p);
        if (g == nullptr) continue;
        const float kern = KerningOf(this, previous, g);
        if (straight) {
            X += kern * sx;
        } else {
            X += kern * Dx;
            Y += kern * Dy;
        }
        if (HasImage(this, g)) {
            float xs[4], ys[4];
            if (straight) {
                const float left = (g->offset - 1 - t) * sx + X - k;
                const float right = (g->offset - 1 - t) * sx + X + (g->w + 2) * sx + k;
                const float top = Y - (t + 1) * sy - k, bottom = Y - (t + 1) * sy + (g->h + 2) * sy + k;
                xs[0] = xs[3] = left, xs[1] = xs[2] = right;
                ys[0] = ys[1] = top, ys[2] = ys[3] = bottom;
            } else {
                const float o = g->offset - 1 - t, w = g->w + 2.0f, h = g->h + 2.0f;
                // p0 is the top left corner, and the others are reached by w steps of D and h
                // steps of E. At 90 degrees, with scale 1, offset 1, w 8, h 12 and no spread or
                // margin, the corners run from (X - 1, Y) to (X + 13, Y - 10).
                const float p0x = X + o * Dx - (1 + t) * Ex, p0y = Y + o * Dy - (1 + t) * Ey;
                xs[0] = p0x - k, ys[0] = p0y - k;
                xs[1] = p0x + w * Dx - k, ys[1] = p0y + w * Dy - k;
                xs[2] = p0x + w * Dx + h * Ex + k, ys[2] = p0y + w * Dy + h * Ey + k;
                xs[3] = p0x + h * Ex + k, ys[3] = p0y + h * Ey + k;
            }
            WriteGlyph(src.view.texture, xs, ys, GlyphUV(src, g, k), colours);
        }
        if (straight) {
            X += g->shift * sx;
        } else {
            X += g->shift * Dx;
            Y += g->shift * Dy;
        }
        previous = g;
    }
}

void CFontQX::DrawLineColour(float x, float y, const uint32_t* text, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                             float alpha) {
    const float sx = xscale, sy = yscale;
    // The gradient is measured against the whole line, so the width is needed before the first
    // glyph. A zero width gives fraction 0 instead of a division by zero.
    const float L = static_cast<float>(TextWidth(text, 0));
    auto fraction = [L](float advance) { return L > 0.0f ? advance / L : 0.0f; };
    uint32_t corners[4];
    float advance = 0.0f;
    if (IsSpriteFont()) {
        CSprite* sprite = Sprite_Data(spriteIndex);
        if (sprite == nullptr) return;
        // Taken off here because the general call below is given the frame's rectangle; DrawLine
        // passes x and y on unchanged, as Draw places the origin itself.
        x -= sprite->xOrigin * sx;
        y -= sprite->yOrigin * sy;
        for (const uint32_t* p = text; *p != 0; ++p) {
            const FontGlyph* g = GetGlyph(*p);
            if (g == nullptr) continue;
            GradientCorners(c1, c2, c3, c4, fraction(advance), fraction(advance + g->shift * sx), corners);
            if (g->ch != 32) DrawSpriteFrameGeneral(sprite, g->w, x + advance + g->offset * sx, y, sx, sy, 0.0f, corners, alpha);
            advance += g->shift * sx;
        }
        return;
    }
    // Leaves before the scope is created, so Font_BeginSDF does not run for a font with nothing to
    // draw from.
    if (pageEntry == nullptr && textureId < 0) return;
    SDFScope sdf(this);
    const float t = sdfEnabled ? static_cast<float>(sdfSpread) : 0.0f;
    const float X0 = x, Y = y - static_cast<float>(ascenderOffset) * sy;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* p = text; *p != 0; ++p) {
        const FontGlyph* g = GetGlyph(*p);
        if (g == nullptr) continue;
        advance += KerningOf(this, previous, g) * sx;
        // Worked out after kerning and before the shift, so the two fractions are the glyph's own
        // left and right ends.
        GradientCorners(c1, c2, c3, c4, fraction(advance), fraction(advance + g->shift * sx), corners);
        if (HasImage(this, g)) {
            const float X = X0 + advance;
            if (pageEntry != nullptr) {
                // The glyph position is passed relative to the page entry, without the entry's
                // offset that GlyphUV adds, since the entry goes along as an argument.
                GR_TPE_DrawGeneral(const_cast<TPageEntry*>(pageEntry), g->x - 1.0f, g->y - 1.0f, g->w + 2.0f, g->h + 2.0f,
                                   X + g->offset - t - 1, Y - 1 - t, sx, sy, 0.0f, corners[0], corners[1], corners[2],
                                   corners[3], alpha);
            } else {
                GR_Texture_DrawGeneral(textureId, g->x - 1.0f, g->y - 1.0f, g->w + 2.0f, g->h + 2.0f,
                                       X + g->offset - t - 1, Y - 1 - t, 1.0f, 1.0f, 0.0f, corners[0], corners[1],
                                       corners[2], corners[3], alpha);
            }
        }
        advance += g->shift * sx;
        previous = g;
    }
}

void CFontQX::DrawLineTransformedColour(float x, float y, const uint32_t* text, float sx, float sy, float angle,
                                        uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    const float a = angle * kPi / 180.0f;
    // TextWidth includes the font's xscale but not sx. The advance below is therefore scaled by
    // xscale too, and a line drawn at three times its size still spreads the same gradient over
    // its length.
    const float L = static_cast<float>(TextWidth(text, 0));
    auto fraction = [L](float advance) { return L > 0.0f ? advance / L : 0.0f; };
    uint32_t corners[4];
    float advance = 0.0f;  // in the font's own scale, as L is
    if (IsSpriteFont()) {
        CSprite* sprite = Sprite_Data(spriteIndex);
        if (sprite == nullptr) return;
        const float Dx = std::cos(a) * sx, Dy = -std::sin(a) * sx, Ex = std::sin(a) * sx, Ey = std::cos(a) * sx;
        const float xo = static_cast<float>(sprite->xOrigin), yo = static_cast<float>(sprite->yOrigin);
        x -= xo * Dx + yo * Ex;
        y -= xo * Dy + yo * Ey;
        for (const uint32_t* p = text; *p != 0; ++p) {
            const FontGlyph* g = GetGlyph(*p);
            if (g == nullptr) continue;
            GradientCorners(c1, c2, c3, c4, fraction(advance), fraction(advance + g->shift * xscale), corners);
            if (g->ch != 32) {
                DrawSpriteFrameGeneral(sprite, g->w, x + g->offset * Dx, y + g->offset * Dy, sx, sy, angle, corners, alpha);
            }
            x += g->shift * Dx;
            y += g->shift * Dy;
            advance += g->shift * xscale;
        }
        return;
    }
    if (pageEntry == nullptr && textureId < 0) return;
    SDFScope sdf(this);
    const float t = sdfEnabled ? static_cast<float>(sdfSpread) : 0.0f;
    // There is no separate straight case here: at angle 0 D is (sx, 0) and E is (0, sy), so the
    // same sums place an upright line.
    const float Dx = std::cos(a) * sx, Dy = -std::sin(a) * sx, Ex = std::sin(a) * sy, Ey = std::cos(a) * sy;
    float X = x - static_cast<float>(ascenderOffset) * Ex, Y = y - static_cast<float>(ascenderOffset) * Ey;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* p = text; *p != 0; ++p) {
        const FontGlyph* g = GetGlyph(*p);
        if (g == nullptr) continue;
        const float kern = KerningOf(this, previous, g);
        // The pen moves in screen units and advance in font units. Both must take the same kerning
        // and shift, or the colours drift away from the glyphs.
        X += kern * Dx;
        Y += kern * Dy;
        advance += kern * xscale;
        GradientCorners(c1, c2, c3, c4, fraction(advance), fraction(advance + g->shift * xscale), corners);
        if (HasImage(this, g)) {
            const float o = g->offset - 1 - t;
            const float p0x = X + o * Dx - (1 + t) * Ex, p0y = Y + o * Dy - (1 + t) * Ey;
            if (pageEntry != nullptr) {
                // The angle goes in as radians here, while the sprite call above takes degrees.
                GR_TPE_DrawGeneral(const_cast<TPageEntry*>(pageEntry), g->x - 1.0f, g->y - 1.0f, g->w + 2.0f, g->h + 2.0f,
                                   p0x, p0y, sx, sy, a, corners[0], corners[1], corners[2], corners[3], alpha);
            } else {
                GR_Texture_DrawGeneral(textureId, g->x - 1.0f, g->y - 1.0f, g->w + 2.0f, g->h + 2.0f, p0x, p0y, sx, sy,
                                       a, corners[0], corners[1], corners[2], corners[3], alpha);
            }
        }
        X += g->shift * Dx;
        Y += g->shift * Dy;
        advance += g->shift * xscale;
        previous = g;
    }
}

// Draws one laid-out line for Text_DrawItems. Unlike the DrawLine methods it takes the top of the
// line box as y and adds letterSpacing after each character, in pixels that the font scale does
// not touch.
void Font_DrawLineSpaced(CFontQX* font, float x, float y, const uint32_t* text, uint32_t colour, float alpha,
                         float letterSpacing, float spaceAdvance) {
    if (font == nullptr || text == nullptr) return;
    const float sx = font->xscale, sy = font->yscale;
    if (font->IsSpriteFont()) {
        CSprite* sprite = Sprite_Data(font->spriteIndex);
        if (sprite == nullptr) return;
        // DrawSpriteFrame puts the sprite's origin at the given point, so adding the scaled origin
        // places the frame's top left corner at x, y.
        float X = x + static_cast<float>(sprite->xOrigin) * sx;
        const float Y = y + static_cast<float>(sprite->yOrigin) * sy;
        for (const uint32_t* p = text; *p != 0; ++p) {
            const FontGlyph* g = font->GetGlyph(*p);
            if (g == nullptr) continue;
            if (g->ch != 32) DrawSpriteFrame(sprite, g->w, X + g->offset * sx, Y, sx, sy, 0.0f, colour, alpha);
            X += g->shift * sx + letterSpacing;
        }
        return;
    }
    GlyphSource src;
    if (!SourceOf(font, &src)) return;
    SDFScope sdf(font);
    const float t = font->sdfEnabled ? static_cast<float>(font->sdfSpread) : 0.0f, k = font->texelMargin;
    uint32_t colours[4];
    LineColours(colour, alpha, colours);
    float X = x;
    // Moves down from the top of the line box. With line height 20, ascender 16, ascender offset 1
    // and scale 1 the glyphs start 3 pixels lower.
    const float Y = y + static_cast<float>(font->lineHeight - font->ascender - font->ascenderOffset) * sy;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* p = text; *p != 0; ++p) {
        const FontGlyph* g = font->GetGlyph(*p);
        if (g != nullptr) {
            X += KerningOf(font, previous, g) * sx;
            if (HasImage(font, g)) {
                const float left = (g->offset - t) * sx + X - 1 - k;
                const float right = (g->offset - t) * sx + X - 1 + (g->w + 2) * sx + k;
                const float top = Y - 1 - t - k, bottom = Y - 1 - t + (g->h + 2) * sy + k;
                const float xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
                WriteGlyph(src.view.texture, xs, ys, GlyphUV(src, g, k), colours);
            }
            X += g->shift * sx;
        }
        // Set even when no glyph was found, so a missing character ends the kerning chain. It
        // still receives the letter spacing below.
        previous = g;
        X += letterSpacing;
        // The extra gap of a justified line, added after each character 32 on top of its normal
        // shift.
        if (*p == 32) X += spaceAdvance;
    }
}
