// The input recorder: a recorded session played back gives the same frame
// states bit for bit; the content flags choose what a frame holds; damaged,
// cut and missing recordings are refused with a message and replay nothing.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/file_areas.h"
#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/file/async_request.h"
#include "engine/file/file_state.h"
#include "tests/input/input_fixture.h"
#include "tests/support/host_fixture.h"

namespace {

// The recorded part of the frame state, as bytes.
std::vector<uint8_t> RecordedState() {
    const IOFrameState& f = IO_Frame();
    std::vector<uint8_t> out;
    auto add = [&](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    add(f.deviceX, sizeof f.deviceX);
    add(f.deviceY, sizeof f.deviceY);
    add(f.lastButton, sizeof f.lastButton);
    add(f.currentButton, sizeof f.currentButton);
    add(f.buttonHeld, sizeof f.buttonHeld);
    add(f.buttonReleased, sizeof f.buttonReleased);
    add(f.buttonPressed, sizeof f.buttonPressed);
    add(f.wheelUp, sizeof f.wheelUp);
    add(f.wheelDown, sizeof f.wheelDown);
    add(&f.lastKey, 4);
    add(&f.currentKey, 4);
    add(f.keyHeld, IO_KEYS);
    add(f.keyReleased, IO_KEYS);
    add(f.keyPressed, IO_KEYS);
    return out;
}

class InputPlaybackTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        m_dir.SetUpDir();
        OSFile_SetRoots(m_dir.Path().c_str(), (m_dir.Path() + "/bundle").c_str());
        File_ResetState();
    }
    void TearDown() override {
        OSFile_SetRoots("", "");
        File_ResetState();
        m_dir.TearDownDir();
        InputTest::TearDown();
    }
    // A session of input: keys, characters, buttons, the wheel, a second contact.
    std::vector<std::vector<uint8_t>> RecordSession() {
        const std::vector<std::vector<WindowEvent>> frames = {
            {Msg(WindowEventKind::MouseMove, 0, 12, 34), Down('A')},
            {Press(1, 12, 34), Char('x')},
            {Down('B'), Msg(WindowEventKind::Wheel, 0, 0, 0, 120)},
            {Up('A'), Release(1, 12, 34), Msg(WindowEventKind::PointerDown, 9, 100, 50)},
            {Msg(WindowEventKind::PointerUpdate, 9, 110, 60), Press(3)},
            {Up('B'), Msg(WindowEventKind::PointerUp, 9, 110, 60), Release(3)},
            {},
        };
        std::vector<std::vector<uint8_t>> states;
        for (const std::vector<WindowEvent>& events : frames) {
            for (const WindowEvent& e : events) m_system->PushEvent(e);
            Frame();
            states.push_back(RecordedState());
        }
        return states;
    }

    // A temporary directory for the save area.
    struct Dir : TempDirTest {
        void TestBody() override {}
        void SetUpDir() { SetUp(); }
        void TearDownDir() { TearDown(); }
        std::string Path() const { return TempDirTest::Dir(); }
    } m_dir;
};

TEST_F(InputPlaybackTest, PlaybackReproducesTheRecordedFrameStates) {
    Call("kuz_record_input_playback", {INPUT_PLAYBACK_MOUSE_ALL | INPUT_PLAYBACK_KEYBOARD});
    const std::vector<std::vector<uint8_t>> recorded = RecordSession();
    EXPECT_EQ(InputPlayback_FrameCount(), static_cast<int32_t>(recorded.size()));
    Call("kuz_save_input_playback", {"session.rec"});
    EXPECT_FALSE(InputPlayback_IsRecording());

    IO_Clear();
    ConsoleCapture debug(DebugConsole);
    Call("kuz_input_playback", {"session.rec"});
    EXPECT_EQ(debug.Text(), "Found input playback of 7 frames \n");
    for (size_t i = 0; i < recorded.size(); ++i) {
        Frame();  // no messages: the recording alone sets the state
        EXPECT_EQ(RecordedState(), recorded[i]) << "frame " << i;
    }
    EXPECT_TRUE(InputPlayback_IsPlaying());
    debug.Clear();
    Frame();
    EXPECT_FALSE(InputPlayback_IsPlaying());
    EXPECT_NE(debug.Text().find("Ending playback as we have reached the end of the buffer"), std::string::npos);
    std::vector<std::string> events;
    Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
        const AsyncEventEntry* type = AsyncEventMap_Find(map, "type");
        events.push_back(std::to_string(subtype) + " " + (type != nullptr ? type->text : ""));
    });
    EXPECT_EQ(events, std::vector<std::string>{"75 ReplayPlaybackStopped"});
}

TEST_F(InputPlaybackTest, LoadingARecordingPutsBackTheRandomGeneratorItStartedWith) {
    Random_SetSeed(777);
    for (int i = 0; i < 3; ++i) Random_Next();  // a state part-way through the sequence
    Call("kuz_record_input_playback", {INPUT_PLAYBACK_KEYBOARD});
    std::vector<uint32_t> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(Random_Next());  // past the 16-word wrap
    Frame();
    Call("kuz_save_input_playback", {"random.rec"});

    Random_SetSeed(1);
    Call("kuz_input_playback", {"random.rec"});
    EXPECT_EQ(Random_GetSeed(), 777u);
    std::vector<uint32_t> replayed;
    for (int i = 0; i < 20; ++i) replayed.push_back(Random_Next());
    EXPECT_EQ(replayed, expected);
}

TEST_F(InputPlaybackTest, ContentFlagsChooseWhatAFrameHolds) {
    struct Case {
        int32_t flags;
        int32_t bytesPerFrame;
    };
    const Case cases[] = {{INPUT_PLAYBACK_KEYBOARD, 3092}, {INPUT_PLAYBACK_MOUSE0, 84},
                          {INPUT_PLAYBACK_MOUSE0 | INPUT_PLAYBACK_MOUSE_ALL, 840}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Call("kuz_record_input_playback", {c.flags});
        const int32_t header = InputPlayback_RecordedSize();
        Frame();
        Frame();
        EXPECT_EQ(InputPlayback_RecordedSize() - header, 2 * c.bytesPerFrame);
        Call("kuz_save_input_playback", {"flags.rec"});
    }
}

TEST_F(InputPlaybackTest, RefusalsAreReportedAndChangeNothing) {
    ConsoleCapture debug(DebugConsole);
    Call("kuz_save_input_playback", {"none.rec"});
    EXPECT_EQ(debug.Text(), "Unable to find RecordBuffer, can't save recording\n");
    debug.Clear();
    Call("kuz_record_input_playback", {4});
    Call("kuz_record_input_playback", {4});
    EXPECT_EQ(debug.Text(), "Input already recording, can't record\n");
    Call("kuz_save_input_playback", {"a.rec"});
    debug.Clear();
    // A missing file still switches playback on; every frame then says so.
    Call("kuz_input_playback", {"missing.rec"});
    Frame();
    EXPECT_EQ(debug.Text(),
              "Unable to load file unable to playback input missing.rec\n"
              "Unable to find PlayBuffer, can't playback frame\n");
    debug.Clear();
    Call("kuz_record_input_playback", {4});
    EXPECT_EQ(debug.Text(), "Input already playing back, can't record\n");
}

// Writes a recording file whose decompressed data is `data`.
void WritePacked(const std::string& path, const std::vector<uint8_t>& data, size_t keep = SIZE_MAX) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> packed(size);
    ASSERT_EQ(compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), 6), Z_OK);
    packed.resize(std::min<size_t>(size, keep));
    TempDirTest::WriteFile(path, std::string(packed.begin(), packed.end()));
}

std::vector<uint8_t> Header(int32_t version, int32_t frames, int32_t flags) {
    std::vector<int32_t> words(22, 0);
    words[0] = version;
    words[20] = frames;
    words[21] = flags;
    std::vector<uint8_t> out(words.size() * 4);
    std::memcpy(out.data(), words.data(), out.size());
    out.push_back(0);  // the text
    return out;
}

TEST_F(InputPlaybackTest, DamagedRecordingsAreRefusedWithAMessage) {
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        size_t keep;
        const char* message;
    };
    std::vector<uint8_t> twoFrames = Header(INPUT_PLAYBACK_VERSION, 3, INPUT_PLAYBACK_MOUSE0);
    twoFrames.resize(twoFrames.size() + 2 * 84, 0);
    const Case cases[] = {
        {"cut compressed stream", Header(INPUT_PLAYBACK_VERSION, 0, 4), 10, "Unable to decompress input playback"},
        {"other version", Header(20816, 0, 4), SIZE_MAX, "Version mismatch in input playback 20816 to 20817 \n"},
        {"fewer frames than counted", twoFrames, SIZE_MAX, "is too short for 3 frames"},
        {"negative count", Header(INPUT_PLAYBACK_VERSION, -1, 4), SIZE_MAX, "is too short for -1 frames"},
        {"header cut short", std::vector<uint8_t>(40, 0), SIZE_MAX, "is too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputPlayback_Reset();
        WritePacked(m_dir.Path() + "/bad.rec", c.data, c.keep);
        Frame({Down('Q')});
        Random_SetSeed(99);
        ConsoleCapture debug(DebugConsole);
        Call("kuz_input_playback", {"bad.rec"});
        EXPECT_NE(debug.Text().find(c.message), std::string::npos) << debug.Text();
        EXPECT_EQ(Random_GetSeed(), 99u);  // the generator is left alone
        Frame();
        EXPECT_EQ(Call("keyboard_check", {'Q'}), 1);  // nothing replayed over the real input
        Frame({Up('Q')});
    }
}

}  // namespace
