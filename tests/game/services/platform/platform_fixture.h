// Fixture of the platform-service tests: the running game with the achievement
// table, the counters and the controller at hand, and a platform double that a
// test binds as a running store service (or as the shipped stub, recorded).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"
#include "tests/game/services/platform/platform_double.h"

class PlatformTest : public RunningGameTest {
protected:
    void TearDown() override {
        m_double.reset();  // the bound records live as long as the game
        RunningGameTest::TearDown();
    }
    // Binds the double as a running service (or the recorded stub) from now on.
    PlatformDouble& Bind(PlatformDouble::Mode mode = PlatformDouble::Mode::Service) {
        m_double.reset();
        m_double.emplace(mode);
        return *m_double;
    }
    // A running service with global.steam on.
    PlatformDouble& SteamOn() {
        PlatformDouble& d = Bind();
        SetGlobal("steam", 1);
        return d;
    }

    // An element of an array value, read without making anything.
    static CValue Item(const CValue& array, int32_t i) { return array[i]; }
    static CValue Item(const CValue& array, int32_t i, int32_t j) { return Item(Item(array, i), j); }
    static double Ach(int32_t n) { return Item(GlobalValue("achievements"), n).real(); }
    static void SetAch(int32_t n, double v) {
        CValue table = GlobalValue("achievements");
        table[n] = v;
        SetGlobal("achievements", table);
    }
    static void ClearAch() {
        for (int32_t n = 0; n <= 24; ++n) SetAch(n, 0);
    }
    static double G(const char* name) { return GlobalValue(name).real(); }
    static std::string S(const char* name) { return GlobalValue(name).text(); }
    static void SetAt(const char* name, int32_t i, const CValue& v) {
        CValue table = GlobalValue(name);
        table[i] = v;
        SetGlobal(name, table);
    }
    // An instance's id.
    static CValue Id(ZMObjectBase* instance) {
        const BuiltinName id("id");
        return Builtin(instance, id).get();
    }
    static ZMObjectBase* Controller() { return FirstInstance(obj::o_control); }
    // The release console's lines since the test began (or since ClearLog).
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::string text = m_release.Text().substr(m_logFrom), line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : Log())
            if (l == line) return true;
        return false;
    }
    void ClearLog() { m_logFrom = m_release.Text().size(); }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
    std::optional<PlatformDouble> m_double;
    size_t m_logFrom = 0;
};
