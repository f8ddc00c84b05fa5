// The skill table and its rules: the counts, learnable now (points, tiers and
// required skills), the reset by level, the active test, tiers and colours.
#include <gtest/gtest.h>

#include "engine/code/exception.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Fixture for the skill rules. The skill scripts run on m_slot, which receives prev_skill_req from
// the status script and supplies two of the colours. The learned flags are in the global skill,
// and their sums in skillstotal.
class SkillsTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        m_slot = Make(obj::o_empty, 0, 0);
        SetInstanceValue(m_slot, "prev_skill_req", 0);
        SetInstanceValue(m_slot, "r_aqua", 13421568);
        SetInstanceValue(m_slot, "r_yellow", 4381172);
        // One point is needed, because without points every status is 0.
        SetGlobal("player_skillpoints", 1);
        try {
            Call(m_control, "scr_skills_init");
        } catch (const ZMTSKException& e) {
            FAIL() << e.Message();
        }
    }
    // Adds to the skills already learned and then refreshes skillstotal. The tier rules depend on
    // those sums, so a flag written without the refresh would be judged by old counts.
    static void Learn(std::initializer_list<int> skills) {
        for (int n : skills) SetAt("skill", n, 1);
        CallScript("scr_skills_refresh");
    }
    double Status(const CValue& n) { return Call(m_slot, "scr_skill_get_status", {n}).real(); }
    // Belongs to the latest Status call, since every call overwrites it.
    double Missing() const { return Number(m_slot, "prev_skill_req"); }
    // Entry 0 is the sum over all skills, entries 1 to 4 the sums of the branches of 22 skills
    // each.
    static std::vector<double> Totals() {
        std::vector<double> out;
        for (int32_t k = 0; k < 5; ++k) out.push_back(El(GlobalValue("skillstotal"), k).real());
        return out;
    }
    ZMObjectBase* m_slot = nullptr;
};

TEST_F(SkillsTest, AFreshTableHasOnlyTheTierOneSkillsOpen) {
    const CValue skill = GlobalValue("skill");
    ASSERT_EQ(skill.length(), 89);
    for (int32_t i = 0; i <= 88; ++i) EXPECT_EQ(El(skill, i).real(), 0) << i;
    EXPECT_EQ(Totals(), (std::vector<double>{0, 0, 0, 0, 0}));
    for (int n = 1; n <= 88; ++n) {
        const bool open = n == 1 || n == 23 || n == 24 || n == 45 || n == 46 || n == 67 || n == 68;
        EXPECT_EQ(Status(n), open ? 1 : 0) << n;
    }
    // Asked again because the loop ended with skill 88 and left its result in prev_skill_req.
    EXPECT_EQ(Status(2), 0);
    EXPECT_EQ(Missing(), 1);
}

TEST_F(SkillsTest, RequiredSkillsAndTiers) {
    Learn({1, 2});
    EXPECT_EQ(Status(3), 1);
    EXPECT_EQ(Missing(), 0);
    // Skill 3 needs 2, while 4 stays open without it.
    SetAt("skill", 2, 0);
    CallScript("scr_skills_refresh");
    EXPECT_EQ(Status(3), 0);
    EXPECT_EQ(Missing(), 2);
    EXPECT_EQ(Status(4), 1);
    EXPECT_EQ(Missing(), 0);
    // Tier 5 of branch B needs eight learned there; 44 also needs 40.
    Learn({23, 24, 25, 26, 27, 28, 29});
    for (int n = 40; n <= 44; ++n) EXPECT_EQ(Status(n), 0) << n;
    Learn({30});
    EXPECT_EQ(Status(41), 1);
    EXPECT_EQ(Status(40), 0) << "needs 35";
    EXPECT_EQ(Missing(), 35);
    EXPECT_EQ(Status(44), 0);
    EXPECT_EQ(Missing(), 40);
    Learn({40});
    EXPECT_EQ(Status(44), 1);
}

TEST_F(SkillsTest, NoPointsOrNoSkillNumberOpensNothing) {
    SetGlobal("player_skillpoints", 0);
    for (int n = 1; n <= 88; ++n) {
        // A leftover value is planted, so the 0 afterwards shows that the script clears it even
        // when there are no points.
        SetInstanceValue(m_slot, "prev_skill_req", 7);
        EXPECT_EQ(Status(n), 0) << n;
        EXPECT_EQ(Missing(), 0) << n;
    }
    SetGlobal("player_skillpoints", 3);
    for (const CValue& n : {CValue(0), CValue(89), CValue(-1), CValue()}) EXPECT_EQ(Status(n), 0);
}

TEST_F(SkillsTest, ResetKeepsTheRootsAndReturnsTheLevelsPoints) {
    Learn({2, 3, 30, 50, 88});
    // At level 1 the reset changes nothing: the 9 points and skill 88 stay.
    SetGlobal("player_level", 1);
    SetGlobal("player_skillpoints", 9);
    CallScript("scr_skill_reset");
    EXPECT_EQ(G("player_skillpoints"), 9);
    EXPECT_EQ(El(GlobalValue("skill"), 88).real(), 1);
    SetGlobal("player_level", 5);
    SetAt("skill", 0, 0);
    CallScript("scr_skill_reset");
    const CValue skill = GlobalValue("skill");
    for (int32_t i = 1; i <= 88; ++i)
        EXPECT_EQ(El(skill, i).real(), (i == 1 || i == 23 || i == 45 || i == 67) ? 1 : 0) << i;
    // The points are set to level - 1 = 4 and not added to the 9. The four roots are learned
    // afterwards although none of them was before, and the sums are already up to date.
    EXPECT_EQ(G("player_skillpoints"), 4);
    EXPECT_EQ(Totals(), (std::vector<double>{4, 1, 1, 1, 1}));
}

TEST_F(SkillsTest, AnEntryOfTwoCountsButIsNotActive) {
    SetAt("skill", 1, 2);
    // Each entry counts by its sign, so 2 adds 1 and -1 takes 1 away, leaving 0 for the branch and
    // the whole.
    SetAt("skill", 5, -1);
    CallScript("scr_skills_refresh");
    EXPECT_EQ(Totals(), (std::vector<double>{0, 0, 0, 0, 0})) << "sign sums: 1 - 1";
    SetAt("skill", 5, 0);
    CallScript("scr_skills_refresh");
    EXPECT_EQ(Totals(), (std::vector<double>{1, 1, 0, 0, 0}));
    EXPECT_EQ(Status(2), 1) << "the required skill counts as learned";
    // Active means equal to 1 within the epsilon, which 2 is not, although it satisfies the
    // requirement of skill 2.
    EXPECT_EQ(CallScript("scr_skill_active", {1}).real(), 0);
    SetAt("skill", 1, 1.000001);
    EXPECT_EQ(CallScript("scr_skill_active", {1}).real(), 1) << "equal within the epsilon";
    EXPECT_EQ(CallScript("scr_skill_active", {2}).real(), 0);
}

TEST_F(SkillsTest, ASkillOutsideTheTableIsNotLearned) {
    EXPECT_EQ(CallScript("scr_skill_active", {89}).real(), 0);
    EXPECT_EQ(CallScript("scr_skill_active", {-1}).real(), 0);
    // Ten entries, 0 to 9, all learned. Skill 72 is a valid number but lies past the end and must
    // read as not learned; only a missing argument throws.
    CValue shortTable;
    for (int32_t i = 9; i >= 0; --i) shortTable[i] = 1;
    SetGlobal("skill", shortTable);
    EXPECT_EQ(CallScript("scr_skill_active", {9}).real(), 1);
    EXPECT_EQ(CallScript("scr_skill_active", {72}).real(), 0) << "a short table from a damaged save";
    EXPECT_THROW(CallScript("scr_skill_active", {}), ZMTSKException) << "I32 argument is undefined";
}

TEST_F(SkillsTest, TiersCostsAndColours) {
    struct Tier {
        CValue count;
        double tier;
    };
    // The steps are at 1, 2, 4 and 8, so 3 is still tier 2 and 7 still tier 3. A fraction such as
    // 2.5, a negative count and undefined all give 0.
    for (const Tier& t : {Tier{0, 0}, Tier{1, 1}, Tier{2, 2}, Tier{3, 2}, Tier{4, 3}, Tier{7, 3}, Tier{8, 4},
                          Tier{22, 4}, Tier{2.5, 0}, Tier{-1, 0}, Tier{CValue(), 0}})
        EXPECT_EQ(CallScript("scrSkillTier", {t.count}).real(), t.tier) << t.count.real();
    for (const CValue& n : {CValue(1), CValue(88), CValue()})
        EXPECT_EQ(CallScript("scr_inv_skilltier", {n}).real(), 1);
    struct Colour {
        CValue n;
        double colour;
    };
    // Both ends of each branch are tried. 13421568 and 4381172 are the r_aqua and r_yellow set on
    // m_slot. Numbers outside 1 to 88 take the colour of the nearest branch, as 0 and 100 show,
    // and undefined gives 16777215.
    for (const Colour& c : {Colour{0, 255}, Colour{22, 255}, Colour{23, 13421568}, Colour{44, 13421568},
                            Colour{45, 8388736}, Colour{66, 8388736}, Colour{67, 4381172}, Colour{100, 4381172},
                            Colour{CValue(), 16777215}})
        EXPECT_EQ(Call(m_slot, "scr_skill_get_color", {c.n}).real(), c.colour) << c.n.real();
}

}  // namespace
