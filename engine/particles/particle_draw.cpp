// Drawing particle systems: sprite frames, the built-in shape textures and
// their embedded-image overrides, per-emitter draw order and additive blend.
#include <cmath>

#include "engine/assets/builtin_images.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/graphics/colour.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/view.h"
#include "engine/particles/particle.h"
#include "engine/particles/particles_state.h"
#include "engine/value/convert.h"

namespace {

// Draws a particle system emitter by emitter. ParticleSystem_Draw sets up the world matrix and the
// draw order, then ParticleEmitter_Draw walks one particle list and draws either a sprite frame,
// an override image or a plain shape quad. The shape textures and overrides sit in the shared
// Particles_State tables, indexed by the type's shape number, so they have to be filled before
// shapes can show. Drawing reads particles and types without changing them, and the blend states
// changed for additive types are put back before an emitter's drawing ends.
constexpr int32_t kShapeCount = ParticlesState::kShapeCount;
// The index is the shape number stored in a particle type, so the order must match the embedded
// textures, whose ids are index + 1.
const char* const kShapeNames[kShapeCount] = {
    "pt_shape_pixel",  "pt_shape_disk",  "pt_shape_square", "pt_shape_line",      "pt_shape_star",
    "pt_shape_circle", "pt_shape_ring",  "pt_shape_sphere", "pt_shape_flare",     "pt_shape_spark",
    "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke", "pt_shape_snow"};


// The four blend states the additive mode changes, kept to be put back.
struct KeptBlend {
    static constexpr int kIds[4] = {RS_SRCBLEND, RS_DESTBLEND, RS_SRCBLENDALPHA, RS_DESTBLENDALPHA};
    uint32_t values[4];
    // Reads the states at construction, so the object must exist before the first blend change.
    KeptBlend() {
        for (int i = 0; i < 4; ++i) values[i] = GR_RenderStates().GetRenderState(kIds[i]);
    }
    void Restore() const {
        for (int i = 0; i < 4; ++i) GR_RenderStates().SetRenderState(kIds[i], values[i]);
    }
};

// Triangle wave from -1 to 1 with a period of 16 steps: phase 0 gives -1, 4 gives 0, 8 gives 1 and
// 12 gives 0 again. It expects a phase that is not negative, since % keeps the sign.
float DrawWave(int32_t phase) {
    float w = static_cast<float>(phase % 16) * 0.25f;
    if (w > 2) w = 4 - w;
    return w - 1;
}

// Draws a quad centred on (x, y), 64 units wide and high at scale 1, with the angle in degrees.
// The centre is cut to whole units first, but the corner offsets keep their fractions.
void DrawShapeQuad(GpuTexture* texture, float x, float y, float sx, float sy, float angle, uint32_t colour,
                   float alpha) {
    const auto X = static_cast<float>(Double_TruncToInt32(x));
    const auto Y = static_cast<float>(Double_TruncToInt32(y));
    // Corners run top left, top right, bottom right, bottom left; dxs and dys must keep the same
    // order.
    const float dxs[4] = {-32 * sx, 32 * sx, 32 * sx, -32 * sx};
    const float dys[4] = {-32 * sy, -32 * sy, 32 * sy, 32 * sy};
    float xs[4], ys[4];
    if (std::fabs(angle) < 0.0001f) {
        for (int i = 0; i < 4; ++i) {
            xs[i] = X + dxs[i];
            ys[i] = Y + dys[i];
        }
    } else {
        const float a = angle * 0.017453292f, c = std::cos(a), s = std::sin(a);
        for (int i = 0; i < 4; ++i) {
            // With y pointing down this turns anticlockwise: at 90 degrees the top left offset
            // (-32, -32) becomes (-32, 32), the bottom left.
            xs[i] = X + c * dxs[i] + s * dys[i];
            ys[i] = Y - s * dxs[i] + c * dys[i];
        }
    }
    GR_WriteQuad(texture, xs, ys, 0, 0, 1, 1, GR_Colour_CornerColours(colour, alpha));
}

}  // namespace

// Fills only empty slots, so a repeated call keeps the textures already made.
void Particle_CreateShapeTextures() {
    for (int32_t i = 0; i < kShapeCount; ++i)
        if (!Particles_State().shapeTextures[i]) Particles_State().shapeTextures[i] = GR_EmbeddedTexture_Create(i + 1);
}

// (The textures belong to the built-in image table, which frees them at
// graphics shut-down.)
void Particle_BindShapeImages() {
    // A found image takes precedence over the shape texture of the same index; a null entry leaves
    // the texture in use.
    for (int32_t i = 0; i < kShapeCount; ++i) Particles_State().shapeOverrides[i] = EmbeddedImage_Find(kShapeNames[i], true);
}

// Draws particles from first up to, but not including, end. A step of -1 walks backwards, with end
// -1 so that index 0 is still drawn.
void ParticleEmitter_Draw(int32_t system, int32_t emitter, int32_t first, int32_t end, int32_t step, uint32_t colour,
                          float alpha) {
    const CParticleSystem* s = ParticleSystem_Get(system);
    if (!s || emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size() || step == 0) return;
    const std::vector<CParticle>& list = s->emitters[static_cast<size_t>(emitter)]->particles;
    // Particles in global space already hold room positions, so the system's own position is added
    // only for local ones.
    const float ox = s->globalSpace ? 0 : s->x, oy = s->globalSpace ? 0 : s->y;
    // Taken before the loop, so it holds the caller's blend states. The loop leaves by break, not
    // return, so the restore after it is still reached.
    const KeptBlend kept;
    bool additive = false;
    for (int32_t i = first; i != end; i += step) {
        if (i < 0 || static_cast<size_t>(i) >= list.size()) break;
        const CParticle& p = list[static_cast<size_t>(i)];
        // Ends this emitter's drawing at the first particle without life, and also keeps p.life
        // from being zero in the division below.
        if (p.life <= 0) break;
        const CParticleType* t = ParticleType_Get(p.type);
        if (!t) continue;
        CSprite* sprite = Sprite_Exists(t->sprite) ? Sprite_Data(t->sprite) : nullptr;
        int32_t subimage = p.subimage;
        const TPageEntry* image = nullptr;
        GpuTexture* texture = nullptr;
        if (sprite) {
            const int32_t frames = Sprite_GetFrameCount(t->sprite);
            if (frames <= 0) break;
            if (t->animate && t->stretch) {
                // Spreads the whole animation over the particle's life: 8 frames at age 15 of 60
                // give 8 * 15 / 60 = 2, plus the starting subimage. The 64-bit product avoids
                // overflow before the division.
                subimage = static_cast<int32_t>(static_cast<int64_t>(frames) * p.age / p.life) + p.subimage;
            } else if (t->animate) {
                subimage = p.age + p.subimage;
            }
        } else {
            if (t->shape < 0 || t->shape >= kShapeCount) break;
            image = Particles_State().shapeOverrides[t->shape];
            texture = Particles_State().shapeTextures[t->shape];
            if (!image && !texture) continue;
        }
        // The seed shifts the phase so particles of equal age need not wiggle together, and the
        // doubled seed separates the angle wave from the size wave.
        const float wa = DrawWave(p.age + 2 * p.seed), ws = DrawWave(p.age + p.seed);
        float angle = p.angle + (t->angRelative ? p.direction : 0) + wa * t->angWiggle;
        const float sx = (p.sizeX + ws * t->sizeXWiggle) * t->xScale;
        const float sy = (p.sizeY + ws * t->sizeYWiggle) * t->yScale;
        // Blend states change only where additive and normal particles meet, so a run of the same
        // kind costs no extra state changes.
        if (t->additive && !additive) {
            GR_SetBlendMode(1);
            additive = true;
        } else if (!t->additive && additive) {
            kept.Restore();
            additive = false;
        }
        const uint32_t c = Colour_Multiply(s->colour, Colour_Multiply(p.colour, colour));
        const float a = s->alpha * p.alpha * alpha;
        if (sprite) {
            sprite->Draw(static_cast<float>(subimage), p.x + ox, p.y + oy, sx, sy, angle, c, a);
        } else if (image) {
            // (32, 32) is the image's origin. This call gets the angle in radians, while the
            // sprite and quad calls get degrees.
            GR_TPE_Draw(const_cast<TPageEntry*>(image), 32, 32, p.x + ox, p.y + oy, sx, sy, angle * 0.017453292f, c,
                        a);
        } else {
            DrawShapeQuad(texture, p.x + ox, p.y + oy, sx, sy, angle, c, a);
        }
    }
    if (additive) kept.Restore();
}

void ParticleSystem_Draw(int32_t system, uint32_t colour, float alpha) {
    const CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return;
    float saved[16];
    // Global particles must not be moved by the current world matrix, so identity replaces it
    // during the draw. The frustum is marked dirty after both the change and the restore, because
    // it depends on the matrix.
    if (s->globalSpace) {
        GR_Matrix_Get(MATRIX_WORLD, saved);
        float identity[16];
        Matrix_Identity(identity);
        GR_Matrix_Set(MATRIX_WORLD, identity);
        GR_View_MarkFrustumDirty();
    }
    for (size_t e = 0; e < s->emitters.size(); ++e) {
        const CParticleEmitter& em = *s->emitters[e];
        if (!em.enabled) continue;
        const auto count = static_cast<int32_t>(em.particles.size());
        if (s->oldToNew) {
            ParticleEmitter_Draw(system, static_cast<int32_t>(e), 0, count, 1, colour, alpha);
        } else {
            // Newest first: 3 particles are visited as 2, 1, 0. An empty list starts at -1, which
            // equals end, so nothing is drawn.
            ParticleEmitter_Draw(system, static_cast<int32_t>(e), count - 1, -1, -1, colour, alpha);
        }
    }
    if (s->globalSpace) {
        GR_Matrix_Set(MATRIX_WORLD, saved);
        GR_View_MarkFrustumDirty();
    }
}
