// The older background-slot interface on compatibility layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/utility_fixture.h"

namespace {

// Drives the numbered properties of the old background slots through one get script and one set
// script, and checks the layers that stand behind them. A layer belongs to a slot by its name, a
// compatibility prefix followed by the slot number, and a first access to a slot without one
// creates it. Because even a read can create a layer, the set-up removes the existing ones and the
// order of calls inside a test matters. The tests compare both the values read and the list of
// names with depths.
class LegacyBackgroundTest : public UtilityTest {
protected:
    // The room's scenery set-up reads every legacy slot as the room starts;
    // each test starts from a room without slot layers.
    void SetUp() override {
        // A fatal failure in the base set-up only returns from that function, so it is checked
        // here before any built-in is called.
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        const CValue layers = CallBuiltin("layer_get_all");
        for (int32_t i = 0; i < layers.length(); ++i) {
            const std::string name = CallBuiltin("layer_get_name", {layers[i]}).text();
            // Searching backwards from position 0 can only match at the very start, which makes
            // this a test for the prefix.
            if (name.rfind("Compatibility_", 0) == 0) CallBuiltin("layer_destroy", {layers[i]});
        }
    }
    static CValue Get(int32_t property, const CValue& slot) { return CallScript("__background_get", {property, slot}); }
    static CValue Put(int32_t property, const CValue& slot, const CValue& value) {
        return CallScript("__background_set", {property, slot, value});
    }
    // The room's layers named with a compatibility prefix, as "name@depth".
    static std::vector<std::string> CompatibilityLayers() {
        std::vector<std::string> out;
        const CValue layers = CallBuiltin("layer_get_all");
        for (int32_t i = 0; i < layers.length(); ++i) {
            const std::string name = CallBuiltin("layer_get_name", {layers[i]}).text();
            if (name.rfind("Compatibility_", 0) != 0) continue;
            // The cast to an integer keeps the text short and exact: a double would print as
            // 2147483200.000000. Entries stay in the order of layer_get_all, which the comparisons
            // of whole lists rely on.
            out.push_back(name + "@" + std::to_string(int64_t(CallBuiltin("layer_get_depth", {layers[i]}).real())));
        }
        return out;
    }
    static CValue LayerNamed(const char* name) { return CallBuiltin("layer_get_id", {name}); }
};

TEST_F(LegacyBackgroundTest, TheFirstReadCreatesAnInvisibleBackgroundLayerForTheSlot) {
    EXPECT_EQ(Get(0, 3).real(), 0) << "invisible";
    // Background layers lie 100 apart, with slot 0 at 2147483500, so slot 3 is at 2147483500 - 300
    // = 2147483200.
    EXPECT_EQ(CompatibilityLayers(), std::vector<std::string>{"Compatibility_Background_3@2147483200"});
    EXPECT_EQ(Get(2, 3).real(), -1) << "no image";
    EXPECT_EQ(Get(5, 3).real(), -1) << "no image, no width";
    EXPECT_EQ(Get(7, 3).truth(), true) << "tiled";
    EXPECT_EQ(Get(13, 3).real(), 16777215) << "white blend";
    EXPECT_EQ(Get(14, 3).real(), 1);
    EXPECT_EQ(CompatibilityLayers().size(), 1u) << "later reads find the layer";
    EXPECT_EQ(Errors(), "");
}

TEST_F(LegacyBackgroundTest, WritesReadBackAndSizesFollowTheImage) {
    struct Case {
        int32_t property;
        double value;
    };
    for (const Case& c : {Case{0, 1}, Case{2, spr::spr_block}, Case{3, 40}, Case{4, -12}, Case{7, 0}, Case{8, 0},
                          Case{9, 2}, Case{10, 0.5}, Case{11, -1.5}, Case{12, 0.25}, Case{13, 255}, Case{14, 0.5}}) {
        // The set script returns the value as read back after the write, and a separate read must
        // agree with it.
        EXPECT_EQ(Put(c.property, 0, c.value).real(), c.value) << c.property;
        EXPECT_EQ(Get(c.property, 0).real(), c.value) << c.property;
    }
    // The 16 is the width of spr_block, assigned through property 2 in the loop above. Writing 99
    // returns the same 16.
    EXPECT_EQ(Get(5, 0).real(), 16);
    EXPECT_EQ(Put(5, 0, 99).real(), 16) << "the size cannot be written";
    EXPECT_EQ(Put(6, 0, 99).real(), 16);
    // Property numbers beyond 14 or below 0 give -1 for reads and writes alike.
    EXPECT_EQ(Put(15, 0, 3).real(), -1);
    EXPECT_EQ(Get(15, 0).real(), -1);
    EXPECT_EQ(Get(-1, 0).real(), -1);
}

TEST_F(LegacyBackgroundTest, TheForegroundFlagRecreatesTheLayerUnderTheOtherPrefix) {
    // Most values differ from what a fresh layer has, such as the blend of 65280 against white, so
    // a value lost in the re-creation shows up. Property 8 is not written and must still read 1
    // afterwards.
    Put(2, 1, spr::spr_block);
    Put(0, 1, 1);
    Put(3, 1, 24);
    Put(4, 1, 8);
    Put(11, 1, 2);
    Put(12, 1, -3);
    Put(9, 1, 2);
    Put(13, 1, 65280);
    Put(14, 1, 0.75);
    Put(7, 1, 0);
    // The id is kept because a re-created layer could carry the same name; an equal id proves that
    // the layer was left alone.
    const CValue before = LayerNamed("Compatibility_Background_1");
    EXPECT_EQ(Put(1, 1, 0.2).real(), 0) << "the same flag when rounded: nothing happens";
    EXPECT_EQ(LayerNamed("Compatibility_Background_1").real(), before.real());
    EXPECT_EQ(Put(1, 1, 1).truth(), true) << "the read-back resolves the slot again";
    EXPECT_EQ(CompatibilityLayers(), std::vector<std::string>{"Compatibility_Foreground_1@-2147482100"});
    struct Case {
        int32_t property;
        double value;
    };
    for (const Case& c : {Case{0, 1}, Case{2, spr::spr_block}, Case{3, 24}, Case{4, 8}, Case{11, 2}, Case{12, -3},
                          Case{9, 2}, Case{13, 65280}, Case{14, 0.75}, Case{7, 0}, Case{8, 1}}) {
        EXPECT_EQ(Get(c.property, 1).real(), c.value) << c.property << " carried over";
    }
    // Clearing the flag brings the slot back to the background depth 2147483500 - 100 =
    // 2147483400, with no foreground layer left over.
    EXPECT_EQ(Put(1, 1, 0).truth(), false);
    EXPECT_EQ(CompatibilityLayers(), std::vector<std::string>{"Compatibility_Background_1@2147483400"});
}

TEST_F(LegacyBackgroundTest, EveryCreationReplacesTheSlotLayersInTheirBands) {
    // These two layers start at depths 5 and -7, outside the bands. Creating the slot layers below
    // must move them too: the colour layer to 2147483600 and slot 2 to 2147483500 - 200 =
    // 2147483300.
    const CValue colour = CallBuiltin("layer_create", {5, "Compatibility_Colour"});
    const CValue stray = CallBuiltin("layer_create", {-7, "Compatibility_Background_2"});
    Get(0, 0);
    Put(1, 1, 1);
    std::vector<std::string> layers = CompatibilityLayers();
    EXPECT_EQ(layers, (std::vector<std::string>{"Compatibility_Foreground_1@-2147482100",
                                                "Compatibility_Background_2@2147483300",
                                                "Compatibility_Background_0@2147483500",
                                                "Compatibility_Colour@2147483600"}));
    (void)colour;
    (void)stray;
}

TEST_F(LegacyBackgroundTest, TwoLayersForOneSlotResolveToTheNearerAndRecreationDropsTheFarther) {
    const CValue nearer = CallBuiltin("layer_create", {10, "Compatibility_Background_4"});
    const CValue farther = CallBuiltin("layer_create", {20, "Compatibility_Background_4"});
    CallBuiltin("layer_background_create", {nearer, spr::spr_block});
    // The farther layer has no image and would read -1 as its width, so the 16 below can only come
    // from the nearer one.
    CallBuiltin("layer_background_create", {farther, -1});
    EXPECT_EQ(Get(5, 4).real(), 16) << "the layer first in depth order";
    // Switching the flag is what triggers the re-creation. The checks after it use ids, since both
    // layers were created with the same name.
    Put(1, 4, 1);
    EXPECT_EQ(CallBuiltin("layer_exists", {farther}).truth(), false);
    EXPECT_EQ(CallBuiltin("layer_exists", {nearer}).truth(), true);
}

TEST_F(LegacyBackgroundTest, SlotsOutsideTheTableReadMinusOneAndCreateNothing) {
    // The fractional 2.5 is refused and not taken as slot 2. Writes must fail in the same way as
    // reads, without leaving a layer behind.
    for (double slot : {8.0, -2.0, 12.0, 2.5}) {
        EXPECT_EQ(Get(0, slot).real(), -1) << slot;
        EXPECT_EQ(Put(3, slot, 5).real(), -1) << slot;
    }
    EXPECT_TRUE(CompatibilityLayers().empty());
    EXPECT_EQ(Errors(), "");
}

// A layer that exists but holds no background element still occupies the slot: unlike a slot with
// no layer, it is not filled in on the first read.
TEST_F(LegacyBackgroundTest, ALayerOfTheSlotWithoutABackgroundElementReadsMinusOne) {
    CallBuiltin("layer_create", {10, "Compatibility_Background_6"});
    EXPECT_EQ(Get(0, 6).real(), -1);
    EXPECT_EQ(Put(3, 6, 5).real(), -1);
    EXPECT_EQ(CompatibilityLayers().size(), 1u) << "nothing is created";
}

}  // namespace
