// A blast hurts the player only when an enemy's attack left it: a chain bomb,
// an enemy grenade, the bot boss's arm or a torpedo bursting on a player
// standing in a room costs them the explosive damage, each blast once (the quiet blast
// explosion); the player's own grenade bursting at their feet, and a blast the
// stage leaves (an explosive block's), cost nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

enum class Source { ChainBomb, EnemyGrenade, BotArm, Torpedo, PlayerGrenade, StageBlast };

struct Burst {
    const char* what;
    Source source;
    bool hurts;
};

void PrintTo(const Burst& burst, std::ostream* out) { *out << burst.what; }

class EnemyBlastTest : public WalkTest, public testing::WithParamInterface<Burst> {
protected:
    static CValue Make(double x, double y, int32_t object) { return CallBuiltin("instance_create_depth", {x, y, -400, object}); }
    // Sets off the burst at the player's feet (x, y), or drops what bursts there.
    static void Start(Source source, double x, double y) {
        switch (source) {
            case Source::ChainBomb: Make(x, y - 24, obj::o_chainbomb); break;
            case Source::EnemyGrenade: Make(x, y - 24, obj::o_grenade); break;
            case Source::BotArm:
                Make(x, y - 40, obj::objBossBotArm);
                SetInstanceValue(FirstInstance(obj::objBossBotArm), "iiWait", 0);
                break;
            case Source::Torpedo: Make(x, y - 8, obj::objAttackTorpedo); break;
            case Source::PlayerGrenade: CallBuiltin("instance_destroy", {Make(x, y - 8, obj::o_bullet_grenade)}); break;
            case Source::StageBlast: Make(x, y - 8, obj::o_fx_explosion_dmg_quiet); break;
        }
    }
    // The hits the blasts dealt in `frames` frames, and the last one's amount.
    struct Hits {
        int count = 0;
        double amount = 0;
    };
    Hits BlastHits(int frames) {
        Hits hits;
        for (int frame = 0; frame < frames; ++frame) {
            Run(1);
            const std::vector<CallSpy::Args>& calls = Spy().Calls("scr_hpup");
            const std::vector<int32_t>& by = Spy().CallerObjects("scr_hpup");
            for (size_t i = 0; i < calls.size(); ++i) {
                if (by[i] != obj::o_fx_explosion_dmg_quiet || calls[i].empty() || calls[i][0].real() >= 0) continue;
                ++hits.count;
                hits.amount = calls[i][0].real();
            }
            Spy().Clear();
        }
        return hits;
    }
};

const Burst kBursts[] = {
    {"a chain bomb dropped on the player", Source::ChainBomb, true},
    {"an enemy grenade thrown at the player", Source::EnemyGrenade, true},
    {"an arm of the bot boss falling on the player", Source::BotArm, true},
    {"a torpedo running into the player", Source::Torpedo, true},
    {"the player's own grenade bursting at their feet", Source::PlayerGrenade, false},
    {"a blast the stage leaves beside the player", Source::StageBlast, false},
};

TEST_P(EnemyBlastTest, TheBlastHurtsThePlayerOnlyWhenAnEnemyLeftIt) {
    const Burst& burst = GetParam();
    const BuiltinName x("x"), y("y");
    ASSERT_TRUE(Arrive(rm::rm_stage_tower));
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    // On the ground floor, clear of the walkers and the drain.
    Builtin(player, x) = 360;
    Run(30);
    const double px = Builtin(player, x).get().real(), py = Builtin(player, y).get().real();
    Spy().Clear();
    Start(burst.source, px, py);
    if (burst.source == Source::PlayerGrenade) {
        ASSERT_GT(InstanceCount(obj::o_fx_explosion_dmg), 0) << "the grenade burst";
    }
    if (burst.source == Source::StageBlast) {
        ASSERT_GT(InstanceCount(obj::o_fx_explosion_dmg_quiet), 0);
    }
    const Hits hits = BlastHits(120);
    if (burst.hurts) {
        EXPECT_GE(hits.count, 1) << burst.what;
        EXPECT_EQ(hits.amount, -GlobalValue("dmg_explosive").real()) << burst.what;
    } else {
        EXPECT_EQ(hits.count, 0) << burst.what;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBurst, EnemyBlastTest, testing::ValuesIn(kBursts),
                         [](const testing::TestParamInfo<Burst>& info) { return std::to_string(info.index); });

}  // namespace
