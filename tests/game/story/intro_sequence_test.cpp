// The generated intro room: its first sequence stands on "layIntro" at the
// view centre from the room's start, and "layIntro2" waits empty for the
// second.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

class IntroSequenceTest : public RunningGameTest {
protected:
    static std::vector<CValue> Elements(const char* layer) {
        const CValue id = CallBuiltin("layer_get_id", {layer});
        EXPECT_GE(id.real(), 0) << layer;
        const CValue all = CallBuiltin("layer_get_all_elements", {id});
        std::vector<CValue> out;
        for (int32_t i = 0; i < all.length(); ++i) out.push_back(all[i]);
        return out;
    }
};

TEST_F(IntroSequenceTest, TheFirstSequencePlaysOnItsLayerAndTheSecondLayerIsEmpty) {
    Enter(rm::rm_intro);
    const std::vector<CValue> first = Elements("layIntro");
    ASSERT_EQ(first.size(), 1u);
    const CValue element = first[0];
    EXPECT_EQ(CallBuiltin("layer_get_element_type", {element}).toInt(), 8);
    const CValue sequence = CallBuiltin("layer_sequence_get_sequence", {element});
    const CValue name = CallBuiltin("variable_struct_get", {sequence, "name"});
    EXPECT_EQ(name.isString() ? name.text() : std::string("<none>"), "seqIntro");
    EXPECT_DOUBLE_EQ(CallBuiltin("layer_sequence_get_length", {element}).real(), 180);
    EXPECT_DOUBLE_EQ(CallBuiltin("layer_sequence_get_x", {element}).real(), 192);
    EXPECT_DOUBLE_EQ(CallBuiltin("layer_sequence_get_y", {element}).real(), 108);
    EXPECT_FALSE(CallBuiltin("layer_sequence_is_paused", {element}).truth());
    EXPECT_TRUE(Elements("layIntro2").empty());
    // The second sequence of the file, for seqEnd to create.
    EXPECT_TRUE(CallBuiltin("sequence_exists", {seq::seqIntro2}).truth());
}

}  // namespace
