// The interface drawing fixture and its listing of sprite draws as quads.
#include "tests/game/hud_fixture.h"

#include <map>
#include <string>

#include "engine/code/calling.h"
#include "engine/code/function_table.h"

namespace {

// A sprite's frame width or height through its builtin.
double SpriteSize(const char* builtin, int32_t sprite) {
    // Gives 0 when no builtin has this name, which would show up as quads of size 0.
    int32_t index = -1;
    CValue result;
    if (!Function_FindByName(builtin, &index)) return 0;
    RValue args[2] = {*CValue(sprite).raw(), {}};
    Code_CallBuiltinValues(nullptr, nullptr, result.raw(), 1, index, args);
    return result.real();
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Quad& q) {
    return out << "{sprite " << q.sprite << " frame " << q.frame << " at (" << q.x << ", " << q.y << ") " << q.w
               << " x " << q.h << " colour " << q.colour << " alpha " << q.alpha << " angle " << q.angle << "}";
}

void HudTest::SetUp() {
    UtilityTest::SetUp();
    // The base set-up may have failed, and then there is no room to search for the controller.
    // Derived fixtures repeat this check after calling this one.
    if (HasFatalFailure()) return;
    m_controller = FirstInstance(obj::o_control);
    ASSERT_NE(m_controller, nullptr);
}

std::vector<Quad> HudTest::QuadsOf(const CallSpy& spy, int32_t sprite) {
    std::vector<Quad> of;
    for (const Quad& q : Quads(spy))
        if (q.sprite == sprite) of.push_back(q);
    return of;
}

// The spy keeps its calls by builtin name and the overall order as a list of names, so the two are
// merged here. For the order draw_sprite, draw_sprite_ext, draw_sprite the quads come from
// draw_sprite call 0, draw_sprite_ext call 0 and draw_sprite call 1.
std::vector<Quad> HudQuads(const CallSpy& spy) {
    std::vector<Quad> quads;
    std::map<std::string, size_t> next;
    for (const std::string& name : spy.Order()) {
        if (name != "draw_sprite" && name != "draw_sprite_ext" && name != "draw_sprite_stretched" &&
            name != "draw_sprite_stretched_ext")
            continue;
        const std::vector<CallSpy::Args>& calls = spy.Calls(name);
        // A name seen for the first time starts at 0, because the map creates its counter with
        // that value.
        const size_t at = next[name]++;
        if (at >= calls.size()) continue;
        const CallSpy::Args& a = calls[at];
        // A missing or undefined argument takes the fallback, so a short call still gives a
        // complete quad.
        auto arg = [&a](size_t i, double fallback) { return i < a.size() && !a[i].isUndefined() ? a[i].real() : fallback; };
        Quad q;
        q.sprite = a.empty() ? -1 : a[0].toInt();
        q.frame = arg(1, 0);
        q.x = arg(2, 0);
        q.y = arg(3, 0);
        const double w = SpriteSize("sprite_get_width", q.sprite);
        const double h = SpriteSize("sprite_get_height", q.sprite);
        // A plain draw has no blend arguments and keeps the defaults of Quad: white, alpha 1,
        // angle 0.
        if (name == "draw_sprite") {
            q.w = w;
            q.h = h;
        } else if (name == "draw_sprite_ext") {
            // The factors are scales here: a 12-px frame at scale 2 gives 24. The stretched
            // builtins pass the size in pixels instead, and their colour and alpha sit one place
            // earlier because they have no angle.
            q.w = w * arg(4, 1);
            q.h = h * arg(5, 1);
            q.angle = arg(6, 0);
            q.colour = arg(7, 16777215);
            q.alpha = arg(8, 1);
        } else if (name == "draw_sprite_stretched") {
            q.w = arg(4, 0);
            q.h = arg(5, 0);
        } else if (name == "draw_sprite_stretched_ext") {
            q.w = arg(4, 0);
            q.h = arg(5, 0);
            q.colour = arg(6, 16777215);
            q.alpha = arg(7, 1);
        } else {
            continue;
        }
        quads.push_back(q);
    }
    return quads;
}
