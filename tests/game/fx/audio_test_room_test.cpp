// The audio test room: the ear's setting keys, wheel and model cycle and its
// drag carrying the listener; the sound buttons' selection, looping sounds
// and frames; the pointer marker carrying the listener and its click.
#include <optional>
#include <string>

#include "engine/code/game_variables.h"
#include "tests/support/input_provider_forward.h"
#include "engine/input/io_messages.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/object.h"
#include "tests/game/music_fixture.h"

namespace {

int32_t g_pointerX = 0;
int32_t g_pointerY = 0;

class AudioTestRoomTest : public MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        if (HasFatalFailure()) return;
        m_installedPointer.emplace(Input_SetProvider, &m_pointer);
        EnterQuiet(rm::rm_audiotest);
        RemovePlayer();
        StopAll();
        SetGlobal("mouseactive", 1);
        ear = FirstInstance(obj::o_audio_ear);
        marker = FirstInstance(obj::o_audiotest);
        ASSERT_NE(ear, nullptr);
        ASSERT_NE(marker, nullptr);
        ASSERT_EQ(InstanceCount(obj::o_audio_fx), 3);
        button = FirstInstance(obj::o_audio_fx);
        Point(0, 0);
    }
    void TearDown() override {
        m_installedPointer.reset();
        SetGlobal("sfx_refdis", 64);
        SetGlobal("sfx_falloff", 160);
        SetGlobal("sfx_factor", 1.1);
        MusicTest::TearDown();
    }
    // The pointer at (x, y) in the room: the cursor object follows it with a
    // 16 px box whose top left is the pointer.
    static void Point(int32_t x, int32_t y) {
        g_pointerX = x;
        g_pointerY = y;
        ZMObjectBase* cursor = FirstInstance(obj::o_mouse);
        Set(cursor, "sprite_index", spr::spr_block);
        Set(cursor, "x", x);
        Set(cursor, "y", y);
    }
    static void Key(int32_t key) {
        IO_OnKeyDown(key, 0, false);
        Run(1);
        IO_OnKeyUp(key, 0);
        Run(1);
    }
    static void Wheel(bool up) {
        if (up)
            IO_OnWheelUp();
        else
            IO_OnWheelDown();
        Run(1);
    }
    static void Click(int32_t button) {
        IO_OnMouseButtonDown(button, 0, 0);
        Run(1);
        IO_OnMouseButtonUp(button, 0, 0);
        Run(1);
    }
    static std::string EarText(ZMObjectBase* ear) {
        const CValue names = InstanceValue(ear, "fomdes");
        return names[int32_t(Number(ear, "setfom"))].text();
    }

    CPointerInput m_pointer{[] { return g_pointerX; }, [] { return g_pointerY; }};
    std::optional<ProviderScope<IInputProvider>> m_installedPointer;
    ZMObjectBase* ear = nullptr;
    ZMObjectBase* marker = nullptr;
    ZMObjectBase* button = nullptr;
};

TEST_F(AudioTestRoomTest, KeysSelectTheSettingTheWheelTunesItWithoutLimits) {
    const double ex = Get(ear, "x"), ey = Get(ear, "y");
    struct Case {
        int32_t key;
        const char* global;
        double start;
        double step;
    };
    for (const Case& c : {Case{50, "sfx_factor", 1.1, 0.1}, Case{49, "sfx_falloff", 160, 1},
                          Case{48, "sfx_refdis", 64, 1}}) {
        Point(0, 0);
        Key(c.key);  // acts wherever the pointer is
        Point(int32_t(ex), int32_t(ey));
        Wheel(true);
        EXPECT_NEAR(G(c.global), c.start + c.step, 1e-9) << c.global;
        for (int i = 0; i < 3; ++i) Wheel(false);
        EXPECT_NEAR(G(c.global), c.start - 2 * c.step, 1e-9) << c.global;
        // Away from the ear the wheel does nothing.
        Point(0, 0);
        Wheel(true);
        EXPECT_NEAR(G(c.global), c.start - 2 * c.step, 1e-9) << c.global;
    }
    // Down to 0 and below: the settings pass on to every later effect, and
    // the mixer plays on with them.
    Point(int32_t(ex), int32_t(ey));
    for (int i = 0; i < 62; ++i) Wheel(false);
    EXPECT_EQ(G("sfx_refdis"), 0);
    Key(50);
    for (int i = 0; i < 13; ++i) Wheel(false);
    EXPECT_NEAR(G("sfx_factor"), -0.4, 1e-9);
    ZMObjectBase* caller = Make(obj::obj_3, Get(ear, "x") + 40, Get(ear, "y"));
    SetGlobal("sfx_vol", 1);
    CallScriptAs(caller, "scr_sfx", {5});
    const std::vector<CNoise*> voices = Voices(snd::snd_65);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(SourceValue(voices[0], zmal::AL_REFERENCE_DISTANCE), 0);
    Run(3);
}

TEST_F(AudioTestRoomTest, PageUpCyclesTheFalloffModelsAndShowsTheirNames) {
    EXPECT_EQ(EarText(ear), "exponent_distance");
    struct Case {
        uint32_t model;
        const char* name;
    };
    const Case cases[] = {{6, "exponent_distance_clamped"}, {1, "inverse_distance"},
                          {2, "inverse_distance_clamped"}, {3, "linear_distance"},
                          {4, "linear_distance_clamped"}, {5, "exponent_distance"},
                          {6, "exponent_distance_clamped"}};
    for (const Case& c : cases) {
        Key(33);
        EXPECT_EQ(EarText(ear), c.name);
        EXPECT_EQ(Audio_State().falloffModel, c.model) << c.name;
    }
    Key(33);
    for (int i = 0; i < 4; ++i) Key(33);  // back to exponent distance for the rest of the game
    EXPECT_EQ(Audio_State().falloffModel, 5u);
}

TEST_F(AudioTestRoomTest, TheEarDraggedWithTheLeftButtonCarriesTheListener) {
    // Without the marker, which carries the listener to the pointer itself.
    CallBuiltin("instance_destroy", {CValue(double(obj::o_audiotest))});
    const double ex = Get(ear, "x"), ey = Get(ear, "y");
    EXPECT_EQ(Get(ear, "image_index"), 0);
    Point(int32_t(ex), int32_t(ey));
    IO_OnMouseButtonDown(1, 0, 0);
    for (int i = 1; i <= 5; ++i) {
        Point(int32_t(ex) + 3 * i, int32_t(ey) + 2 * i);
        Run(1);
        EXPECT_EQ(Get(ear, "x"), ex + 3 * i);
        EXPECT_EQ(Get(ear, "image_index"), 1);
        EXPECT_FLOAT_EQ(Listener().x, ex + 3 * i);
        EXPECT_FLOAT_EQ(Listener().y, ey + 2 * i);
    }
    IO_OnMouseButtonUp(1, 0, 0);
    // Released, the pointer moves on alone.
    Point(int32_t(ex) + 20, int32_t(ey) + 12);
    Run(1);
    EXPECT_EQ(Get(ear, "x"), ex + 15);
    EXPECT_EQ(Get(ear, "y"), ey + 10);
    EXPECT_FLOAT_EQ(Listener().x, ex + 15);
    Point(0, 0);
    Run(1);
    EXPECT_EQ(Get(ear, "image_index"), 0);
}

TEST_F(AudioTestRoomTest, TheMarkerFollowsThePointerCarriesTheListenerAndPlaysOnAClick) {
    Point(123, 77);
    Run(1);
    EXPECT_EQ(Get(marker, "x"), 123);
    EXPECT_EQ(Get(marker, "y"), 77);
    EXPECT_FLOAT_EQ(Listener().x, 123);
    EXPECT_FLOAT_EQ(Listener().y, 77);
    const int sounds[] = {snd::snd_46, snd::snd_47, snd::snd_93, snd::snd_48, snd::snd_49, snd::snd_50, snd::snd_51};
    for (int i = 0; i < 12; ++i) Event_Perform(marker, marker, EVENT_MOUSE, 4);
    int voices = 0;
    for (int sound : sounds) {
        for (const CNoise* voice : Voices(sound)) {
            ++voices;
            EXPECT_FLOAT_EQ(SourceValue(voice, zmal::AL_REFERENCE_DISTANCE), 100);
            EXPECT_FLOAT_EQ(SourceValue(voice, zmal::AL_MAX_DISTANCE), 300);
            EXPECT_FLOAT_EQ(SourceValue(voice, zmal::AL_ROLLOFF_FACTOR), 1);
            EXPECT_FALSE(Looping(voice));
            EXPECT_EQ(voice->priority, 1);
        }
    }
    EXPECT_EQ(voices, 12);
    EXPECT_EQ(PlayingCount(), 12);
}

TEST_F(AudioTestRoomTest, ASoundButtonSelectsStartsAndStopsItsLoopingSound) {
    const int32_t bx = int32_t(Get(button, "x")), by = int32_t(Get(button, "y"));
    SetGlobal("sfx_refdis", 50);
    Point(bx, by);
    Run(1);
    EXPECT_EQ(Number(button, "myso"), snd::snd_154) << "button 1 over it";
    // The wheel selects 0 to 10 and stops there.
    for (int i = 0; i < 3; ++i) Wheel(false);
    EXPECT_EQ(Number(button, "myid"), 0);
    for (int i = 0; i < 14; ++i) Wheel(true);
    EXPECT_EQ(Number(button, "myid"), 10);
    Run(1);
    EXPECT_EQ(Number(button, "myso"), snd::snd_128);
    // A click starts it looping at the button with the current falloff.
    Click(1);
    std::vector<CNoise*> voices = Voices(snd::snd_128);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(Looping(voices[0]));
    EXPECT_EQ(voices[0]->priority, 1);
    EXPECT_FLOAT_EQ(SourceValue(voices[0], zmal::AL_REFERENCE_DISTANCE), 50);
    EXPECT_EQ(Get(button, "image_index"), 1);
    // Another selection leaves it looping and shows the new sound's state.
    Wheel(false);
    Run(1);
    EXPECT_EQ(Number(button, "myso"), snd::snd_132);
    EXPECT_EQ(Get(button, "image_index"), 0);
    EXPECT_TRUE(Playing(snd::snd_128));
    Click(1);
    EXPECT_TRUE(Playing(snd::snd_128));
    EXPECT_TRUE(Playing(snd::snd_132));
    EXPECT_EQ(Get(button, "image_index"), 1);
    // Clicked again, the selected sound stops; the old one loops on.
    Click(1);
    EXPECT_FALSE(Playing(snd::snd_132));
    EXPECT_TRUE(Playing(snd::snd_128));
    // Away from the pointer the frame still follows the selected sound.
    Point(0, 0);
    Wheel(true);
    Run(1);
    EXPECT_EQ(Number(button, "myid"), 9) << "the wheel acts only over the button";
    EXPECT_EQ(Get(button, "image_index"), 0);
}

TEST_F(AudioTestRoomTest, TheRightButtonDragsASoundButton) {
    const int32_t bx = int32_t(Get(button, "x")), by = int32_t(Get(button, "y"));
    Point(bx, by);
    IO_OnMouseButtonDown(2, 0, 0);
    for (int i = 1; i <= 4; ++i) {
        Point(bx + 2 * i, by - i);
        Run(1);
    }
    IO_OnMouseButtonUp(2, 0, 0);
    Run(1);
    EXPECT_EQ(Get(button, "x"), bx + 8);
    EXPECT_EQ(Get(button, "y"), by - 4);
    EXPECT_TRUE(Voices(snd::snd_154).empty()) << "a right click plays nothing";
}

}  // namespace
