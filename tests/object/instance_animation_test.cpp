// The per-frame sprite animation step and the sprite setter's frame rules.
#include <functional>

#include "engine/core/time_source.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "tests/object/instance_fixture.h"

namespace {

// Checks how an instance's frame index advances, wraps and survives a change of sprite. The
// fixture gives its object an Animation End handler, so a wrap shows up as a logged EVENT_OTHER.
// Cases redefine sprite 7 and set the game speed before they step, either through
// Instance_AdvanceAnimation for one instance or through the position pass for several. The layer
// switch is global and the tests flip it, so its value is saved in SetUp and put back in TearDown.
class AnimationTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        m_object = AddObject();
        Handle(m_object, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
        FinishObjects();
        m_wasLayerSystemOn = Layer_SystemOn();
    }
    void TearDown() override {
        Layer_SetSystemOn(m_wasLayerSystemOn);
        InstanceTest::TearDown();
    }
    CObject* m_object = nullptr;
    bool m_wasLayerSystemOn = false;
};

TEST_F(AnimationTest, OneStepAdvancesByTheSpritesSpeedAndWrapsOnce) {
    struct Case {
        const char* name;
        bool layers;
        int32_t frames;          // 0: no sprite
        int32_t speedType;       // 1 per game frame, 0 per second
        float playbackSpeed;
        double gameSpeed;
        float imageIndex, imageSpeed;
        float expected;
        bool animationEnd;
    } cases[] = {
        {"per frame wraps past the end", true, 3, 1, 1, 60, 2, 2.5f, 1.5f, true},
        {"per frame wraps below 0", true, 3, 1, 1, 60, 0, -1, 2, true},
        {"per frame inside", true, 3, 1, 1, 60, 0, 1, 1, false},
        {"playback speed scales", true, 8, 1, 2, 60, 1, 1.5f, 4, false},
        {"15 fps in a 60 fps game", true, 4, 0, 15, 60, 0, 1, 0.25f, false},
        {"two counts ahead wraps once", true, 2, 1, 1, 60, 4, 1, 3, true},
        {"no sprite: Animation End every frame", true, 0, 1, 1, 60, 0, 0, 0, true},
        {"without layers the sprite speed is ignored", false, 4, 0, 15, 60, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        Log().clear();
        Layer_SetSystemOn(c.layers);
        TimeSource_SetFPS(c.gameSpeed);
        InstanceSpriteInfo info;
        info.frameCount = c.frames;
        info.speedType = c.speedType;
        info.playbackSpeed = c.playbackSpeed;
        // Every case with frames reuses id 7, so the new facts replace those of the case before.
        if (c.frames > 0) AddSprite(7, info);
        CInstance* instance = Create(m_object);
        // The sprite has to be set before the index. The setter resets a frame past the end, which
        // would turn the starting index 4 of the 2-frame case into 0.
        Instance_SetSpriteIndex(instance, c.frames > 0 ? 7 : -1);
        instance->m_imageIndex = c.imageIndex;
        instance->m_imageSpeed = c.imageSpeed;
        Instance_AdvanceAnimation(instance);
        EXPECT_FLOAT_EQ(instance->m_imageIndex, c.expected) << c.name;
        EXPECT_EQ(LoggedOfType(EVENT_OTHER).size(), c.animationEnd ? 1u : 0u) << c.name;
        Instance_DestroyOne(instance);
    }
}

// The position pass steps every instance in list order: an Animation End
// handler that changes the shared sprite or the game speed is seen by the
// instances the pass reaches after it.
TEST_F(AnimationTest, ThePassSeesWhatAnAnimationEndHandlerChanged) {
    struct Case {
        const char* name;
        int32_t speedType;
        float playbackSpeed;
        // Runs inside the first instance's Animation End, between the steps of the first and
        // second instances.
        std::function<void()> change;
        // With 10 frames, 2.2 + 1 = 3.2 no longer wraps. At 60 fps the step falls from 30 / 30 = 1
        // to 30 / 60 = 0.5, giving 2.7.
        float expected;  // the second instance's index (stale facts wrap it to 0.2)
    } cases[] = {
        {"more frames", 1, 1,
         [this] {
             InstanceSpriteInfo more;
             more.frameCount = 10;
             more.speedType = 1;
             AddSprite(7, more);
         },
         3.2f},
        {"a faster game", 0, 30, [] { TimeSource_SetFPS(60); }, 2.7f},
    };
    // The handler is attached once for all cases, so it finds the change to make through this
    // pointer, which must be set before the pass runs.
    const Case* current = nullptr;
    CObject* changer = AddObject();
    CObject* plain = AddObject();
    Handle(changer, EVENT_OTHER, EVENT_OTHER_ANIMATION_END, [&current](CInstance*) { current->change(); });
    FinishObjects();
    for (const Case& c : cases) {
        current = &c;
        Log().clear();
        Layer_SetSystemOn(true);
        // The game speed and sprite 7 are set again for each case, since the handler of the
        // previous case may have changed them.
        TimeSource_SetFPS(30);
        InstanceSpriteInfo info;
        info.frameCount = 3;
        info.speedType = c.speedType;
        info.playbackSpeed = c.playbackSpeed;
        AddSprite(7, info);
        // An instance of an object without a handler wraps first: nothing runs.
        CInstance* before = Create(plain);
        CInstance* first = Create(changer);
        CInstance* second = Create(changer);
        for (CInstance* instance : {before, first, second}) {
            Instance_SetSpriteIndex(instance, 7);
            instance->m_imageSpeed = 1;
            instance->m_imageIndex = 2.5f;
        }
        // Lower than the others, so that it wraps only if the old frame count or game speed is
        // still used.
        second->m_imageIndex = 2.2f;
        // Besides storing positions, this pass also steps the animation of the instances.
        FramePass_RememberPositions();
        EXPECT_FLOAT_EQ(before->m_imageIndex, 0.5f) << c.name;
        EXPECT_FLOAT_EQ(first->m_imageIndex, 0.5f) << c.name;
        EXPECT_FLOAT_EQ(second->m_imageIndex, c.expected) << c.name;
        // The single event is the first instance's: the one before it has no handler, and the
        // second must not wrap.
        EXPECT_EQ(LoggedOfType(EVENT_OTHER).size(), 1u) << c.name;
        for (CInstance* instance : {before, first, second}) Instance_DestroyOne(instance);
    }
}

TEST_F(AnimationTest, ChangingTheSpriteKeepsOrResetsTheFrame) {
    InstanceSpriteInfo few, many;
    few.frameCount = 2;
    many.frameCount = 10;
    AddSprite(1, few);
    AddSprite(2, many);
    AddSprite(3, many);
    struct Case {
        int32_t from, to;
        float imageIndex, expected;
    } cases[] = {
        {2, 2, 7.5f, 7.5f},  // same sprite: untouched
        {2, 1, 2.0f, 0.0f},  // truncated frame 2 is past a 2-frame sprite
        {2, 1, 1.9f, 1.9f},
        {2, 3, 7.5f, 7.5f},
        {2, -1, 0.5f, 0.0f},  // no sprite: 0 frames, so any frame from 0 up is past the end
        {2, -1, -1.5f, -1.5f},
    };
    for (const Case& c : cases) {
        CInstance* instance = Create(m_object);
        Instance_SetSpriteIndex(instance, c.from);
        // Set between the two sprite changes, so that only the second one can alter it.
        instance->m_imageIndex = c.imageIndex;
        Instance_SetSpriteIndex(instance, c.to);
        EXPECT_FLOAT_EQ(instance->m_imageIndex, c.expected) << c.from << "->" << c.to << " at " << c.imageIndex;
        // The frame count follows the sprite now set: 2 for sprite 1, 0 for none and 10 for the
        // other two.
        EXPECT_FLOAT_EQ(Instance_GetImageNumber(instance), c.to == 1 ? 2.0f : (c.to < 0 ? 0.0f : 10.0f));
    }
}

}  // namespace
