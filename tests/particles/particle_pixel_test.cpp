// A burst of particles drawn by the OpenGL device (EGL surfaceless, llvmpipe
// when headless) at a fixed frame, read back and compared with a golden
// picture of its coverage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/builtin_images.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/physics/physics_state.h"
#include "tests/support/gl_pixel_fixture.h"
#include "tests/particles/particle_fixture.h"

namespace {

// Draws one seeded burst of particles into a 64 x 64 surface and compares it with a text picture.
// The particles are stepped to a fixed age, drawn and flushed into the surface, and the pixels are
// read back. Each 2 x 2 cell is then reduced to one character of kLevels, which gives 32 rows of
// 32 characters to match against kGolden. The result depends on the generator's seed from the base
// fixture, so an extra random draw before the burst can change the picture.
constexpr int kSize = 64;
constexpr int kCell = 2;  // the golden picture shows 2 x 2 pixel cells
// Ordered from dark to bright; the position of a character is its level, 0 to 9.
constexpr const char* kLevels = " .:-=+*#%@";

// Brightness of each 2 x 2 cell (mean of red, green and blue) in ten levels.
const char* const kGolden[kSize / kCell] = {
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "          :##:     .**.         ",
    "         .#####*.  ####         ",
    "         -######* -####-        ",
    "         .#######.=####         ",
    "          :##########*.         ",
    "           *########-           ",
    "          +####+-###.           ",
    "         :###### .-.            ",
    "         :#####-+#+             ",
    "          +###--###-            ",
    "        -- :*#-+###-            ",
    "      .####-######+             ",
    "      *###########              ",
    "      ######-#####              ",
    "      *####* +###+              ",
    "      .####.  ---               ",
    "        --                      ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

class ParticlePixelTest : public GlPixelFixture<ParticleTest> {
protected:
    ParticlePixelTest() : GlPixelFixture(kSize, kSize) {}
    void SetUp() override {
        GlPixelFixture::SetUp();
        if (!GlReady()) return;
        // The embedded images are set up before the shape textures, and both only once GL is
        // ready.
        GR_EmbeddedImages_Init();
        Particle_CreateShapeTextures();
    }
    void TearDown() override {
        // The particle state is reset first, while what the base fixture set up still exists.
        if (m_system) Physics_ResetState();
        GlPixelFixture::TearDown();
    }
};

TEST_F(ParticlePixelTest, BurstAtAFixedFrameMatchesTheGoldenPicture) {
    const int32_t type = NewType();
    CParticleType& t = *ParticleType_Get(type);
    t.shape = 1;  // disk
    t.sizeXMin = t.sizeYMin = 0.12f, t.sizeXMax = t.sizeYMax = 0.2f;
    t.speedMin = 1, t.speedMax = 2;
    t.dirMin = 0, t.dirMax = 360;
    // Red is the low byte, so the colours run from white through yellow to red.
    t.colourMode = 2, t.colours[0] = 0xFFFFFF, t.colours[1] = 0x00FFFF, t.colours[2] = 0x0000FF;
    t.lifeMin = t.lifeMax = 20;
    const int32_t system = SystemWithEmitter();
    CParticleEmitter* e = ParticleEmitter_Get(system, 0);
    // Particles start between 24 and 40 and move at most 2 a step, so after 6 updates their
    // centres lie between 12 and 52, inside the surface.
    e->xMin = 24, e->xMax = 40, e->yMin = 24, e->yMax = 40, e->shape = 1;
    ParticleEmitter_Burst(system, 0, type, 14);
    // Age 6 of a life of 20: all 14 particles are still alive, on the way from white to yellow.
    Update(system, 6);

    const int32_t surface = Surface_Create(kSize, kSize, -1, 6);
    ASSERT_GE(surface, 0);
    ASSERT_TRUE(Surface_PushTarget(0, surface));
    GR_SetView2D(0, 0, kSize, kSize, 0);
    GR_Draw_ClearAlpha(0, 1);
    ParticleSystem_Draw(system, 0xFFFFFF, 1);
    // Must come before the target is popped, so that batched vertices land in this surface.
    VertexBuilder_Flush();
    ASSERT_TRUE(Surface_PopTarget());
    const std::vector<uint8_t> block = ReadSurface(surface);
    ASSERT_EQ(block.size(), static_cast<size_t>(kSize * kSize * 4));
    std::vector<std::string> picture;
    for (int cy = 0; cy < kSize / kCell; ++cy) {
        std::string row;
        for (int cx = 0; cx < kSize / kCell; ++cx) {
            int sum = 0;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    // Four bytes a pixel, rows one after another: cell (1, 1) starts at (2 * 64 +
                    // 2) * 4 = 520.
                    const uint8_t* p = block.data() + ((cy * kCell + y) * kSize + cx * kCell + x) * 4;
                    sum += p[0] + p[1] + p[2];
                }
            // Dividing by 256 and not 255 keeps the index at 9 or below: a white cell sums to
            // 3060, and 30600 / 3072 is 9. A fully covered cell at age 6 has about 612 a pixel, so
            // 24480 / 3072 gives level 7, '#'.
            row += kLevels[sum * 10 / (kCell * kCell * 3 * 256)];
        }
        picture.push_back(row);
    }
    Surface_Free(surface, true);
    std::string text;
    // Each row is printed in the form of a kGolden entry, with quotes and comma.
    for (const std::string& row : picture) text += "    \"" + row + "\",\n";
    ASSERT_NE(kGolden[0], nullptr) << "picture:\n" << text;
    for (size_t i = 0; i < picture.size(); ++i) EXPECT_EQ(picture[i], kGolden[i]) << "row " << i << "; picture:\n" << text;
}

}  // namespace
