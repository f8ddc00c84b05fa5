// The difference report of two rollback states: one line per differing field
// of the managed instances, variables named by their path (varMap.hp,
// varMap.s.varMap.x, varMap.a[3]).
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/code/method_builtins.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/memory/hash_map.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/net/rollback/rollback_state.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/sequence/anim_curve.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"

namespace {

// Rebuilds two saved states as detached instances and walks them side by side, printing what
// differs to the debug console. Compare pairs the instances by index, CompareInstance checks the
// built-in fields, and CompareVariables, CompareValue, CompareArray and CompareObject recurse
// through the variables while extending the path. The helpers take the instance position and name
// from m_pos and m_name, so CompareInstance must set these first. An object serves one Compare,
// because m_seen is not cleared.
class StateDiff {
public:
    void Compare(const std::vector<uint8_t>& base, const std::vector<uint8_t>& rollback) {
        Out("============= Diff =============\n");
        const size_t smaller = base.size() < rollback.size() ? base.size() : rollback.size();
        // When one state is a prefix of the other, this stops at the shorter size: 100 and 120
        // bytes with equal beginnings report position 100.
        size_t at = 0;
        while (at < smaller && base[at] == rollback[at]) ++at;
        Out("Diff at byte position %d\n", static_cast<int>(at));
        Rollback::ByteReader a(base.data(), base.size()), b(rollback.data(), rollback.size());
        const uint64_t frameA = a.U64(), frameB = b.U64();
        // The value after the frame number is read and dropped on both sides only to bring the
        // readers to byte 12, where the instances begin. A buffer that is too short fails its
        // reader here, and the reads give zeros.
        a.I32();
        b.I32();
        if (frameA != frameB) {
            Out("Diff in current frame: base: %llu rollback: %llu\n", static_cast<unsigned long long>(frameA),
                static_cast<unsigned long long>(frameB));
        }
        if (base.size() != rollback.size()) {
            Out("Diff in state len: base: %d rollback: %d\n", static_cast<int>(base.size()),
                static_cast<int>(rollback.size()));
        }
        std::vector<CInstance*> left, right;
        const bool okA = Rollback::ReadDetachedInstances(a, &left);
        if (!okA) Out("Couldn't deserialize orig instances\n");
        // The second state is read even if the first one failed, so that both failures are
        // reported.
        const bool okB = Rollback::ReadDetachedInstances(b, &right);
        if (!okB) Out("Couldn't deserialize rollback instances\n");
        if (okA && okB) {
            // Instances are paired by index alone, so with unequal counts the pairs would mean
            // nothing and no fields are compared.
            if (left.size() != right.size()) {
                Out("Diff in number of instances: %d != %d\n", static_cast<int>(left.size()),
                    static_cast<int>(right.size()));
            } else {
                for (size_t i = 0; i < left.size(); ++i) CompareInstance(static_cast<int>(i), left[i], right[i]);
            }
        }
        // The lists are handed back on every path, also after a failed read or a count mismatch.
        // The walk must be over by now, as it holds pointers into these instances.
        Rollback::DeleteDetached(left);
        Rollback::DeleteDetached(right);
        Out("=========== End Diff ===========\n");
    }

private:
    static void Out(const char* format, ...) __attribute__((format(printf, 1, 2))) {
        char text[2048];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        // The finished text is passed as an argument, not as the format, so a percent sign in a
        // game string is printed as it is. Lines longer than 2047 characters are cut.
        DebugConsole->Output("%s", text);
    }

    void Int(const char* path, int64_t a, int64_t b) {
        if (a != b) Out("Instance %d (%s) diff in %s: %d %d\n", m_pos, m_name, path, static_cast<int>(a), static_cast<int>(b));
    }
    void Unsigned(const char* path, uint32_t a, uint32_t b) {
        if (a != b) Out("Instance %d (%s) diff in %s: %u %u\n", m_pos, m_name, path, a, b);
    }
    void Float(const char* path, double a, double b) {
        // A NaN is reported even when both sides hold one. Zero and minus zero count as equal, so
        // the byte position can point at a difference that no line names.
        if (a != b || std::isnan(a) || std::isnan(b)) Out("Instance %d (%s) diff in %s: %f %f\n", m_pos, m_name, path, a, b);
    }

    // The name comes from the base side's object index. If the rollback side has another object,
    // the lines still carry the base name, and the i_objectindex line shows the mismatch.
    void CompareInstance(int pos, CInstance* a, CInstance* b) {
        m_pos = pos;
        const char* name = Object_GetName(a->m_objectIndex);
        m_name = name ? name : "<undefined>";
        Unsigned("m_Instflags", a->m_instanceFlags, b->m_instanceFlags);
        Int("i_objectindex", a->m_objectIndex, b->m_objectIndex);
        Int("i_spriteindex", a->m_spriteIndex, b->m_spriteIndex);
        Float("i_sequencePos", a->m_sequenceHead, b->m_sequenceHead);
        Float("i_lastSequencePos", a->m_sequenceHeadPrevious, b->m_sequenceHeadPrevious);
        Float("i_sequenceDir", a->m_sequenceHeadSpeed, b->m_sequenceHeadSpeed);
        Float("i_imageindex", a->m_imageIndex, b->m_imageIndex);
        Float("i_imagespeed", a->m_imageSpeed, b->m_imageSpeed);
        Float("i_imagescalex", a->m_imageXScale, b->m_imageXScale);
        Float("i_imagescaley", a->m_imageYScale, b->m_imageYScale);
        Float("i_imageangle", a->m_imageAngle, b->m_imageAngle);
        Float("i_imagealpha", a->m_imageAlpha, b->m_imageAlpha);
        Unsigned("i_imageblend", a->m_imageBlend, b->m_imageBlend);
        Int("i_maskindex", a->m_maskIndex, b->m_maskIndex);
        Float("i_depth", a->m_depth, b->m_depth);
        // The names and the two value arrays below are matched by index, so a field must be added
        // at the same place in all three. The loop runs over the length of names, and a shorter
        // value array would be read past its end.
        const char* names[] = {"i_x", "i_y", "i_xstart", "i_ystart", "i_xprevious", "i_yprevious", "i_direction",
                               "i_speed", "i_friction", "i_gravitydir", "i_gravity", "i_hspeed", "i_vspeed",
                               "i_bbox.left", "i_bbox.right", "i_bbox.top", "i_bbox.bottom"};
        const float fa[] = {a->m_x, a->m_y, a->m_xstart, a->m_ystart, a->m_xprevious, a->m_yprevious, a->m_direction,
                            a->m_speed, a->m_friction, a->m_gravityDirection, a->m_gravity, a->m_hspeed, a->m_vspeed,
                            a->m_bboxLeft, a->m_bboxRight, a->m_bboxTop, a->m_bboxBottom};
        const float fb[] = {b->m_x, b->m_y, b->m_xstart, b->m_ystart, b->m_xprevious, b->m_yprevious, b->m_direction,
                            b->m_speed, b->m_friction, b->m_gravityDirection, b->m_gravity, b->m_hspeed, b->m_vspeed,
                            b->m_bboxLeft, b->m_bboxRight, b->m_bboxTop, b->m_bboxBottom};
        for (size_t i = 0; i < std::size(names); ++i) Float(names[i], fa[i], fb[i]);
        // This bit is also part of m_Instflags above, so flags of 0x40 against 0 print two lines,
        // the second one as "persistent" with 1 and 0.
        Int("persistent", (a->m_instanceFlags >> 6) & 1, (b->m_instanceFlags >> 6) & 1);
        // The alarms share one path, so a line shows the two values but not which alarm they
        // belong to.
        for (int i = 0; i < INSTANCE_ALARM_COUNT; ++i) Int("timer[]", a->m_alarm[i], b->m_alarm[i]);
        const CPathAndTimeline* pa = a->m_pPathAndTimeline;
        const CPathAndTimeline* pb = b->m_pPathAndTimeline;
        // The path and timeline block is optional. Its fields are compared only if both sides have
        // one, a block on one side is reported as such, and none on either side is no difference.
        if (pa && pb) {
            Int("pPath->i_pathindex", pa->pathIndex, pb->pathIndex);
            Float("pPath->i_pathposition", pa->pathPosition, pb->pathPosition);
            Float("pPath->i_pathpositionprevious", pa->pathPositionPrevious, pb->pathPositionPrevious);
            Float("pPath->i_pathspeed", pa->pathSpeed, pb->pathSpeed);
            Float("pPath->i_pathscale", pa->pathScale, pb->pathScale);
            Float("pPath->i_pathorientation", pa->pathOrientation, pb->pathOrientation);
            Int("pPath->i_pathend", pa->pathEndAction, pb->pathEndAction);
            Float("pPath->i_pathxstart", pa->pathStartX, pb->pathStartX);
            Float("pPath->i_pathystart", pa->pathStartY, pb->pathStartY);
            Int("pPath->i_timelineindex", pa->timelineIndex, pb->timelineIndex);
            Float("pPath->i_timelineprevposition", pa->timelinePrevious, pb->timelinePrevious);
            Float("pPath->i_timelineposition", pa->timelinePosition, pb->timelinePosition);
            Float("pPath->i_timelinespeed", pa->timelineSpeed, pb->timelineSpeed);
        } else if (pa || pb) {
            Out("Diff in paths %d: orig path exists: %d rollback path exists: %d\n", pos, pa ? 1 : 0, pb ? 1 : 0);
        }
        Int("m_nMouseOver", a->m_mouseOver, b->m_mouseOver);
        Float("i_lastImageNumber", a->m_skeletonFrameCount, b->m_skeletonFrameCount);
        CompareVariables("varMap", a, b);
    }

    // Set variables in storage order.
    static std::vector<std::pair<int32_t, const RValue*>> Slots(const ZMObjectBase* o) {
        std::vector<std::pair<int32_t, const RValue*>> slots;
        // Variables can sit in an array indexed by their id or in a map keyed by it, and both are
        // searched. Unset entries are left out, so a larger capacity alone makes no difference.
        // The returned pointers refer to the object's own storage and last only as long as it
        // does.
        if (o->m_yyvars) {
            for (uint32_t id = 0; id < o->m_capacity; ++id)
                if (RValue_Kind(&o->m_yyvars[id]) != VALUE_UNSET) slots.emplace_back(id, &o->m_yyvars[id]);
        }
        if (o->m_yyvarsMap) {
            o->m_yyvarsMap->ForEach([&](const CVarMap::Element& e) {
                if (e.v && RValue_Kind(e.v) != VALUE_UNSET) slots.emplace_back(e.k, e.v);
            });
        }
        return slots;
    }

    void CompareVariables(const std::string& path, const ZMObjectBase* a, const ZMObjectBase* b) {
        if (!a || !b) return;
        // Both maps were filled by the same reader in ascending id order; the
        // walk pairs entries by that order.
        auto sa = Slots(a), sb = Slots(b);
        auto byId = [](const auto& x, const auto& y) { return x.first < y.first; };
        // Sorting makes the pairing independent of how the array and the map list their entries.
        std::sort(sa.begin(), sa.end(), byId);
        std::sort(sb.begin(), sb.end(), byId);
        const size_t n = sa.size() < sb.size() ? sa.size() : sb.size();
        // Entries are paired by position, not looked up by id. With ids 1, 2, 3 against 1, 3, the
        // second pair reports ids 2 and 3, so one missing variable shifts the pairs after it.
        for (size_t i = 0; i < n; ++i) {
            const char* name = Variable_GetName(nullptr, sa[i].first);
            const std::string child = path + "." + (name ? name : "?");
            if (sa[i].first == sb[i].first) {
                CompareValue(child, sa[i].second, sb[i].second);
            } else {
                Out("Instance %d (%s) diff in variable ids %s: %d %d\n", m_pos, m_name, child.c_str(), sa[i].first,
                    sb[i].first);
            }
        }
        if (sa.size() != sb.size() && !sa.empty()) {
            // The side with entries left shows the position of its first unpaired one and the
            // other side shows 0: three variables against two print 3 and 0.
            Out("Diff in number of hashmap elements [%d]: orig iter state: %u rollback iter state: %u\n", m_pos,
                static_cast<unsigned>(sa.size() > n ? n + 1 : 0), static_cast<unsigned>(sb.size() > n ? n + 1 : 0));
        }
    }

    void CompareValue(const std::string& path, const RValue* a, const RValue* b) {
        // A different kind does not end the comparison. The switch below follows the base kind,
        // and for reals, strings, arrays and objects a rollback value of another kind is replaced
        // by 0, an empty text or null. A real 5 against a string thus prints a kind line and then
        // 5.000000 and 0.000000.
        if (a->kind != b->kind) {
            Out("Instance %d (%s) diff in kind of rvalues of %s: %d %d\n", m_pos, m_name, path.c_str(),
                static_cast<int>(a->kind), static_cast<int>(b->kind));
        }
        // Both addresses are entered before either result is used, so the set stays in step for
        // the two states. This also ends cycles: if variable s of a struct holds the struct
        // itself, the walk comes back to the slot of s, finds it seen on both sides and returns.
        const bool seenA = !m_seen.insert(a).second;
        const bool seenB = !m_seen.insert(b).second;
        if (seenA && seenB) return;
        // Only one side has been here before, so the two states share data differently. If the
        // base holds one array in two variables and the rollback holds two equal copies, the first
        // element is seen on the second visit in the base only, which prints 1 and 0.
        if (seenA != seenB) {
            Out("Instance %d (%s) diff in graph structure: orig instance seen: %u rollback instance seens: %u\n",
                m_pos, m_name, seenA ? 1u : 0u, seenB ? 1u : 0u);
            return;
        }
        const uint32_t kind = RValue_Kind(a);
        const uint32_t kindB = RValue_Kind(b);
        switch (kind) {
            case VALUE_REAL:
                // Reals are compared after rounding to float, so smaller differences are not
                // reported: 16777216 and 16777217 count as equal.
                Float(path.c_str(), static_cast<float>(a->real), static_cast<float>(kindB == VALUE_REAL ? b->real : 0));
                break;
            case VALUE_STRING: {
                // A null string reads as empty text, so the two are equal here.
                const char* ta = a->str ? a->str->Text() : "";
                const char* tb = kindB == VALUE_STRING && b->str ? b->str->Text() : "";
                if (std::strcmp(ta, tb) != 0) Out("Instance %d (%s) diff in %s: %s %s\n", m_pos, m_name, path.c_str(), ta, tb);
                break;
            }
            case VALUE_ARRAY: CompareArray(path, a->arr, kindB == VALUE_ARRAY ? b->arr : nullptr); break;
            case VALUE_PTR:
            case VALUE_INT64:
            case VALUE_REF:
                if (a->v64 != b->v64) {
                    Out("Instance %d (%s) diff in %s: %lu %lu\n", m_pos, m_name, path.c_str(),
                        static_cast<unsigned long>(a->v64), static_cast<unsigned long>(b->v64));
                }
                break;
            case VALUE_UNDEFINED:
            // These kinds carry no value to compare, and a differing kind was reported above.
            case VALUE_NULL: break;
            case VALUE_OBJECT: CompareObject(path, a->obj, kindB == VALUE_OBJECT ? b->obj : nullptr); break;
            case VALUE_INT32: Int(path.c_str(), a->v32, b->v32); break;
            // A bool keeps its value in the real field, hence the conversion before the integer
            // comparison.
            case VALUE_BOOL: Int(path.c_str(), static_cast<int64_t>(a->real), static_cast<int64_t>(b->real)); break;
            default: ReportError("Type unknown\n"); break;
        }
    }

    void CompareArray(const std::string& path, const RefArray* a, const RefArray* b) {
        if (!a && !b) return;
        if (!a || !b) {
            Out("Instance %d (%s) diff in %s arrays: %d %d\n", m_pos, m_name, path.c_str(), a ? 1 : 0, b ? 1 : 0);
            return;
        }
        // Arrays of different length are reported with one line and their elements are skipped.
        if (a->m_length != b->m_length) {
            Out("Instance %d (%s) diff in %s array lengths: %d %d\n", m_pos, m_name, path.c_str(), a->m_length,
                b->m_length);
            return;
        }
        for (int32_t i = 0; i < a->m_length; ++i) {
            // The index is added to the path, so element 3 of variable a is varMap.a[3], and an
            // array inside it continues as varMap.a[3][0].
            CompareValue(path + "[" + std::to_string(i) + "]", &a->m_elements[i], &b->m_elements[i]);
        }
    }

    void CompareObject(const std::string& path, ZMObjectBase* a, ZMObjectBase* b) {
        if (!a && !b) return;
        if (!a || !b) {
            Out("Instance %d (%s) diff in %s ojbs: %d %d\n", m_pos, m_name, path.c_str(), a ? 1 : 0, b ? 1 : 0);
            return;
        }
        // This check must come before the casts below, which look only at the kind of the base
        // side and rely on the other being the same.
        if (a->m_kind != b->m_kind) {
            Out("Instance %d (%s) diff in %s kind: %u %u\n", m_pos, m_name, path.c_str(),
                static_cast<unsigned>(a->m_kind), static_cast<unsigned>(b->m_kind));
            return;
        }
        // An instance reached through a variable is not entered. Its fields would otherwise be
        // printed under the position and name of the instance that holds it.
        if (a->m_kind == OBJECT_KIND_INSTANCE) return;
        if (a->m_kind == OBJECT_KIND_ANIMCURVE_POINT) {
            const auto* pa = static_cast<const CCurvePoint*>(a);
            const auto* pb = static_cast<const CCurvePoint*>(b);
            // The six numbers of a curve point share one path, so a line does not tell which of
            // them differs.
            Float(path.c_str(), pa->posx, pb->posx);
            Float(path.c_str(), pa->value, pb->value);
            Float(path.c_str(), pa->inX, pb->inX);
            Float(path.c_str(), pa->inY, pb->inY);
            Float(path.c_str(), pa->outX, pb->outX);
            Float(path.c_str(), pa->outY, pb->outY);
        }
        // The suffix gives nested paths their form: variable x of the struct in s becomes
        // varMap.s.varMap.x.
        CompareVariables(path + ".varMap", a, b);
    }

    // Addresses of visited values from both states, kept across instances, so data shared by two
    // instances is walked only at the first one. This relies on both states staying alive for the
    // whole walk, as a reused address would look visited.
    std::unordered_set<const void*> m_seen;
    int m_pos = 0;
    // Borrowed from the object's name or a literal, not owned.
    const char* m_name = "";
};

}  // namespace

void Rollback_CompareStates(const std::vector<uint8_t>& base, const std::vector<uint8_t>& rollback) {
    // A new object for each call starts with an empty m_seen, so addresses from an earlier report
    // cannot hide values in this one.
    StateDiff diff;
    diff.Compare(base, rollback);
}
