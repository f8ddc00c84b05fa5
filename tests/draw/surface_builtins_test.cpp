// Surface builtins and screen capture on the OpenGL device (EGL surfaceless,
// llvmpipe when headless): PNG files written by surface_save and screen_save
// decode back to the pixels, pixel reads per format, copies, resizing and the
// argument errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/core_state.h"
#include "engine/code/function_table.h"
#include "engine/core/file_areas.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/readback.h"
#include "engine/host/window_state.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_builtins.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/draw/room_draw.h"
#include "engine/room/room_state.h"
#include "platform/window/recording/recording_window_system.h"
#include "tests/support/gl_pixel_fixture.h"
#include "tests/support/gpu_state_builtins_fixture.h"
#include "tests/support/debug_provider_log.h"

namespace {

namespace fs = std::filesystem;

// A pattern no two pixels share, with varied alpha.
std::vector<uint8_t> Pattern(int32_t width, int32_t height, uint8_t seed) {
    // Four bytes a pixel in R, G, B, A order with rows packed tightly, so a 12 x 7 pattern takes
    // 336 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            // The casts wrap modulo 256. With seed 3, pixel (2, 3) becomes 35, 99, 9, 236. In a
            // 32-wide pattern x 0 and x 16 share their red value, and only alpha (255 and 127 in
            // row 0) keeps them apart.
            p[0] = static_cast<uint8_t>(x * 16 + seed);
            p[1] = static_cast<uint8_t>(y * 32 + seed);
            p[2] = static_cast<uint8_t>(x * y + seed);
            p[3] = static_cast<uint8_t>(255 - x * 8 - y);
        }
    }
    return pixels;
}

// Runs the builtins by name against a real GL device and a private folder on disk. Tests write
// pixels straight into a texture, call the builtin, then compare the decoded PNG or the surface
// read back with the source bytes.
class SurfaceBuiltinsTest : public GlPixelFixture<>, public BuiltinHelpers {
protected:
    // The 32 x 16 pair is the screen size that the screen capture test fills and expects back.
    SurfaceBuiltinsTest() : GlPixelFixture(32, 16, 64, 64) {}
    void SetUp() override {
        GlPixelFixture::SetUp();
        // Without GL nothing below runs: no builtins are registered and m_folder stays empty.
        if (!GlReady()) return;
        Room_ResetState();
        BeginBuiltins();
        Surface_RegisterBuiltins();
        ScreenCapture_RegisterBuiltins();
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests in one process reuse the same path, so TearDown has to empty it.
        m_folder = fs::temp_directory_path() / ("vantor_surface_test_" + std::to_string(getpid()));
        fs::create_directories(m_folder);
        // Both roots point at the one folder, so a name given to a save builtin is the same
        // relative name that Decode opens.
        OSFile_SetRoots(m_folder.c_str(), m_folder.c_str());
    }
    void TearDown() override {
        if (m_system) {
            EndBuiltins();
            OSFile_SetRoots("", "");
            // The error_code overload reports a failed delete through the variable instead of
            // throwing out of TearDown.
            std::error_code error;
            fs::remove_all(m_folder, error);
            // The window goes before the window system that made it. Only the screen capture test
            // creates one here, yet this runs after every test that got a device.
            Window_Destroy();
            WindowSystem_Set(nullptr);
            Core_ResetState();
            Room_ResetState();
        }
        GlPixelFixture::TearDown();
    }
    // A surface holding `pixels` (made through the builtin).
    int32_t SurfaceWith(int32_t width, int32_t height, const std::vector<uint8_t>& pixels, uint32_t format = 6) {
        // Format 6 is the default and is the one whose texels match the four-byte layout of
        // Pattern. Tests of other formats pass no pixels and write their own texels.
        const int32_t id = static_cast<int32_t>(Real("surface_create", {width, height, format}));
        EXPECT_GE(id, 0);
        // EXPECT_GE does not stop the test, so the id is checked again before its texture is
        // looked up. With empty pixels the new surface is left unwritten.
        if (id >= 0 && !pixels.empty()) GR_Texture_WritePixels(pixels.data(), Texture(id), 0, 0, width, height);
        return id;
    }
    static GpuTexture* Texture(int32_t surface) { return GR_Texture_GetGpu(Surface_GetTexture(surface)); }
    // Reads the whole file in binary mode, so no byte is translated on the way. A file that can't
    // be opened gives an empty vector, which is why callers check Ok() before looking at pixels.
    DecodedImage Decode(const char* name) {
        std::ifstream in(m_folder / name, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return PNG_Decode(bytes.data(), bytes.size(), false);
    }
    std::string DebugText() const { return m_debug.Text(); }
    void ClearDebug() { m_debug.Clear(); }
    fs::path m_folder;
    ConsoleCapture m_debug{DebugConsole};
};

TEST_F(SurfaceBuiltinsTest, SurfaceSaveWritesAPngOfTheSamePixels) {
    // Unequal sides, so that a swap of width and height or a wrong row length would show in the
    // result.
    const std::vector<uint8_t> pixels = Pattern(12, 7, 3);
    const int32_t id = SurfaceWith(12, 7, pixels);
    Call("surface_save", {id, "shots\\whole.png"});  // a backslash is a separator
    EXPECT_EQ(LastError(), "");
    const DecodedImage whole = Decode("shots/whole.png");
    ASSERT_TRUE(whole.Ok());
    EXPECT_EQ(whole.width, 12);
    EXPECT_EQ(whole.height, 7);
    // The comparison covers alpha too: a surface is saved with its own alpha, whereas screen_save
    // writes every pixel opaque.
    EXPECT_EQ(whole.pixels, pixels);
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder / "shots"), fs::directory_iterator()), 1);

    Call("surface_save_part", {id, "part.png", 2, 3, 4, 2});
    const DecodedImage part = Decode("part.png");
    ASSERT_TRUE(part.Ok());
    ASSERT_EQ(part.width, 4);
    ASSERT_EQ(part.height, 2);
    for (int32_t y = 0; y < 2; ++y) {
        // The part starts at (2, 3), so its pixel (1, 1) must be pixel (3, 4) of the surface.
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(part.pixels, 4, x, y), PixelAt(pixels, 12, x + 2, y + 3));
    }
    // A part reaching past the surface keeps only what lies inside.
    Call("surface_save_part", {id, "edge.png", 10, -2, 100, 4});
    const DecodedImage edge = Decode("edge.png");
    ASSERT_TRUE(edge.Ok());
    // Columns 10 to 109 are cut to 10 and 11, and rows -2 to 1 are cut to 0 and 1, which leaves 2
    // x 2.
    EXPECT_EQ(edge.width, 2);
    EXPECT_EQ(edge.height, 2);
    // The cut moves the origin to (10, 0), so pixel (1, 1) of the file is (11, 1) of the surface,
    // not (11, -1).
    EXPECT_EQ(PixelAt(edge.pixels, 2, 1, 1), PixelAt(pixels, 12, 11, 1));
}

TEST_F(SurfaceBuiltinsTest, BuffersTakeAndGiveSurfacePixels) {
    // SetUp registers only the surface and capture builtins, so the buffer ones are added for this
    // test.
    Buffer_RegisterBuiltins();
    const std::vector<uint8_t> pixels = Pattern(4, 3, 5);
    const int32_t id = SurfaceWith(4, 3, pixels);
    // Starts with no bytes at all, so the read below succeeds only if the buffer grows to hold
    // offset and pixels.
    const int32_t grow = static_cast<int32_t>(Real("buffer_create", {0, 1, 1}));
    Call("buffer_get_surface", {grow, id, 2});
    IBuffer* bytes = Buffer_Get(grow);
    // Two bytes of offset plus 4 x 3 pixels of 4 bytes make 50. This must stop the test on
    // failure, because the next lines read up to byte 50.
    ASSERT_EQ(bytes->m_usedSize, 2 + 48);
    EXPECT_EQ(bytes->m_position, 2 + 48);
    EXPECT_EQ(std::vector<uint8_t>(bytes->m_data + 2, bytes->m_data + 50), pixels);
    // A fixed buffer too small for the surface takes the rows that fit.
    const int32_t small = static_cast<int32_t>(Real("buffer_create", {40, 0, 1}));
    Call("buffer_get_surface", {small, id, 0});
    // A row is 16 bytes. Two rows end at 32 and a third would end at 48, past the 40 available, so
    // no partial row is written.
    EXPECT_EQ(Buffer_Get(small)->m_usedSize, 32);

    const std::vector<uint8_t> other = Pattern(4, 3, 77);
    // Overwrites the pixel bytes in place behind the offset of 2. The used size stays 50, so the
    // buffer still holds a full surface.
    std::copy(other.begin(), other.end(), bytes->m_data + 2);
    Call("buffer_set_surface", {grow, id, 2});
    EXPECT_EQ(ReadSurface(id), other);
    Call("buffer_set_surface", {small, id, 0});  // too few bytes: unchanged
    EXPECT_EQ(ReadSurface(id), other);
    // Makes sure the message checked next comes from the call with the missing surface 999.
    ClearErrors();
    Call("buffer_get_surface", {grow, 999, 0});
    EXPECT_EQ(LastError(), "surface does not exist 999");
    // TearDown does not free buffers, so both are released here; `bytes` must not be used after
    // this.
    Buffer_FreeAll();
}

TEST_F(SurfaceBuiltinsTest, SavesStayInsideTheSaveArea) {
    const int32_t id = SurfaceWith(4, 4, Pattern(4, 4, 0));
    // The relative and the absolute name lead to this same file beside the test folder, so one
    // existence check after the loop covers both.
    const std::string outside = (m_folder.parent_path() / "vantor_escape.png").string();
    for (const std::string& name : {std::string("../vantor_escape.png"), outside}) {
        // Each pass compares the complete debug text, so output of the previous name has to be
        // dropped first.
        ClearDebug();
        Call("surface_save", {id, name.c_str()});
        // The save mapping names the refused path, then the builtin its failure.
        EXPECT_EQ(DebugText(), "Error! not allowing file operation with filename '" + Path_Full(name.c_str()) +
                                   "'.\nUnable to save image to \"" + name + "\"\n");
    }
    EXPECT_FALSE(fs::exists(outside));
    // A refused path is only reported as debug output; the script gets no error and carries on.
    EXPECT_EQ(LastError(), "");
}

TEST_F(SurfaceBuiltinsTest, SaveErrors) {
    // Format 10 is a valid surface that can't be saved, which separates the wrong-format errors
    // from the missing-surface ones given by id 77.
    const int32_t r32 = SurfaceWith(4, 4, {}, 10);
    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* error;
    } cases[] = {
        {"surface_save", {77, "a.png"}, "Trying to use non-existing surface."},
        {"surface_save", {r32, "a.png"}, "F_SurfaceSave: surface format is surface_r32float but must be surface_rgba8unorm"},
        {"surface_save_part", {r32, "a.png", 0, 0, 1, 1},
         "F_SurfaceSavePart: surface format is surface_r32float but must be surface_rgba8unorm"},
        {"surface_getpixel", {77, 0, 0}, "Trying to use non-existing surface."},
        {"surface_copy", {r32, 0, 0, 77}, "Trying to use non-existing surface."},
        {"surface_copy_part", {77, 0, 0, r32, 0, 0, 1, 1}, "Trying to use non-existing surface."},
    };
    // The two copy cases cover both sides: surface_copy has a valid destination and a missing
    // source, surface_copy_part the reverse.
    for (Case& c : cases) EXPECT_EQ(ErrorOf(c.name, c.args), c.error) << c.name;
    // The saves that named this file were refused before anything was created on disk.
    EXPECT_FALSE(fs::exists(m_folder / "a.png"));
}

TEST_F(SurfaceBuiltinsTest, ScreenSaveReadsTheScreenOpaque) {
    ASSERT_NE(GR_ScreenTarget(), nullptr);
    const std::vector<uint8_t> pixels = Pattern(32, 16, 9);
    // Fills the screen target directly, without drawing, so the capture can be compared byte for
    // byte.
    GR_Texture_WritePixels(pixels.data(), GR_ScreenTarget(), 0, 0, 32, 16);
    Call("screen_save", {"screen.png"});
    EXPECT_EQ(LastError(), "");
    const DecodedImage shot = Decode("screen.png");
    ASSERT_TRUE(shot.Ok());
    ASSERT_EQ(shot.width, 32);
    ASSERT_EQ(shot.height, 16);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            // Alpha is the top byte of a packed pixel. The pattern's own alpha, such as 236 at (2,
            // 3), must come out as 255 while the colours stay untouched.
            EXPECT_EQ(PixelAt(shot.pixels, 32, x, y), PixelAt(pixels, 32, x, y) | 0xFF000000u) << x << "," << y;
        }
    }

    // The part form clips to the window's client area.
    WindowSystem_Set(std::make_unique<CRecordingWindowSystem>());
    // Sets the client area to 32 x 16, the limits the part captures below are cut to.
    Window_Create(32, 16);
    Call("screen_save_part", {"part.png", -10, 4, 20, 100});
    const DecodedImage part = Decode("part.png");
    ASSERT_TRUE(part.Ok());
    // Columns -10 to 9 lose the ten left of the window and leave 10; rows 4 to 103 stop at 15 and
    // leave 12.
    EXPECT_EQ(part.width, 10);
    EXPECT_EQ(part.height, 12);
    // The left edge was cut to 0 and the top stays at 4, so part pixel (3, 2) is screen pixel (3,
    // 6).
    EXPECT_EQ(PixelAt(part.pixels, 10, 3, 2), PixelAt(pixels, 32, 3, 6) | 0xFF000000u);
    Call("screen_save_part", {"none.png", 40, 0, 5, 5});
    // Column 40 lies beyond the 32-wide window, so nothing is left to capture and no file is
    // written.
    EXPECT_FALSE(fs::exists(m_folder / "none.png"));
}

TEST_F(SurfaceBuiltinsTest, GetPixelConvertsByFormat) {
    const std::vector<uint8_t> pixels = Pattern(4, 4, 1);
    const int32_t rgba = SurfaceWith(4, 4, pixels);
    // The pixel is 33, 97, 7, 236, packed with red lowest as 0xEC076121. The plain form below
    // drops alpha and gives 0x076121.
    EXPECT_EQ(Real("surface_getpixel_ext", {rgba, 2, 3}), PixelAt(pixels, 4, 2, 3));
    EXPECT_EQ(Real("surface_getpixel", {rgba, 2, 3}), PixelAt(pixels, 4, 2, 3) & 0xFFFFFFu);

    const float floats[4] = {0.5f, -2.0f, 8.25f, 1.0f};
    const int32_t wide = SurfaceWith(2, 2, {}, 15);
    // Only texel (1, 1) is written, so the read also proves that the coordinates are honoured. The
    // values -2 and 8.25 would change if the read clamped to 0..1.
    GR_Texture_WritePixels(floats, Texture(wide), 1, 1, 1, 1);
    const CValue ext = Call("surface_getpixel_ext", {wide, 1, 1});
    EXPECT_EQ(Numbers(ext), (std::vector<double>{0.5, -2.0, 8.25, 1.0}));
    // For float formats the result is an array instead of a packed number, and the plain form
    // leaves out the fourth entry.
    EXPECT_EQ(Numbers(Call("surface_getpixel", {wide, 1, 1})), (std::vector<double>{0.5, -2.0, 8.25}));

    const uint16_t halves[4] = {0x3C00, 0xC000, 0x3800, 0x0000};  // 1, -2, 0.5, 0
    const int32_t half = SurfaceWith(1, 1, {}, 14);
    GR_Texture_WritePixels(halves, Texture(half), 0, 0, 1, 1);
    // The halves are exact in a double, so no tolerance is needed. 0xC000, for example, has the
    // sign bit and exponent 16, which less the bias of 15 gives -2.
    EXPECT_EQ(Numbers(Call("surface_getpixel_ext", {half, 0, 0})), (std::vector<double>{1, -2, 0.5, 0}));

    // The GL back end may not render to rgba4unorm; test the nibbles where it does.
    if (Real("surface_format_is_supported", {11}) == 1.0) {
        const uint16_t nibbles = 0xF00F;  // alpha 15, blue 15
        const int32_t r4 = SurfaceWith(1, 1, {}, 11);
        GR_Texture_WritePixels(&nibbles, Texture(r4), 0, 0, 1, 1);
        // This is 0xFFFF0000. A nibble of 15 widens to 255, which fills the alpha and blue bytes,
        // while green and red stay 0.
        EXPECT_EQ(Real("surface_getpixel_ext", {r4, 0, 0}), 4294901760.0);
    }
}

TEST_F(SurfaceBuiltinsTest, CopyDrawsTheSourceUntintedWithoutBlending) {
    const std::vector<uint8_t> source = Pattern(4, 4, 5);
    std::vector<uint8_t> background(16 * 8 * 4, 0);
    // Opaque black, so a pixel that no copy touched reads as 0xFF000000.
    for (size_t i = 0; i < background.size(); i += 4) background[i + 3] = 255;
    const int32_t src = SurfaceWith(4, 4, source);
    const int32_t dest = SurfaceWith(16, 8, background);
    // Blending is switched on before the copies, both to show that they ignore it and to have
    // caller states that must be restored.
    GR_SetBlendMode(1);
    GR_RenderStates().SetRenderState(RS_ALPHABLENDENABLE, 1);
    Call("surface_copy", {dest, 3, 2, src});
    Call("surface_copy_part", {dest, 10, 0, src, 1, 1, 2, 3});
    EXPECT_EQ(LastError(), "");
    const std::vector<uint8_t> out = ReadSurface(dest);
    for (int32_t y = 0; y < 4; ++y) {
        // The source alpha is below 255 nearly everywhere, so blending with the black background
        // would change these pixels. Exact equality means colour and alpha were both replaced.
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(out, 16, x + 3, y + 2), PixelAt(source, 4, x, y));
    }
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 2; ++x) EXPECT_EQ(PixelAt(out, 16, x + 10, y), PixelAt(source, 4, x + 1, y + 1));
    }
    // Column 12 is just right of the two-wide part at 10 and 11, and column 2 just left of the
    // whole copy starting at 3; neither may spill over.
    EXPECT_EQ(PixelAt(out, 16, 12, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(out, 16, 2, 2), 0xFF000000u);
    // The caller's states and target are back.
    EXPECT_EQ(GR_RenderStates().GetRenderState(RS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(GR_RenderStates().GetRenderState(RS_DESTBLEND), 2u);
    EXPECT_EQ(Real("surface_get_target"), -1.0);
    GR_SetBlendMode(0);
}

TEST_F(SurfaceBuiltinsTest, CreateFreeResizeAndTargets) {
    struct Case {
        std::vector<CValue> args;
        const char* error;
    } errors[] = {
        {{0, 10}, "Can't create a surface with either a width or height with a value less than or equal to zero"},
        {{10, -1}, "Can't create a surface with either a width or height with a value less than or equal to zero"},
        {{10, 10, 7}, "Surface can't be created with format 7\n"},
    };
    for (Case& c : errors) {
        ClearErrors();
        // A failed create reports an error and also returns -1, which scripts can test for.
        EXPECT_EQ(Real("surface_create", c.args), -1.0);
        EXPECT_EQ(LastError(), c.error);
    }
    EXPECT_EQ(ErrorOf("surface_create_ext", {"name", 4, 4}), "surface_create_ext() not supported");
    EXPECT_EQ(Real("surface_format_is_supported", {6}), 1.0);
    EXPECT_EQ(Real("surface_format_is_supported", {7}), 0.0);

    // No format is passed; the format check below shows that 6 is the default.
    const int32_t id = static_cast<int32_t>(Real("surface_create", {8, 4}));
    EXPECT_EQ(Real("surface_exists", {id}), 1.0);
    EXPECT_EQ(Real("surface_get_width", {id}), 8.0);
    EXPECT_EQ(Real("surface_get_height", {id}), 4.0);
    EXPECT_EQ(Real("surface_get_format", {id}), 6.0);
    const CValue texture = Call("surface_get_texture", {id});
    EXPECT_EQ(texture.kind(), static_cast<uint32_t>(VALUE_PTR));
    // The script value is a pointer whose bits are the texture handle, not an address to read
    // from.
    EXPECT_EQ(reinterpret_cast<intptr_t>(texture.raw()->ptr), Surface_GetTexture(id));

    // Resizing keeps the id, so scripts holding it see the new size.
    EXPECT_EQ(Real("surface_resize", {id, 16, 2}), 1.0);
    EXPECT_EQ(Real("surface_get_width", {id}), 16.0);
    // One above 8192, a size the application surface request further down is allowed to ask for.
    EXPECT_EQ(ErrorOf("surface_resize", {id, 8193, 2}), "Invalid surface dimensions");
    EXPECT_EQ(ErrorOf("surface_resize", {id + 50, 8, 2}), "Surface does not exist");

    // The application surface only records the request.
    Surface_ApplicationId() = static_cast<int32_t>(Real("surface_create", {4, 4}));
    EXPECT_EQ(Real("surface_resize", {Surface_ApplicationId(), 8192, 8192}), 1.0);
    EXPECT_EQ(RoomDraw_State().appSurfaceRequestedWidth, 8192);
    EXPECT_TRUE(RoomDraw_State().appSurfaceResizePending);
    ASSERT_NE(Surface_Get(Surface_ApplicationId()), nullptr);
    // The size stays 4 until the pending request is carried out, which nothing in this test does.
    EXPECT_EQ(Surface_Get(Surface_ApplicationId())->width, 4);
    ClearErrors();
    Call("surface_free", {Surface_ApplicationId()});
    EXPECT_EQ(LastError(), "");
    // Freeing the application surface is ignored without an error, and the surface lives on.
    EXPECT_TRUE(Surface_Exists(Surface_ApplicationId()));

    EXPECT_EQ(Real("surface_set_target", {id}), 1.0);
    EXPECT_EQ(Real("surface_get_target"), id);
    EXPECT_EQ(ErrorOf("surface_free", {id}),
              "Surface in use via surface_set_target(). It can not be freed until it has been removed from the surface "
              "stack.");
    // Takes the surface off the target stack, after which the same free call succeeds.
    EXPECT_EQ(Real("surface_reset_target"), 1.0);
    Call("surface_free", {id});
    EXPECT_EQ(Real("surface_exists", {id}), 0.0);
    Call("surface_free", {-5});  // negative ids do nothing

    Call("surface_depth_disable", {true});
    EXPECT_EQ(Real("surface_get_depth_disable"), 1.0);
    // The builtin stores the negative: disabling set to true must read as depth not enabled.
    EXPECT_FALSE(Surface_DepthEnabled());
    Call("surface_depth_disable", {false});
    EXPECT_EQ(Real("surface_get_depth_disable"), 0.0);
}

// Surfaces made, resized and freed by scripts and texture flushes are named
// to the debugger as graphics messages; refused calls tell it nothing.
TEST_F(SurfaceBuiltinsTest, SurfaceChangesAndFlushesAreToldToTheDebugger) {
    if (!GlReady()) GTEST_SKIP() << "no GL";
    // draw_texture_flush is not among the builtins SetUp registers.
    GpuState_RegisterFlushBuiltins();
    CDebuggerMessageLog debugger;
    const int32_t id = static_cast<int32_t>(Real("surface_create", {24, 8}));
    ASSERT_GE(id, 0);
    EXPECT_EQ(Real("surface_resize", {id, 12, 6}), 1.0);
    // The resize to width 0, the free of -1 and the create of width 0 are refused or ignored.
    // Since the whole list is compared below, any message from them would fail the test.
    ErrorOf("surface_resize", {id, 0, 6});
    Call("surface_free", {id});
    Call("surface_free", {-1});
    Call("draw_texture_flush");
    ErrorOf("surface_create", {0, 8});
    const std::string n = std::to_string(id);
    EXPECT_EQ(debugger.messages, (std::vector<std::string>{
                                      "4 Create 24x8 surface (id " + n + ")",
                                      "4 Resize surface to 12x6 (id " + n + ")",
                                      "4 Free surface (id " + n + ")",
                                      "4 Flushed all textures",
                                  }));
}

}  // namespace
