// Drawing through the program's own start-up: a writer-made game runs under
// Runner_Main on the in-memory window layer and the recording GPU back end,
// with nothing filled in by the test, and its draw event's output is read
// back from the recorded draws.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/host/entry.h"
#include "platform/gpu/recording/recording_gpu.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/host_fixture.h"
#include "tests/support/message_box_capture.h"
#include "tools/datafile/bytecode_assembler.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/room_chunk.h"
#include "tools/datafile/sprite_chunk.h"
#include "tools/datafile/texture_images.h"

namespace {

constexpr int32_t kRoomWidth = 320, kRoomHeight = 240, kTile = 32;
constexpr int32_t kFrames = 3;

// Four numeric arguments pushed last to first, the call and the drop.
std::string Call(const char* builtin, const std::vector<double>& args) {
    std::string out;
    for (auto it = args.rbegin(); it != args.rend(); ++it) out += "push.d " + std::to_string(*it) + "\nconv.d.v\n";
    return out + "call " + builtin + " " + std::to_string(args.size()) + "\npopz.v\n";
}

// One 32 x 32 sprite, one object drawing it with `drawCall` in its draw event
// and ending the game after kFrames steps, one room of 320 x 240 holding it.
std::vector<uint8_t> DrawingGame(const std::string& drawCall) {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.windowWidth = kRoomWidth;
    info.windowHeight = kRoomHeight;
    info.roomOrder = {0};
    info.gameSpeed = 60.0f;
    writer.WriteGeneral(info);

    datafile::TexturePageEntry page;
    page.placement = {0, 0, kTile, kTile, 0, 0, kTile, kTile, kTile, kTile};
    page.textureIndex = 0;
    const std::vector<datafile::Label> labels = writer.WriteTexturePages({page});
    datafile::TextureEntry texture;
    texture.width = texture.height = kTile;
    texture.imageData =
        datafile::EncodeFioqImage(kTile, kTile, std::vector<uint8_t>(size_t(kTile) * kTile * 4, 0xFF));
    writer.WriteTextures({texture});
    datafile::SpriteRecord sprite;
    sprite.name = std::string("spr_tile");
    sprite.width = sprite.height = kTile;
    sprite.bboxRight = sprite.bboxBottom = kTile - 1;
    sprite.frames = {labels[0]};
    datafile::WriteSprites(writer, {sprite});

    datafile::BytecodeAssembler assembler(writer);
    assembler.Add("tsk_Object_o_draw_Create_0", "push.d 0\npop.v.d self.steps\nexit.i\n");
    assembler.Add("tsk_Object_o_draw_Step_0", "push.v self.steps\npush.d 1\nadd.d.v\npop.v.v self.steps\n"
                                              "push.v self.steps\npush.d " + std::to_string(kFrames) +
                                                  "\nset.d.v lt\nbt running\n" + Call("game_end", {}) +
                                                  "running:\nexit.i\n");
    assembler.Add("tsk_Object_o_draw_Draw_0", drawCall + "exit.i\n");
    assembler.WriteAll();
    datafile::ObjectRecord object;
    object.name = std::string("o_draw");
    object.On(0, 0, 0).On(3, 0, 1).On(8, 0, 2);
    datafile::WriteObjects(writer, {object});

    datafile::RoomRecord room;
    room.name = std::string("rm_draw");
    room.width = kRoomWidth;
    room.height = kRoomHeight;
    room.speed = 60;
    datafile::RoomLayerRecord layer;
    layer.name = std::string("Instances");
    layer.id = 1;
    layer.type = datafile::kLayerInstances;
    datafile::RoomInstanceRecord placed;
    placed.objectIndex = 0;
    placed.id = 100001;
    room.instances.push_back(placed);
    layer.instanceIds.push_back(placed.id);
    room.layers = {layer};
    datafile::WriteRooms(writer, {room});
    writer.WriteGlobalInitCode({});
    writer.WriteGameEndCode({});
    return writer.Finish();
}

class ProgramDrawTest : public TempDirTest {
protected:
    // Runs the game to its end; the vertices of every draw it made (the
    // frames presented are kept in m_frames).
    uint64_t RunAndCountVertices(const std::string& drawCall) {
        const std::vector<uint8_t> bytes = DrawingGame(drawCall);
        WriteFile("draw.win", std::string(bytes.begin(), bytes.end()));
        GpuRecordingScope gpu;
        gpu.Recorder().SetCallRingSize(0);
        gpu.Recorder().SetDrawRingSize(1 << 16);
        CFakeClock clock;
        ClockScope scope(clock);
        EXPECT_EQ(Runner_Main(("vantor -game " + Dir() + "/draw.win").c_str()), 0) << m_boxes.Joined();
        EXPECT_EQ(m_boxes.Joined(), "");
        EXPECT_FALSE(Error_State().occurred);
        uint64_t vertices = 0;
        for (const GpuDrawRecord& draw : gpu.Recorder().Draws()) vertices += draw.vertexCount;
        m_frames = gpu.Recorder().CallCount(GpuCall::Present);
        return vertices;
    }

    MessageBoxCapture m_boxes;
    ConsoleCapture m_release{ReleaseConsole};
    uint64_t m_frames = 0;
};

TEST_F(ProgramDrawTest, DrawSpriteTiledCoversTheRoomInTheRealProgram) {
    const uint64_t single = RunAndCountVertices(Call("draw_sprite", {0, 0, 0, 0}));
    ASSERT_GT(m_frames, 0u);
    ASSERT_GT(single, 0u) << "the sprite draws at all";
    const uint64_t tiled = RunAndCountVertices(Call("draw_sprite_tiled", {0, 0, 0, 0}));
    const uint64_t tiledExt = RunAndCountVertices(Call("draw_sprite_tiled_ext", {0, 0, 0, 0, 1, 1, 16777215, 1}));
    // The room is 10 x 7.5 tiles: the tiler covers it with at least 10 x 8
    // quads of 6 vertices each frame, beyond the one quad of draw_sprite.
    const uint64_t atLeast = m_frames * 6 * (kRoomWidth / kTile) * ((kRoomHeight + kTile - 1) / kTile);
    EXPECT_GE(tiled - single, atLeast - m_frames * 6) << "draw_sprite_tiled draws across the room";
    EXPECT_GE(tiledExt - single, atLeast - m_frames * 6) << "draw_sprite_tiled_ext draws across the room";
}

}  // namespace
