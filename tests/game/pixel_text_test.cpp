// The pixel-font text call: the text comes first, then its position, and the
// game's own callers draw their texts where they stand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

struct DrawnText {
    std::string text;
    double x, y;
    bool operator==(const DrawnText&) const = default;
};

// GoogleTest finds this operator beside the type, so a failed comparison prints text and place
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const DrawnText& t) {
    return out << '"' << t.text << "\" at (" << t.x << ", " << t.y << ")";
}

class PixelTextTest : public UtilityTest {
protected:
    // The texts drawn through draw_text since the spy began, as text and place.
    static std::vector<DrawnText> Drawn(const CallSpy& spy) {
        std::vector<DrawnText> drawn;
        for (const CallSpy::Args& args : spy.Calls("draw_text")) {
            // A shorter call has no args[2] to read as its text, so it is passed over.
            if (args.size() < 3) continue;
            // draw_text takes x, y, text, so the order is turned round here. Passing the text
            // through the string builtin lets a number compare as well: 125 becomes "125".
            drawn.push_back({CallBuiltin("string", {args[2]}).text(), args[0].real(), args[1].real()});
        }
        return drawn;
    }

    CFakeClock m_clock;
    // Declared after the clock it refers to, so it is destroyed before it.
    ClockScope m_scope{m_clock};
};

TEST_F(PixelTextTest, TheTextComesFirstAndIsDrawnAtTheGivenPlace) {
    CallSpy spy({"draw_text"});
    CallScript("draw_text_pixel", {"SCORE 10", 40, 52, 1, 1, 16777215, 1, 0, 2});
    CallScript("draw_text_pixel", {125, 8, 200, 2, 2, 255, 0.5, 1, 0});
    EXPECT_EQ(Drawn(spy), (std::vector<DrawnText>{{"SCORE 10", 40, 52}, {"125", 8, 200}}));
}

TEST_F(PixelTextTest, TheGameObjectsDrawTheirTextsWhereTheyStand) {
    struct Case {
        int32_t object;
        std::vector<DrawnText> texts;  // for an instance at (100, 60)
    };
    const Case cases[] = {
        {obj::o_test, {{"XAaBbCcHALLO", 100, 60}, {"TEST123", 100, 92}, {"Saleeee", 100, 28}}},
        {obj::objProjectile, {{"0", 100, 36}, {"0", 100, 44}, {"0", 96, 52}, {"0", 104, 52}}},
    };
    for (const Case& c : cases) {
        ZMObjectBase* instance = Make(c.object, 100, 60);
        // Without motion the instance still stands at (100, 60) when it draws in the frame below.
        Set(instance, "speed", 0);
        Set(instance, "direction", 0);
        CallSpy spy({"draw_text"});
        Run(1);
        // Anything else drawing text in that frame is allowed: the expected texts only have to be
        // among the drawn ones, in any order.
        EXPECT_THAT(Drawn(spy), ::testing::IsSupersetOf(c.texts)) << c.object;
        CallBuiltin("instance_destroy", {Get(instance, "id")});
    }
}

}  // namespace
