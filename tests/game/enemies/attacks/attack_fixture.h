// Fixture of the enemy attack tests: the enemy tests' room and globals, the
// damage values at their defaults, the measured frame rate held still, and
// helpers to launch an attack with the motion a creator gives it.
#pragma once

#include <cmath>

#include "engine/core/debug_provider.h"
#include "tests/game/enemies/enemy_fixture.h"

class AttackTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        if (HasFatalFailure()) return;
        m_savedDebug = Debug_SetProvider(&m_fps);
        FixFps(60);
        SetGlobal("dmg_bullet", 2);
        SetGlobal("dmg_explosive", 8);
        SetGlobal("dmg_laser", 4);
        SetGlobal("player_parry", 0);
        SetGlobal("player_psicd", 0);
        SetGlobal("aimDir", 990);
        SetGlobal("details", 5);
        SetGlobal("player_cryo", 0);
        CValue skills = GlobalValue("skill");
        if (!skills.isArray()) skills = CValue();
        for (int32_t i = 0; i < 100; ++i) skills[i] = 0;
        SetGlobal("skill", skills);
    }
    void TearDown() override {
        if (m_savedDebug != nullptr) Debug_SetProvider(m_savedDebug);
        EnemyTest::TearDown();
    }

    // Frames one pass of a sprite's animation takes at `speed`: the engine
    // advances image_index by the sprite's own playback rate per frame.
    static int PassFrames(int32_t sprite, double speed) {
        ZMObjectBase* probe = Make(obj::obj_20, -400, -400, sprite);
        Set(probe, "image_speed", 1);
        const double frames = Get(probe, "image_number");
        Run(1);
        const double rate = Get(probe, "image_index");
        Kill(obj::obj_20);
        Run(1);
        return static_cast<int>(std::ceil(frames / (rate * speed) - 1e-6));
    }

    // fps_real reads `rate` from now on.
    static void FixFps(float rate) { FixedFps() = rate; }
    static float& FixedFps() {
        static float rate = 60;
        return rate;
    }
    static void Learn(int32_t skill) {
        CValue skills = GlobalValue("skill");
        skills[skill] = 1;
        SetGlobal("skill", skills);
    }

    // An attack at (x, y) as its Create event leaves it, with a 16 px block as
    // its sprite and mask, then the motion its creator gives it.
    static ZMObjectBase* Launch(int32_t object, double x, double y, double speed = 0, double direction = 0) {
        ZMObjectBase* attack = Make(object, x, y);
        Set(attack, "direction", direction);
        Set(attack, "speed", speed);
        return attack;
    }
    // A timed stop held for as long as the test wants (the controller keeps
    // global.stop set while a stop time runs), or the game running again.
    static void Frozen(bool frozen) {
        SetGlobal("stoptime", frozen ? 1000000 : 0);
        SetGlobal("stop", frozen ? 1 : 0);
    }

    // The scr_create_depth calls that made an object, as (x, y, depth).
    int Created(int32_t object) const {
        int n = 0;
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth")) n += a.at(3).real() == object ? 1 : 0;
        return n;
    }
    CallSpy::Args CreatedAt(int32_t object, int nth = 0) const {
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
            if (a.at(3).real() == object && nth-- == 0) return a;
        return {};
    }
    // The amounts of the scr_hpup calls since the spy began.
    std::vector<double> Hits() const {
        std::vector<double> amounts;
        for (const CallSpy::Args& a : m_spy->Calls("scr_hpup")) amounts.push_back(a.at(0).real());
        return amounts;
    }
    // The amounts of the hits that instances of `object` dealt.
    std::vector<double> HitsBy(int32_t object) const {
        std::vector<double> amounts;
        const std::vector<CallSpy::Args>& calls = m_spy->Calls("scr_hpup");
        const std::vector<int32_t>& by = m_spy->CallerObjects("scr_hpup");
        for (size_t i = 0; i < calls.size(); ++i)
            if (by[i] == object) amounts.push_back(calls[i].at(0).real());
        return amounts;
    }
    void SpyAttacks() {
        m_spy.reset();
        Spy({"scr_create_depth", "scr_hpup", "scr_sfx", "scr_psimod", "scrDot", "scr_light_destroy",
             "scr_light_create_ext", "scr_light_create"});
    }

    // fps_real reads FixedFps() (the profiler that measures it stands aside).
    struct FixedFpsReal : CNullDebugProvider {
        float FpsReal() override { return FixedFps(); }
    } m_fps;
    IDebugProvider* m_savedDebug = nullptr;
};
