// Sequence events: the message and moment keyframes a head movement passes,
// collected during the update and delivered after it (broadcast messages as
// a ds_map in event_data, moments as calls of the moment key's method).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/method.h"
#include "engine/code/ds_provider.h"
#include "engine/object/frame_passes.h"
#include "engine/room/room.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_services.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

using PendingMessage = SequenceState::PendingMessage;
using PendingMoment = SequenceState::PendingMoment;

// Kept from frame to frame; emptying keeps the storage.
std::vector<PendingMessage>& SequenceMessages() { return Sequence_State().sequenceMessages; }
std::vector<PendingMoment>& Moments() { return Sequence_State().moments; }
std::vector<PendingMessage>& SpriteMessages() { return Sequence_State().spriteMessages; }
// Id of the ds_map behind event_data. PostMessages sets it before the handlers run and puts it
// back to -1 after each text.
int32_t& EventData() { return Sequence_State().eventData; }

// A null entry counts as frame 0, so the binary search can read any slot below the list's size
// without a test of its own.
float Frame(const CKeyFrameStore* store, size_t i) {
    const Keyframe* k = store->keyframes[i];
    return k != nullptr ? k->frame : 0.0f;
}

// The last index whose frame is <= x (or < x when `strict`), 0 when none.
size_t LastAtOrBelow(const CKeyFrameStore* store, float x, bool strict) {
    const size_t n = store->keyframes.size();
    size_t lo = 0, hi = n, mid = n / 2;
    // The answer stays within [lo, hi), and the loop ends once that span holds one index. Index 0
    // is returned without having been compared, so a caller must still check that its frame really
    // lies below x.
    while (mid != lo) {
        const float f = Frame(store, mid);
        if (strict ? f < x : f <= x) {
            lo = mid;
        } else {
            hi = mid;
        }
        mid = (lo + hi) / 2;
    }
    return mid;
}

// A pending list index walk: first to last, either way.
template <class F>
void Walk(int32_t first, int32_t last, F&& visit) {
    // A range that was not found keeps the -1 that KeyframeStore_FindCrossed put there, and is
    // skipped here.
    if (first < 0 || last < 0) return;
    // For backward movement first is the larger index, so the keys are visited in the order the
    // head met them.
    const int32_t step = last >= first ? 1 : -1;
    for (int32_t i = first;; i += step) {
        visit(i);
        // Tested after the visit, so that a range of one key (first == last) is visited once.
        if (i == last) break;
    }
}

// Rate and direction of an instance's last movement; false when nothing to do.
bool Crossed(const CSequenceInstance* instance, const CSequence* sequence, const CKeyFrameStore* store,
             double gameFps, int32_t first[2], int32_t last[2]) {
    if (instance == nullptr || sequence == nullptr || store == nullptr || store->keyframes.empty()) return false;
    double rate = sequence->playbackSpeed;
    // Speed type 0 is given per second and becomes a step per game frame: a speed of 30 at 60 fps
    // gives a rate of 0.5. Other types are taken as already per frame.
    if (sequence->playbackSpeedType == 0) rate /= gameFps;
    // A scale of 0 leaves the rate as it is instead of making it 0.
    if (instance->speedScale != 0.0f) rate *= instance->speedScale;
    float direction = instance->headDirection;
    // A negative rate moves the head against headDirection, so the sign is folded into the
    // direction and the search sees the real way of travel.
    if (rate < 0) direction = -direction;
    // The inverse of the step size; a rate of 0.5 gives 2. The ping-pong case inverts it again to
    // get the step, and 0 stands for no movement.
    const float measure = rate != 0.0 ? static_cast<float>(1.0 / std::fabs(rate)) : 0.0f;
    return KeyframeStore_FindCrossed(store, sequence->loopMode, measure, sequence->length,
                                     instance->previousHeadPosition, instance->headPosition, direction, first, last,
                                     true, instance->wrapped);
}

// Delivers one message list (entries added meanwhile included).
void PostMessages(std::vector<PendingMessage>& list, const char* eventType) {
    IDataStructureProvider& ds = DS_Provider();
    // The size is read again on each turn because a handler can append to the list. For the same
    // reason the entry is copied: growth may move the storage and leave a reference dangling.
    for (size_t i = 0; i < list.size(); ++i) {
        const PendingMessage entry = list[i];
        if (entry.keyframe == nullptr) continue;
        // Just the keyframe's first key is looked at, and a key of another type is dropped without
        // a report.
        const auto* key = static_cast<const CMessageEventKey*>(entry.keyframe->First());
        if (key == nullptr || key->keyType != SEQKEY_MESSAGE) continue;
        // A handler may replace the key's texts: deliver the texts as they were.
        const std::vector<std::optional<std::string>> texts = key->messages;
        for (const auto& text : texts) {
            SequenceMapEntry pairs[3] = {{"event_type", 0}, {"element_id", static_cast<double>(entry.elementId)},
                                         {"message", 0}};
            pairs[0].isText = true;
            pairs[0].text = eventType;
            pairs[2].isText = true;
            pairs[2].text = text ? *text : std::string();
            // The map must exist before the handlers run, since they reach it through
            // Sequence_EventDataMap. Each text gets a map of its own, destroyed before the next
            // one is built, so a handler cannot keep the id for later.
            EventData() = ds.MapFromEntries(pairs, 3);
            SequenceManager_PerformEventOnAll(Room_Current(), 7, 76);
            HandleBroadcastMessage();
            if (EventData() >= 0) ds.MapDestroy(EventData());
            EventData() = -1;
        }
    }
}

}  // namespace

int32_t Sequence_EventDataMap() { return EventData(); }

bool KeyframeStore_FindInRange(const CKeyFrameStore* store, float a, float b, float direction, bool inclusive,
                               float end, int32_t* first, int32_t* last) {
    const size_t n = store != nullptr ? store->keyframes.size() : 0;
    if (n == 0) return false;
    // The tests below work on ordered bounds; a and b keep the way of travel for the swap at the
    // end.
    const float lo = std::min(a, b), hi = std::max(a, b);
    bool loInclusive, hiInclusive;
    // Each movement covers a half-open span, [lo, hi) forwards and (lo, hi] backwards, so that a
    // key on the border of two movements is found once: after 0 to 5 and 5 to 10, a key at 5
    // belongs to the second. The outer end is added when inclusive is set, because no later
    // movement would start there: hi == end forwards, lo == 0 backwards.
    if (direction > 0) {
        loInclusive = true;
        hiInclusive = inclusive && hi == end;
    } else {
        hiInclusive = true;
        loInclusive = inclusive && lo == 0.0f;
    }
    const float firstFrame = Frame(store, 0);
    if (firstFrame > hi || (!hiInclusive && firstFrame == hi)) return false;
    const Keyframe* lastKey = store->keyframes[n - 1];
    // Past the end of the last key nothing is left to find, unless that key stretches and so has
    // no fixed end.
    if (lastKey != nullptr && !lastKey->stretch) {
        const float lastEnd = lastKey->frame + lastKey->length;
        if (lo > lastEnd || (!loInclusive && lo == lastEnd)) return false;
    }
    // The search starts at the key at or before lo and moves on if that key's span ended earlier.
    // A key whose span still covers lo counts: with frame 10 and length 5, a movement from 12 to
    // 13 returns it.
    size_t f = LastAtOrBelow(store, lo, false);
    if (const Keyframe* k = store->keyframes[f]) {
        const float kEnd = k->frame + k->length;
        if (lo > kEnd || (!loInclusive && lo == kEnd)) ++f;
    }
    // The last index below hi (at or below when inclusive); none when every
    // frame lies above.
    size_t l = LastAtOrBelow(store, hi, !hiInclusive);
    // LastAtOrBelow also gives 0 when no frame qualifies, so the frame found is compared once
    // more.
    const float lf = Frame(store, l);
    if (hiInclusive ? lf > hi : lf >= hi) return false;
    // Both bounds lie in the gap between two keys: with zero-length keys at 10 and 20, moving from
    // 12 to 15 gives f = 1 and l = 0.
    if (l < f) return false;
    *first = static_cast<int32_t>(f);
    *last = static_cast<int32_t>(l);
    if (a > b) std::swap(*first, *last);
    return true;
}

// Splits one movement into at most two straight stretches, slot 0 before a wrap or turn and slot 1
// after it. The collectors walk slot 0 first, which keeps the keys in playing order.
bool KeyframeStore_FindCrossed(const CKeyFrameStore* store, int32_t mode, float measure, float length, float a,
                               float b, float d, int32_t first[2], int32_t last[2], bool inclusive, bool wrapped) {
    first[0] = first[1] = last[0] = last[1] = -1;
    auto range = [&](int which, float from, float to, float direction, bool incl, float end) {
        return KeyframeStore_FindInRange(store, from, to, direction, incl, end, &first[which], &last[which]);
    };
    bool found = false;
    switch (mode) {
        case SEQUENCE_PLAY_ONCE: found = range(0, a, b, d, inclusive, length); break;
        case SEQUENCE_LOOP:
            if (d > 0) {
                if (wrapped || a > b) {
                    // With length 60, a move from 55 to 3 searches 55 to 60 and then 0 to 3. When
                    // a is already the length, the movement that ended there included that end,
                    // and searching it again would find its key twice.
                    if (!(inclusive && a == length)) found |= range(0, a, length, d, inclusive, length);
                    found |= range(1, 0, b, d, inclusive, length);
                } else {
                    found = range(0, a, b, d, inclusive, length);
                }
            } else {
                if (wrapped || a < b) {
                    // The mirror of the forward wrap: down to 0, then from the length to b. A
                    // start at 0 skips the first stretch, as that end was already included.
                    if (!(inclusive && a == 0)) found |= range(0, a, 0, d, inclusive, length);
                    found |= range(1, length, b, d, inclusive, length);
                } else {
                    found = range(0, a, b, d, inclusive, length);
                }
            }
            break;
        case SEQUENCE_PINGPONG: {
            // Slightly less than one full step. A head that travelled less than this must have
            // spent part of the step turning round; the 0.99 leaves room for rounding.
            const float s = 0.99f * (measure > 0 ? 1.0f / measure : 0.0f);
            if (d <= 0) {
                if (wrapped || a < b || a - b < s) {
                    // The head now runs backwards but turned at the length during this step. The
                    // stretch up to the turn runs the other way, hence -d, and leaves its end out,
                    // so a key exactly on the turn is found by the second stretch alone. Moving
                    // from 59 to 60 and back to 59 gives [59, 60) and then (59, 60].
                    if (!(inclusive && a >= length)) found |= range(0, a, length, -d, false, -1);
                    found |= range(1, length, b, d, inclusive, length);
                } else {
                    // No end is added here: a key exactly at 0 is left for the step that turns
                    // there, whose second stretch starts at 0.
                    found = range(0, a, b, d, false, -1);
                }
            } else {
                if (wrapped || a > b || b - a < s) {
                    if (!(inclusive && a <= 0)) found |= range(0, a, 0, -d, false, -1);
                    found |= range(1, 0, b, d, inclusive, length);
                } else {
                    found = range(0, a, b, d, false, -1);
                }
            }
            break;
        }
        // An unknown play mode finds nothing, and both slots stay at -1.
        default: return false;
    }
    return found;
}

// Posting does not empty the lists, so this has to run before the next collection or the old
// entries are delivered again. Sprite messages have their own clear.
void Sequence_ClearPendingEvents() {
    SequenceMessages().clear();
    Moments().clear();
}

void Sequence_CollectMessages(const CSequenceInstance* instance, const CSequence* sequence, int32_t elementId,
                              double gameFps) {
    int32_t first[2], last[2];
    if (sequence == nullptr || !Crossed(instance, sequence, sequence->messageEvents, gameFps, first, last)) return;
    for (int r = 0; r < 2; ++r) {
        Walk(first[r], last[r], [&](int32_t i) {
            // The entry holds a pointer to the keyframe and its key is read at delivery, so the
            // keyframe has to outlive the wait.
            SequenceMessages().push_back({sequence->messageEvents->keyframes[static_cast<size_t>(i)], elementId});
        });
    }
}

void Sequence_CollectMoments(CSequenceInstance* instance, const CSequence* sequence, double gameFps) {
    int32_t first[2], last[2];
    if (sequence == nullptr || !Crossed(instance, sequence, sequence->moments, gameFps, first, last)) return;
    for (int r = 0; r < 2; ++r) {
        Walk(first[r], last[r], [&](int32_t i) {
            // The instance is stored with the keyframe because the moment's method later runs with
            // it as self.
            Moments().push_back({sequence->moments->keyframes[static_cast<size_t>(i)], instance});
        });
    }
}

// The counterpart of Sequence_CollectMessages for a sprite's own sequence, where the caller
// supplies the head positions. The direction is used as given, and with wrapped passed as false a
// wrap is recognised from a and b alone.
void Sprite_QueueBroadcastMessages(const CSequence* sequence, int32_t elementId, double gameFps, float factor,
                                   float direction, float a, float b) {
    if (sequence == nullptr || sequence->messageEvents == nullptr || sequence->messageEvents->keyframes.empty()) return;
    double rate = sequence->playbackSpeed;
    if (sequence->playbackSpeedType == 0 && gameFps != 0.0) rate /= gameFps;
    if (factor != 0.0f) rate *= factor;
    const float measure = rate != 0.0 ? static_cast<float>(1.0 / std::fabs(rate)) : 0.0f;
    int32_t first[2], last[2];
    if (!KeyframeStore_FindCrossed(sequence->messageEvents, sequence->loopMode, measure, sequence->length, a, b,
                                   direction, first, last, true, false)) {
        return;
    }
    for (int r = 0; r < 2; ++r) {
        Walk(first[r], last[r], [&](int32_t i) {
            SpriteMessages().push_back({sequence->messageEvents->keyframes[static_cast<size_t>(i)], elementId});
        });
    }
}

void Sequence_PostSequenceEvents() { PostMessages(SequenceMessages(), "sequence event"); }

void Sequence_PostSpriteEvents() { PostMessages(SpriteMessages(), "sprite event"); }

void Sequence_ClearSpriteEvents() { SpriteMessages().clear(); }

void Sequence_CallMoments() {
    for (size_t i = 0; i < Moments().size(); ++i) {
        // Copied, and the list fetched anew each turn, because a called method can add moments and
        // move the storage.
        const PendingMoment entry = Moments()[i];
        if (entry.keyframe == nullptr || entry.instance == nullptr) continue;
        CTrackKeyBase* key = entry.keyframe->First();
        if (key == nullptr) continue;
        RValue* member = ZMObjectBase_FindVarByName(key, "event");
        if (member == nullptr || RValue_Kind(member) != VALUE_OBJECT || !ZMObjectBase_IsMethod(member->obj)) continue;
        // The binding is overwritten in the method object itself, not in a copy, so it stays
        // changed after the call. The old value is released first, since initialising merely
        // writes over it.
        RValue* boundSelf = &static_cast<CScriptRef*>(member->obj)->m_boundThis;
        RValue_FreeIfNeeded(boundSelf);
        RValue_InitReal(boundSelf, 0);
        // The call may change the key's members: call a copy of the value.
        RValue callee, result;
        RValue_InitUndefined(&callee);
        // Given a defined value up front because it is released below whether or not the method
        // returns something.
        RValue_InitUndefined(&result);
        RValue_Copy(&callee, member);
        Method_CallValueSelf(entry.instance, &result, &callee, 0, nullptr);
        RValue_FreeIfNeeded(&result);
        RValue_FreeIfNeeded(&callee);
    }
}
