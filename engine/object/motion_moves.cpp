// The moves that test placements: contact and outside moves, bounces,
// random placement and move_and_collide. A place is free for the "all"
// variants when no instance at all is met there (place_empty against all),
// and for the "solid" variants when no solid instance is (place_free).
#include <cmath>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/array_builtins.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/code/sprite_facts_provider.h"
#include "engine/core/error.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/motion.h"
#include "engine/object/motion_internal.h"
#include "engine/value/value.h"

namespace {

// Moves an instance by trial, asking the collision queries about candidate places before or after
// each step. Contact, outside and random moves and the bounces go through IsFree, which picks the
// solid or the all test; move_and_collide needs to know whom it met and uses Query_InstancePlace.
// Bounces change the velocity, and the position only to step back out of an overlap. The builtins
// at the end read arguments and check self, then call the workers, which rely on getting a real
// instance.
constexpr float kPi = 3.1415927f;
// Special target values: -3 stands for all instances, -4 for none, which makes move_and_collide do
// nothing.
constexpr int32_t kTargetAll = -3;
constexpr int32_t kTargetNoone = -4;
constexpr const char* kNotInstance = "current self is not an instance";

bool IsFree(CInstance* instance, float x, float y, bool solidOnly) {
    return solidOnly ? Query_PlaceFree(instance, x, y) : Query_PlaceEmpty(instance, x, y, kTargetAll);
}

// Steps allowed by a maximum distance: 1000 for none, else the distance
// rounded to the nearest integer.
int32_t StepCount(float maxDistance) {
    // Written as a negated comparison so that NaN also gets the 1000 steps.
    if (!(maxDistance > 0.0f)) return 1000;
    const float n = std::nearbyint(maxDistance);
    // 2147483520 is the largest float below 2^31; converting anything larger to int32_t would be
    // undefined, so the count saturates. A distance of 0.4 rounds to 0 steps, and the instance
    // stays put.
    return n >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(n);
}

bool SpriteExists(int32_t sprite) {
    InstanceSpriteInfo info;
    // The sign test comes first, so the provider is not asked about negative indices such as -1;
    // the info it fills in is discarded.
    return sprite >= 0 && SpriteFacts_Provider().SpriteInfo(sprite, &info);
}

// The bounce against free directions either side of the travel direction.
void BounceAdvanced(CInstance* instance, float px, float py, bool blocked, bool solidOnly) {
    // Probing works on a 10 degree grid around the travel direction: 44 becomes 40.
    const float f = std::nearbyint(instance->m_direction / 10.0f) * 10.0f;
    const float speed = instance->m_speed;
    auto probe = [&](float angle) {
        const float a = angle * kPi / 180.0f;
        return IsFree(instance, px + std::cos(a) * speed, py - std::sin(a) * speed, solidOnly);
    };
    // Starting values for the case where no probe is free; with both in place the final sum is f +
    // 180, a straight reversal.
    float a1 = f - 350.0f;
    for (int k = 1; k <= 35; ++k) {
        const float a = f - 10.0f * static_cast<float>(k);
        if (probe(a)) {
            a1 = a;
            break;
        }
        // Any failed probe counts as having hit something, which forces a new direction even if
        // the instance started in a free place.
        blocked = true;
    }
    float a2 = f + 350.0f;
    bool foundCounter = false;
    for (int k = 1; k <= 35; ++k) {
        const float a = f + 10.0f * static_cast<float>(k);
        if (probe(a)) {
            a2 = a;
            foundCounter = true;
            break;
        }
        blocked = true;
    }
    // Nothing overlapped at the start and the first probe on each side was free, so the direction
    // is kept.
    if (foundCounter && !blocked) return;
    // Mirrors the travel direction about the surface lying between the two free angles. Heading
    // 300 towards a floor, with 180 and 360 as the first free angles, gives 180 + 360 + 180 - 300
    // = 420, which is 60 degrees.
    Instance_SetDirection(instance, a1 + a2 + 180.0f - f);
}

// Tests the horizontal step, the vertical step and both together, and reverses the components that
// are blocked.
void BounceSimple(CInstance* instance, float px, float py, bool solidOnly) {
    const float hs = instance->m_hspeed, vs = instance->m_vspeed;
    // All three tests are made before any speed changes, so they describe the same intended step.
    const bool freeX = IsFree(instance, px + hs, py, solidOnly);
    const bool freeY = IsFree(instance, px, py + vs, solidOnly);
    const bool freeXY = IsFree(instance, px + hs, py + vs, solidOnly);
    if (!freeX) {
        Instance_SetHSpeed(instance, -instance->m_hspeed);
        if (!freeY) Instance_SetVSpeed(instance, -instance->m_vspeed);
    } else if (freeY) {
        // Each axis is free alone but the diagonal is not, as when meeting an outer corner head
        // on, so both components reverse.
        if (!freeXY) {
            Instance_SetHSpeed(instance, -instance->m_hspeed);
            Instance_SetVSpeed(instance, -instance->m_vspeed);
        }
    } else {
        Instance_SetVSpeed(instance, -instance->m_vspeed);
    }
}

// --- move_and_collide ------------------------------------------------------------

struct CollideArgs {
    float dx = 0, dy = 0;
    int32_t target = kTargetNoone;
    int32_t steps = 4;
    float xslide = 0, yslide = 0;
    float xlimit = -1, ylimit = -1;
};

// An optional argument passed as undefined counts as left out and keeps its default.
bool Given(int argc, RValue* args, int position) {
    return position < argc && RValue_Kind(&args[position]) != VALUE_UNDEFINED;
}

CollideArgs ReadCollideArgs(ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args) {
    CollideArgs a;
    if (argc > 0) a.dx = Arg_GetFloat(args, 0);
    if (argc > 1) a.dy = Arg_GetFloat(args, 1);
    if (argc > 2) a.target = Arg_GetInt32(args, 2);
    if (argc >= 4 && Given(argc, args, 3)) a.steps = Arg_GetInt32(args, 3);
    // The slide components are read only when both positions are present, and the limits below
    // follow the same rule.
    if (argc >= 6) {
        if (Given(argc, args, 4)) a.xslide = Arg_GetFloat(args, 4);
        if (Given(argc, args, 5)) a.yslide = Arg_GetFloat(args, 5);
    }
    if (argc >= 8) {
        if (Given(argc, args, 6)) a.xlimit = Arg_GetFloat(args, 6);
        if (Given(argc, args, 7)) a.ylimit = Arg_GetFloat(args, 7);
    }
    // Replaces the self (-1) and other (-2) targets with actual instance ids. The cast relies on
    // the caller having checked that self is an instance; other is checked here, and -2 is kept
    // when it is not one.
    if (a.target == -1) {
        a.target = static_cast<CInstance*>(self)->m_id;
    } else if (a.target == -2 && other && other->m_kind == OBJECT_KIND_INSTANCE) {
        a.target = static_cast<CInstance*>(other)->m_id;
    }
    return a;
}

// The instances met, each once, in the order first met.
struct MetList {
    std::vector<int32_t> ids;
    // Null is ignored, and a linear search keeps ids unique without disturbing their order.
    void Add(const CInstance* instance) {
        if (!instance) return;
        for (int32_t id : ids) {
            if (id == instance->m_id) return;
        }
        ids.push_back(instance->m_id);
    }
};

void WriteMetArray(RValue* result, const MetList& met) {
    // The result's previous value must be released before its fields are overwritten with the
    // array.
    RValue_FreeIfNeeded(result);
    RefArray* array = Array_Create();
    result->arr = array;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    Array_Resize(array, static_cast<int32_t>(met.ids.size()));
    // Also bounded by the array's own length, so a resize that yields fewer elements cannot cause
    // writes past its end.
    for (size_t i = 0; i < met.ids.size() && i < static_cast<size_t>(array->m_length); ++i) {
        BuiltinVariable_SetRef(&array->m_elements[i], kRefTypeInstance, met.ids[i]);
    }
}

void MoveAndCollide(CInstance* self, const CollideArgs& a, MetList& met) {
    if (a.target == kTargetNoone) return;
    auto placeHit = [&](float x, float y) { return Query_InstancePlace(self, x, y, a.target, nullptr); };
    // An instance that already touches the target does not move, and that contact is not added to
    // the list.
    if (placeHit(self->m_x, self->m_y)) return;
    const double eps = Value_State().epsilon;
    if (std::fabs(a.dx) < eps && std::fabs(a.dy) < eps) return;
    // Also protects the division by the step count below.
    if (a.steps <= 0) return;
    // The limits are measured from the starting position, so they bound the displacement of the
    // whole call. A negative limit means none, and 0 pins the axis.
    const float x0 = self->m_x, y0 = self->m_y;
    auto clampX = [&](float x) { return a.xlimit >= 0.0f ? std::fmin(std::fmax(x, x0 - a.xlimit), x0 + a.xlimit) : x; };
    auto clampY = [&](float y) { return a.ylimit >= 0.0f ? std::fmin(std::fmax(y, y0 - a.ylimit), y0 + a.ylimit) : y; };
    bool slide = a.xslide != 0.0f || a.yslide != 0.0f;
    float sx = 0, sy = 0;
    if (slide) {
        const float sl = std::sqrt(a.xslide * a.xslide + a.yslide * a.yslide);
        // The slide vector is scaled to length 1 so only its direction matters; one whose length
        // overflows or is NaN is dropped, and the default sideways search is used.
        slide = sl > 0.0f && std::isfinite(sl);
        if (slide) {
            sx = a.xslide / sl;
            sy = a.yslide / sl;
        }
    }
    const float length = std::sqrt(a.dx * a.dx + a.dy * a.dy);
    if (!(length > 0.0f) || !std::isfinite(length)) return;
    const float ux = a.dx / length, uy = a.dy / length;
    // A move of (8, 0) in 4 steps has the unit direction (1, 0) and a step length of 2.
    const float e0 = length / static_cast<float>(a.steps);
    float remaining = length;
    constexpr float q = 0.70710677f;
    // Tries a candidate: moves there when nothing is met, else notes what was met.
    auto tryAt = [&](float x, float y) {
        x = clampX(x);
        y = clampY(y);
        CInstance* hit = placeHit(x, y);
        if (!hit) {
            Instance_SetPosition(self, x, y);
            return true;
        }
        met.Add(hit);
        return false;
    };
    for (int32_t j = 0; j < a.steps; ++j) {
        float e = e0;
        // Shortens the last step to what is left, and ends the move once sideways steps have used
        // up the distance.
        if (e0 > remaining) {
            if (remaining <= 0.0f) return;
            e = remaining;
        }
        if (tryAt(self->m_x + e * ux, self->m_y + e * uy)) {
            remaining -= e;
            continue;
        }
        bool moved = false;
        // The direct step was blocked, so steeper and steeper detours are tried; fewer are allowed
        // as steps are used up.
        for (int32_t k = 1; k <= a.steps - j && !moved; ++k) {
            const float fk = static_cast<float>(k);
            const float x = self->m_x, y = self->m_y;
            if (slide) {
                moved = tryAt(x + (ux + fk * sx) * q * e, y + (uy + fk * sy) * q * e);
            } else {
                // Tries one side, then the other, at right angles to the motion. With direction
                // (1, 0), step 2 and k = 1 the candidates are about (1.41, -1.41) and (1.41,
                // 1.41), both 2 long; at k = 2 the sideways part doubles to 2.83.
                moved = tryAt(x + (ux + fk * uy) * q * e, y + (uy - fk * ux) * q * e) ||
                        tryAt(x + (ux - fk * uy) * q * e, y + (uy + fk * ux) * q * e);
            }
            // A detour costs k steps' worth of distance, so with step 2 a success at k = 2 uses up
            // 4.
            if (moved) remaining -= fk * e;
        }
        if (!moved) return;
    }
}

}  // namespace

void Motion_Contact(CInstance* instance, float direction, float maxDistance, bool solidOnly) {
    const float d = direction * kPi / 180.0f;
    const float cx = std::cos(d), cy = -std::sin(d);
    // An instance that already overlaps something stays where it is.
    if (!IsFree(instance, instance->m_x, instance->m_y, solidOnly)) return;
    const int32_t steps = StepCount(maxDistance);
    for (int32_t i = 0; i < steps; ++i) {
        const float x = instance->m_x + cx, y = instance->m_y + cy;
        // The next place is tested before moving there, so the instance stops at the last free
        // one, up to one unit short of touching.
        if (!IsFree(instance, x, y, solidOnly)) break;
        Instance_SetPosition(instance, x, y);
    }
}

void Motion_Outside(CInstance* instance, float direction, float maxDistance, bool solidOnly) {
    const float d = direction * kPi / 180.0f;
    const float cx = std::cos(d), cy = -std::sin(d);
    if (IsFree(instance, instance->m_x, instance->m_y, solidOnly)) return;
    const int32_t steps = StepCount(maxDistance);
    for (int32_t i = 0; i < steps; ++i) {
        // Moves first and tests afterwards, the reverse of the contact move. If no free place
        // turns up, the instance remains where the last step left it.
        Instance_SetPosition(instance, instance->m_x + cx, instance->m_y + cy);
        if (IsFree(instance, instance->m_x, instance->m_y, solidOnly)) break;
    }
}

void Motion_Bounce(CInstance* instance, bool advanced, bool solidOnly) {
    bool blocked = false;
    if (!IsFree(instance, instance->m_x, instance->m_y, solidOnly)) {
        // Goes back to the previous position so the bounce is worked out from there; px and py
        // must therefore be read after this.
        Instance_SetPosition(instance, instance->m_xprevious, instance->m_yprevious);
        blocked = true;
    }
    const float px = instance->m_x, py = instance->m_y;
    if (advanced) {
        BounceAdvanced(instance, px, py, blocked, solidOnly);
    } else {
        BounceSimple(instance, px, py, solidOnly);
    }
}

void Motion_Random(CInstance* instance, int32_t hsnap, int32_t vsnap) {
    const LegacyRoomFields* room = InstanceLists_CurrentRoom().fields;
    if (!room) return;
    const float w = static_cast<float>(room->width), h = static_cast<float>(room->height);
    float xlo = 0, xhi = w, ylo = 0, yhi = h;
    if (SpriteExists(instance->m_spriteIndex) || SpriteExists(instance->m_maskIndex)) {
        // The box edges must be current, because the offsets below are taken from them.
        Instance_RefreshBoundingBox(instance, true);
        const float x = instance->m_x, y = instance->m_y;
        // Limits the origin so that the box fits the room. With x = 100, a box from 90 to 120 and
        // a room 640 wide, the range is 10 to 620.
        xlo = std::nearbyint(x - instance->m_bboxLeft);
        xhi = std::nearbyint(w + x - instance->m_bboxRight);
        ylo = std::nearbyint(y - instance->m_bboxTop);
        yhi = std::nearbyint(h + y - instance->m_bboxBottom);
    }
    // A range that is empty (or reversed) keeps its low end; a range beyond
    // what a draw can cover is narrowed to it.
    auto draw = [](float lo, float hi) {
        const double span = static_cast<double>(hi) - static_cast<double>(lo);
        if (!(span >= 1.0)) return static_cast<double>(lo);
        const int32_t n = span >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(span);
        return static_cast<double>(lo) + ArrayBuiltins_RandomBelow(n);
    };
    // Rounds down to a multiple of the snap: 37 with snap 16 gives 32. Zero or less means no
    // snapping.
    auto snap = [](double v, int32_t s) { return s > 0 ? std::floor(v / s) * s : v; };
    // Gives up after 100 occupied places and leaves the instance where it was. The test is against
    // solid instances only.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const float px = static_cast<float>(snap(draw(xlo, xhi), hsnap));
        const float py = static_cast<float>(snap(draw(ylo, yhi), vsnap));
        if (Query_PlaceFree(instance, px, py)) {
            Instance_SetPosition(instance, px, py);
            return;
        }
    }
}

// --- builtins ---------------------------------------------------------------------

BUILTIN(F_MoveRandom) {
    const int32_t hsnap = Arg_GetInt32(args, 0), vsnap = Arg_GetInt32(args, 1);
    if (CInstance* instance = Motion_SelfInstance(self)) Motion_Random(instance, hsnap, vsnap);
}

// Shared body of the four contact and outside builtins; the template flags choose the worker and
// the kind of test.
template <bool Contact, bool SolidOnly>
void MoveSteps(ZMObjectBase* self, RValue* args) {
    const float direction = Arg_GetFloat(args, 0), distance = Arg_GetFloat(args, 1);
    CInstance* instance = Motion_RequireInstance(self, kNotInstance);
    if (!instance) return;
    if (Contact) {
        Motion_Contact(instance, direction, distance, SolidOnly);
    } else {
        Motion_Outside(instance, direction, distance, SolidOnly);
    }
}

BUILTIN(F_MoveContactSolid) {
    MoveSteps<true, true>(self, args);
}
BUILTIN(F_MoveContactAll) {
    MoveSteps<true, false>(self, args);
}
BUILTIN(F_MoveOutsideSolid) {
    MoveSteps<false, true>(self, args);
}
BUILTIN(F_MoveOutsideAll) {
    MoveSteps<false, false>(self, args);
}

BUILTIN(F_MoveBounceSolid) {
    const bool advanced = Arg_GetBool(args, 0);
    if (CInstance* instance = Motion_RequireInstance(self, kNotInstance)) Motion_Bounce(instance, advanced, true);
}
BUILTIN(F_MoveBounceAll) {
    const bool advanced = Arg_GetBool(args, 0);
    if (CInstance* instance = Motion_RequireInstance(self, kNotInstance)) Motion_Bounce(instance, advanced, false);
}

BUILTIN(F_MoveAndCollide) {
    CInstance* instance =
        Motion_RequireInstance(self, "Error:: move_and_collide::current self is not an instance");
    if (!instance) return;
    // Must follow the check on self, since reading a target of -1 casts self to an instance.
    const CollideArgs a = ReadCollideArgs(self, other, argc, args);
    MetList met;
    MoveAndCollide(instance, a, met);
    // Written even when nothing was met, so the caller gets an empty array.
    WriteMetArray(result, met);
}
