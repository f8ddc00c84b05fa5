// Traders: the random body and hands of their creation, facing the player
// with the hands kept as placed, a body sprite set by the room taking effect
// on the next Draw, and nothing drawn while the game is stopped.
#include <gtest/gtest.h>

#include <set>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/inventory/item_fixture.h"

namespace {

// Creates traders and performs their Draw event directly, then checks the instance's variables and
// the recorded draw calls. Draw does the work under test: it takes the body from the variable
// sprite, turns the trader towards playerx, draws the hands if the flag hands is set, and follows
// the global stop. Creation picks body, hands and flag at random, so a test that depends on one of
// them sets it first.
class TraderTest : public ItemTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"draw_self", "draw_sprite_ext"}; }
    void SetUp() override {
        ItemTest::SetUp();
        if (HasFatalFailure()) return;
        RemovePlayer();
        Run(1);
    }
    static ZMObjectBase* Trader(double x = 300) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, 100, 0, obj::o_stage_trader}).toInt());
    }
    static void Draw(ZMObjectBase* t) { Event_Perform(t, t, EVENT_DRAW, EVENT_DRAW_NORMAL); }
};

TEST_F(TraderTest, ACreatedTraderPicksItsLookFromTheSets) {
    const std::set<double> bodies = {spr::spr_379, spr::spr_382, spr::spr_380, spr::spr_258};
    const std::set<double> hands = {spr::spr_377, spr::spr_378, spr::spr_1479, spr::spr_678};
    std::set<double> seenBodies, seenHands, seenFlags;
    // If the four sprites are equally likely, one given sprite is missed in sixty tries with a
    // chance of 0.75^60, about 3 in 100 million, so requiring the full sets below is dependable.
    for (int i = 0; i < 60; ++i) {
        ZMObjectBase* t = Trader();
        const double body = Number(t, "sprite");
        EXPECT_TRUE(bodies.count(body)) << body;
        EXPECT_EQ(Get(t, "sprite_index"), body);
        EXPECT_GE(Get(t, "image_index"), 0);
        // The animation may start on any image, but has to stay below the number of images of the
        // chosen body.
        EXPECT_LT(Get(t, "image_index"), Get(t, "image_number"));
        EXPECT_TRUE(hands.count(Number(t, "handSprite")));
        seenBodies.insert(body);
        seenHands.insert(Number(t, "handSprite"));
        seenFlags.insert(Number(t, "hands"));
        CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(t)->m_id)});
    }
    EXPECT_EQ(seenBodies, bodies);
    EXPECT_EQ(seenHands, hands);
    EXPECT_EQ(seenFlags, (std::set<double>{0, 1}));
}

TEST_F(TraderTest, TheTraderFacesThePlayerAndKeepsItsHandsAsPlaced) {
    ZMObjectBase* t = Trader(300);
    // Creation leaves this at 0 or 1 by chance, and with 0 there would be no hands to check.
    SetInstanceValue(t, "hands", 1);
    SetGlobal("playerx", 300);
    Draw(t);
    EXPECT_EQ(Get(t, "image_xscale"), 1) << "the player at the trader's x counts as right";
    // Half a pixel to the left is enough to turn the trader.
    SetGlobal("playerx", 299.5);
    m_spy->Clear();
    Draw(t);
    EXPECT_EQ(Get(t, "image_xscale"), -1);
    const auto calls = m_spy->CallsBy("draw_sprite_ext", t);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0].real(), Number(t, "handSprite"));
    // Argument 4 is the horizontal scale: 1 for the hands while the body is at -1.
    EXPECT_EQ(calls[0][4].real(), 1) << "the hands keep the scale of the placed trader";
    SetInstanceValue(t, "hands", 0);
    m_spy->Clear();
    Draw(t);
    EXPECT_EQ(m_spy->CallsBy("draw_sprite_ext", t).size(), 0u);
}

TEST_F(TraderTest, ABodySetByTheRoomShowsFromTheNextDraw) {
    ZMObjectBase* t = Trader();
    SetInstanceValue(t, "sprite", spr::spr_258);
    // Forces the two apart, since the random body might already be spr_258 and the check would
    // then prove nothing.
    Set(t, "sprite_index", spr::spr_379);
    Draw(t);
    EXPECT_EQ(Get(t, "sprite_index"), spr::spr_258);
    EXPECT_LT(Get(t, "image_index"), Get(t, "image_number"));
    EXPECT_EQ(Get(t, "image_speed"), 1);
}

TEST_F(TraderTest, WhileStoppedNothingIsDrawnAndTheAnimationHalts) {
    ZMObjectBase* t = Trader(300);
    SetInstanceValue(t, "hands", 1);
    // Left of the trader, so the turn to -1 can be seen once the game goes on.
    SetGlobal("playerx", 100);
    SetGlobal("stop", 1);
    m_spy->Clear();
    Draw(t);
    EXPECT_EQ(m_spy->CountBy("draw_self", t), 0u);
    EXPECT_EQ(m_spy->CountBy("draw_sprite_ext", t), 0u);
    EXPECT_EQ(Get(t, "image_speed"), 0);
    SetGlobal("stop", 0);
    Draw(t);
    // No Clear is needed before this: the stopped Draw recorded nothing, so the one call belongs
    // to the second Draw.
    EXPECT_EQ(m_spy->CountBy("draw_self", t), 1u);
    EXPECT_EQ(Get(t, "image_xscale"), -1);
    EXPECT_EQ(Get(t, "image_speed"), 1);
}

}  // namespace
