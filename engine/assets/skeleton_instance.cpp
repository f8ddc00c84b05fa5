// Skeleton instances: creation and copying, the frame-driven update, tracks
// and mixes, frame conversions, skins, bounds and the shape tests, and the
// animation event listener.
#include "engine/assets/skeleton_instance.h"

#include <cmath>
#include <cstring>

#include "engine/assets/assets_state.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/spine/spine_animation.h"
#include "engine/assets/spine/spine_atlas.h"
#include "engine/assets/spine/spine_skeleton.h"
#include "engine/assets/spine/spine_state.h"
#include "engine/assets/sprite.h"
#include "engine/core/console.h"
#include "engine/core/seam_fill.h"
#include "engine/core/time_source.h"
#include "engine/datafile/general_settings.h"
#include "engine/code/ds_provider.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/room_provider.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

// Subtypes of EVENT_OTHER. Update sends 58 to the instance it was given, after posing and before
// the bounds are rebuilt; OnAnimationEvent sends 59 for an event key.
constexpr int32_t kEventAnimationUpdate = 58;
constexpr int32_t kEventAnimationEvent = 59;
constexpr double kPi = 3.14159265358979323846;

// State shared by every skeleton: the drawing instance, the current event map, the busy count and
// the list of deferred deletions.
AssetsState::Skeletons& Skeletons() { return Assets_State().skeletons; }

// The game speed of the time sources (the base every area reads).
double GameSpeed() { return TimeSource_GetFPS(); }

// The instance is passed twice, so it plays both parts of the event.
void PerformEvent(CInstance* instance, int32_t subtype) { Event_Perform(instance, instance, EVENT_OTHER, subtype); }

// The animation state's listener: animation events reach the drawing
// instance's Other 59 event with event_data set.
void OnAnimationEvent(SkAnimationState*, SkEventType type, SkTrackEntry* entry, const SkEvent* event) {
    CInstance* instance = Skeletons().drawingInstance;
    // Other listener notices, such as those for a track's start or end, are dropped here, and so
    // are events that arrive while no drawing instance is set.
    if (type != SK_EVENT_EVENT || event == nullptr || instance == nullptr) return;
    IDataStructureProvider& s = DS_Provider();
    // The key's own string wins; without one the default from the event's definition is used.
    const std::string& text = event->hasString ? event->stringValue : event->data->stringValue;
    int32_t map = -1;
    {
        // The lock covers just the filling of the map and is released before the event runs, so
        // the script does not execute under it.
        CDsProviderLock lock;
        map = s.MapCreate();
        if (map >= 0) {
            s.MapSetString(map, "name", event->data ? event->data->name.c_str() : "");
            s.MapSetReal(map, "track", entry ? entry->trackIndex : 0);
            s.MapSetReal(map, "integer", event->intValue);
            s.MapSetReal(map, "float", event->floatValue);
            s.MapSetString(map, "string", text.c_str());
        }
    }
    // Has to be set before the event is performed, because this is how the handler reaches its
    // data.
    Skeletons().eventDataMap = map;
    PerformEvent(instance, kEventAnimationEvent);
    // The handler runs script code and may have destroyed the map itself, so its existence is
    // tested again before it is freed.
    if (map >= 0 && s.MapExists(map)) {
        CDsProviderLock lock;
        s.MapDestroy(map);
    }
    // Outside the event there is no data, which -1 marks.
    Skeletons().eventDataMap = -1;
}

// Rewinds an entry (and what it mixes from) by a negative delta.
void Rewind(SkTrackEntry* e, float d) {
    e->trackTime += d;
    // Collected from the newest mixed-out entry to the oldest and then walked backwards, so the
    // oldest is rewound first.
    std::vector<SkTrackEntry*> chain;
    for (SkTrackEntry* f = e->mixingFrom.get(); f != nullptr; f = f->mixingFrom.get()) chain.push_back(f);
    for (size_t i = chain.size(); i-- > 0;) {
        SkTrackEntry* f = chain[i];
        // Older entries move at their own time scale and stop at 0, as they are fading out and
        // need no wrap.
        f->trackTime += d * f->timeScale;
        if (f->trackTime < 0) f->trackTime = 0;
        // The entry that mixes from f: e itself for the first link, otherwise the link before it
        // in the chain.
        SkTrackEntry* above = i == 0 ? e : chain[i - 1];
        // The blend still moves forward while the animation runs backwards, hence the absolute
        // value; otherwise a mix would never finish during reverse play.
        above->mixTime += std::fabs(d);
    }
    if (e->trackTime < 0) {
        const float duration = e->animation ? e->animation->duration : 0.0f;
        // A looping entry re-enters from the end: at -0.5 seconds of a 2 second animation it goes
        // to 1.5. One that does not loop stays at its start.
        e->trackTime = e->loop && duration > 0 ? duration - std::fmod(-e->trackTime, duration) : 0.0f;
    }
}

// The format must hold one %s when b is null and two when it is given.
void Warn(const char* format, const char* a, const char* b = nullptr) {
    if (b) DebugConsole->Output(format, a, b);
    else DebugConsole->Output(format, a);
}

}  // namespace

CInstance* Skeleton_DrawingInstance() { return Skeletons().drawingInstance; }
// Animation events go to the instance set here, and GetBoundingBox takes the frame rate from its
// sprite. While it is null, events are dropped.
void Skeleton_SetDrawingInstance(CInstance* instance) { Skeletons().drawingInstance = instance; }
int32_t Skeleton_EventDataMap() { return Skeletons().eventDataMap; }

// Scopes nest, because an event performed inside one update can update another skeleton. Deletion
// waits until the outermost scope ends.
SkeletonBusyScope::SkeletonBusyScope() { ++Skeletons().busy; }
SkeletonBusyScope::~SkeletonBusyScope() {
    if (--Skeletons().busy > 0) return;
    std::vector<CSkeletonInstance*> dead;
    // Swapped out before deleting, so the shared list is already empty and a deletion that frees
    // more skeletons cannot disturb this loop.
    dead.swap(Skeletons().graveyard);
    for (CSkeletonInstance* s : dead) delete s;
}

void Skeleton_FreeInstance(CSkeletonInstance* state) {
    if (state == nullptr) return;
    // Scripts run inside Update and may destroy the very instance being updated. While a scope is
    // open the object is parked, so the caller up the stack can still use it.
    if (Skeletons().busy > 0) Skeletons().graveyard.push_back(state);
    else delete state;
}

double Skeleton_SpriteFrameRate(const CSprite* sprite) {
    // Playback speed type 0 means that the sprite's own speed is the rate in frames per second.
    // For other types, or without a sprite, the game speed is used.
    if (sprite != nullptr && sprite->playbackSpeedType == 0) return sprite->playbackSpeed;
    return GameSpeed();
}

double Skeleton_CountingFrameRate(bool truncateGameSpeed) {
    if (GeneralInfo_State().version2) {
        const double speed = GameSpeed();
        // Truncation turns 59.94 into 59. GetEventFrames asks for the exact speed.
        return truncateGameSpeed ? std::trunc(speed) : speed;
    }
    // Stays at 30 if the room provider writes nothing.
    int32_t speed = 30;
    Room_Provider().Speed(&speed);
    return speed;
}

// --- lifetime -----------------------------------------------------------------------------------

CSkeletonInstance::CSkeletonInstance(const CSkeletonSprite* sprite) {
    // Without data the object stays empty, with no skeleton; the methods test for that and return
    // their empty results.
    if (sprite != nullptr && sprite->skeletonData != nullptr) Init(sprite->skeletonData);
}

CSkeletonInstance::~CSkeletonInstance() { Dispose(); }

// Stops at the first part that cannot be made, which is why the methods test skeleton,
// animationState and bounds separately and do not rely on one of them alone.
void CSkeletonInstance::Init(const SkSkeletonData* data) {
    skeletonData = data;
    skeleton = SkSkeleton_Create(data);
    if (skeleton == nullptr) return;
    animationStateData = SkAnimationStateData_Create(data);
    if (animationStateData == nullptr) return;
    animationState = SkAnimationState_Create(animationStateData);
    if (animationState == nullptr) return;
    animationState->rendererObject = this;
    animationState->listener = OnAnimationEvent;
    // A null name picks the first animation, looping. The guard covers skeletons that have none.
    if (!data->animations.empty()) SetAnimation(nullptr, true, nullptr);
    // Null selects the default skin. This also puts the slots into their set-up pose when the skin
    // changes.
    SetSkin(nullptr);
    bounds = new SkSkeletonBounds();
}

void CSkeletonInstance::ReleaseSkinObject() {
    if (skinObject == nullptr) return;
    // The skeleton must let go of the skin before the reference is dropped, since the skin can be
    // freed along with its object.
    if (skeleton) skeleton->SetSkin(nullptr);
    skinObject->ReleaseReference();
    skinObject = nullptr;
}

void CSkeletonInstance::Dispose() {
    // The order matters: the skin object goes while the skeleton still exists, the animation state
    // before the data it was created from, and the custom atlases after the skeleton whose slots
    // may show their regions.
    ReleaseSkinObject();
    SkAnimationState_Dispose(animationState);
    animationState = nullptr;
    SkAnimationStateData_Dispose(animationStateData);
    animationStateData = nullptr;
    delete bounds;
    bounds = nullptr;
    SkSkeleton_Dispose(skeleton);
    skeleton = nullptr;
    for (SkAtlas* atlas : customAtlases) SkAtlas_Dispose(atlas);
    customAtlases.clear();
    customAttachments.clear();
}

void CSkeletonInstance::CopyFrom(const CSkeletonInstance& source) {
    if (source.skeletonData == nullptr) return;
    Init(source.skeletonData);
    if (skeleton == nullptr || animationState == nullptr || source.skeleton == nullptr) return;
    const SkTrackEntry* sourceTrack = source.animationState ? source.animationState->GetCurrent(0) : nullptr;
    // The empty animation is the placeholder that SetTrackAnimation puts on a track and not one of
    // the skeleton's own, so it is not looked up by name. Of the tracks, track 0 alone is carried
    // over, restarted as a loop.
    if (sourceTrack && sourceTrack->animation && sourceTrack->animation != SkAnimation_Empty()) {
        SetAnimation(sourceTrack->animation->name.c_str(), true, nullptr);
    }
    if (source.skinObject != nullptr) {
        // The skin object is shared, not duplicated; the copy takes its own reference.
        SetSkinObject(source.skinObject);
    } else {
        std::string name;
        if (source.skeleton->skin != nullptr) {
            name = source.skeleton->skin->name;
            if (name.empty() && skeletonData->defaultSkin) name = skeletonData->defaultSkin->name;
        }
        // Resetting the slots is skipped when Init already chose the same skin.
        if (skeleton->skin == nullptr || skeleton->skin->name != name) {
            skeleton->SetSkinByName(name);
            skeleton->SetSlotsToSetupPose();
        }
    }
    // Custom attachments are rebuilt one by one from the region, texture id and colour of the
    // source. This must come before the slots are copied, because a slot finds its attachment by
    // name and may show one of these.
    for (size_t i = 0; i < source.customAttachments.size(); ++i) {
        const SkRegionAttachment& a = *source.customAttachments[i];
        const SkAtlasPage* page = a.region ? a.region->page : nullptr;
        const auto* object = page ? static_cast<const SkeletonPageTexture*>(page->rendererObject) : nullptr;
        // Without a region the coordinates and sizes are 0, and a missing page gives texture id
        // -1.
        const float uv[4] = {a.region ? a.region->u : 0, a.region ? a.region->v : 0, a.region ? a.region->u2 : 0,
                             a.region ? a.region->v2 : 0};
        const float colour[4] = {a.color.r, a.color.g, a.color.b, a.color.a};
        AddCustomAttachment(a.name.c_str(), page ? page->name.c_str() : "", object ? object->textureId : -1,
                            a.region ? a.region->width : 0, a.region ? a.region->height : 0, uv, a.x, a.y, a.scaleX,
                            a.scaleY, a.rotation, colour, false);
    }
    for (const SkSlot& slot : source.skeleton->slots) {
        if (slot.attachment != nullptr) SetSlotAttachment(slot.data->name.c_str(), slot.attachment->name.c_str());
    }
    if (source.animationStateData) animationStateData->mixes = source.animationStateData->mixes;
    drawCollision = source.drawCollision;
    const SkBone* root = source.skeleton->bones.empty() ? nullptr : &source.skeleton->bones[0];
    // Update skips posing when nothing has changed, so x is first set to something other than the
    // target: for a source at 50 it becomes -50, and the Update below then sees a move.
    skeleton->x = -source.skeleton->x;
    if (skeleton->x == source.skeleton->x) skeleton->x = source.skeleton->x + 1;  // x = 0: still re-poses
    // The null instance means that no script event runs while copying.
    Update(source.lastFrame, source.skeleton->x, source.skeleton->y, root ? root->scaleX : 1, root ? root->scaleY : 1,
           source.lastAngle, nullptr, nullptr);
    // The copy has not moved yet, so its first frame step must not be taken for a wrap in the
    // source's direction.
    lastDirection = 0;
    dirty = false;
}

// --- the update ------------------------------------------------------------------------------------

bool CSkeletonInstance::Update(float f, float x, float y, float xscale, float yscale, float angle, CInstance* instance,
                               const CSprite* sprite) {
    if (skeleton == nullptr || animationState == nullptr) return false;
    // The event below can run script that frees this skeleton; the scope delays the deletion until
    // this method has returned.
    SkeletonBusyScope busy;
    // Differences within the engine's epsilon are rounding noise and do not count as a new frame.
    const bool frameChanged = Value_State().epsilon < std::fabs(double(lastFrame) - f);
    bool result = false;
    if (dirty || frameChanged || skeleton->x != x || skeleton->y != y || skeleton->scaleX != xscale ||
        skeleton->scaleY != yscale || lastAngle != angle) {
        // The sprite is needed just for its frame rate.
        if (sprite == nullptr && instance != nullptr) sprite = Sprite_Data(instance->m_spriteIndex);
        const float rate = float(Skeleton_SpriteFrameRate(sprite));
        const SkTrackEntry* track0 = animationState->GetCurrent(0);
        // Length of track 0 in frames: 2 seconds at 30 frames a second gives 60. It is 0 when
        // there is no animation.
        const float F = track0 && track0->animation ? track0->animation->duration * rate : 0.0f;
        float next = Math_WrapFrame(f, F), old = Math_WrapFrame(lastFrame, F);
        if (dirty && F == 0) {
            // Without a length there are no frames to turn into time, so a dirty state is moved on
            // by a fixed second.
            animationState->Update(1.0f);
        } else if (frameChanged && old != next) {
            const float span = std::fabs(next - old);
            // A step shorter than half the loop shows the direction of play. From 10 to 12 of 60
            // is forwards; from 59 to 1 the span is 58, so it is taken as a wrap and gives 0.
            const int32_t direction = F * 0.5f > span ? (old < next ? 1 : old > next ? -1 : 0) : 0;
            // Uses the direction of the step before. Going from 59 to 1 while playing forwards,
            // next becomes 61 and the time step is 2 frames and not -58. The line below does the
            // same for backward play by raising old.
            if (lastDirection > 0 && old > next) next += F;
            if (lastDirection < 0 && old < next) old += F;
            float delta = rate != 0 ? (next - old) / rate : 0.0f;
            // Negative time goes through Rewind, track by track, and the state is then updated by
            // 0. A NaN step counts as no movement.
            if (delta < 0 || std::isnan(delta)) {
                for (auto& t : animationState->tracks) {
                    if (t) Rewind(t.get(), std::isnan(delta) ? 0.0f : delta);
                }
                delta = 0;
            }
            animationState->Update(delta);
            lastDirection = direction;
            lastFrame = f;
        }
        animationState->Apply(*skeleton);
        skeleton->x = x;
        skeleton->y = y;
        skeleton->scaleX = xscale;
        skeleton->scaleY = yscale;
        // The skeleton has no angle of its own here, so it is remembered and applied to the
        // polygons in UpdateBounds.
        lastAngle = angle;
        dirty = false;
        result = true;
    } else if (instance == nullptr) {
        // Nothing changed and nobody needs the event, so the earlier pose and bounds are still
        // good. False means unchanged here, not failed.
        return false;
    }
    // Runs even when the pose did not change. It comes after Apply, which would overwrite what the
    // script does to the bones, and before UpdateBounds, so such changes reach the polygons.
    if (instance != nullptr) PerformEvent(instance, kEventAnimationUpdate);
    UpdateBounds();
    return result;
}

void CSkeletonInstance::UpdateBounds() {
    if (skeleton == nullptr || bounds == nullptr) return;
    SkSkeleton_SetYDown(true);  // every pose of the engine is y-down
    // The polygons are built from world positions, so the bones have to be transformed first.
    skeleton->UpdateWorldTransform();
    bounds->Update(*skeleton, true);
    // Angles are in degrees and turn anticlockwise on a screen whose y points down, hence the
    // minus sign. At 90 degrees a point 10 to the right of the origin ends up 10 above it, at y -
    // 10.
    const double r = -double(lastAngle) * kPi / 180.0, c = std::cos(r), s = std::sin(r);
    const double cx = skeleton->x, cy = skeleton->y;
    // The box is measured again from the turned points, since the one from bounds->Update belongs
    // to the polygons before rotation. Without polygons that older box stays, so callers test for
    // an empty list.
    bool first = true;
    for (auto& polygon : bounds->polygons) {
        for (size_t i = 0; i + 1 < polygon.size(); i += 2) {
            const double px = polygon[i] - cx, py = polygon[i + 1] - cy;
            const float rx = float(c * px - s * py + cx), ry = float(s * px + c * py + cy);
            polygon[i] = rx;
            polygon[i + 1] = ry;
            if (first) {
                bounds->minX = bounds->maxX = rx;
                bounds->minY = bounds->maxY = ry;
                first = false;
            } else {
                bounds->minX = std::fmin(bounds->minX, rx);
                bounds->maxX = std::fmax(bounds->maxX, rx);
                bounds->minY = std::fmin(bounds->minY, ry);
                bounds->maxY = std::fmax(bounds->maxY, ry);
            }
        }
    }
}

// --- tracks ------------------------------------------------------------------------------------------

bool CSkeletonInstance::SetAnimation(const char* name, bool loop, CInstance* instance) {
    return SetTrackAnimation(name, 0, loop, instance);
}

bool CSkeletonInstance::SetTrackAnimation(const char* name, int32_t track, bool loop, CInstance* instance) {
    // A true result from this method has one meaning: track 0 changed and a mix is under way. A
    // bad track, an unknown name, another track and a hard switch all return false.
    if (animationState == nullptr || track < 0) return false;
    const SkAnimation* animation = nullptr;
    if (name != nullptr) animation = skeletonData->FindAnimation(name);
    else if (track == 0 && !skeletonData->animations.empty()) animation = skeletonData->animations.front().get();
    if (animation == nullptr) return false;
    const SkTrackEntry* current = animationState->GetCurrent(track);
    if (current && current->animation && animationStateData->GetMix(current->animation, animation) == 0) {
        // With no mix time for the pair, an empty animation goes in between, so the new entry does
        // not blend out of the old one.
        animationState->SetEmptyAnimation(track, 0);
        // Update moves time when the frame changes, which does not happen by itself at image speed
        // 0, so a thousandth of a second is stepped here.
        if (instance != nullptr && instance->m_imageSpeed == 0) animationState->Update(0.001f);
    }
    SkTrackEntry* entry = animationState->SetAnimation(track, animation, loop);
    if (entry == nullptr || track != 0) return false;
    currentAnimation = animation;
    if (entry->mixDuration == 0) {
        // A hard switch starts counting from frame 0, and dirty makes the next Update pose the
        // skeleton even if the frame number is the same.
        lastFrame = 0;
        dirty = true;
        return false;
    }
    return true;
}

void CSkeletonInstance::ClearTrack(int32_t track) {
    // Tracks are indexed directly, so numbers outside the vector stop here.
    if (animationState == nullptr || track < 0 || size_t(track) >= animationState->tracks.size()) return;
    animationState->ClearTrack(track);
}

void CSkeletonInstance::SetMix(const char* from, const char* to, float seconds) {
    if (animationStateData != nullptr) animationStateData->SetMixByName(from, to, seconds);
}

std::string CSkeletonInstance::GetTrackAnimationName(int32_t track) const {
    const SkTrackEntry* e = animationState ? animationState->GetCurrent(track) : nullptr;
    return e && e->animation ? e->animation->name : std::string();
}

float CSkeletonInstance::GetTrackFrame(const CSprite* sprite, int32_t track) const {
    const SkTrackEntry* e = animationState ? animationState->GetCurrent(track) : nullptr;
    if (e == nullptr || e->animation == nullptr) return 0;
    // This is the length of the track's animation in frames, not the current position, and it
    // keeps its fraction. A null sprite counts at the game speed.
    return e->animation->duration * float(Skeleton_SpriteFrameRate(sprite));
}

float CSkeletonInstance::GetCurrentFrame(int32_t track) const {
    const SkTrackEntry* e = animationState ? animationState->GetCurrent(track) : nullptr;
    const float rate = float(Skeleton_CountingFrameRate());
    if (e == nullptr || e->animation == nullptr || rate <= 0) return 0;
    // The track time of a loop can grow past its duration, so the frame is wrapped into the
    // length.
    return Math_WrapFrame(rate * e->trackTime, rate * e->animation->duration);
}

void CSkeletonInstance::SetCurrentFrame(int32_t track, float frame) {
    SkTrackEntry* e = animationState ? animationState->GetCurrent(track) : nullptr;
    const float rate = float(Skeleton_CountingFrameRate());
    if (e == nullptr || e->animation == nullptr || rate <= 0) return;
    // The reverse of GetCurrentFrame: frame 15 at 30 frames a second becomes 0.5 seconds. The rate
    // test above keeps this from dividing by zero.
    e->trackTime = Math_WrapFrame(frame, rate * e->animation->duration) / rate;
    // The image index has not moved, so without this the next Update could skip the new pose.
    dirty = true;
}

bool CSkeletonInstance::IsFinished(int32_t track) const {
    const SkTrackEntry* e = animationState ? animationState->GetCurrent(track) : nullptr;
    // A looping entry is never finished, however long it has run.
    return e && e->animation && !e->loop && e->trackTime >= e->animation->duration;
}

bool CSkeletonInstance::IsLooping(int32_t track) const {
    const SkTrackEntry* e = animationState ? animationState->GetCurrent(track) : nullptr;
    return e && e->loop;
}

float CSkeletonInstance::GetAnimationDuration(const char* name) const {
    const SkAnimation* a = skeletonData && name ? skeletonData->FindAnimation(name) : nullptr;
    if (a == nullptr) {
        // Silent when no skeleton was created, as there is nothing to search by name.
        if (skeleton) Warn("WARNING: Could not find animation \"%s\"\n", name ? name : "");
        return 0;
    }
    return a->duration;
}

int32_t CSkeletonInstance::GetAnimationFrames(const char* name) const {
    const SkAnimation* a = skeletonData && name ? skeletonData->FindAnimation(name) : nullptr;
    if (a == nullptr) {
        if (skeleton) Warn("WARNING: Could not find animation \"%s\"\n", name ? name : "");
        return 0;
    }
    // Adding a half rounds to the nearest frame: 1.99 seconds at 30 gives 59.7 and so 60.
    return int32_t(Skeleton_CountingFrameRate() * a->duration + 0.5);
}

std::vector<double> CSkeletonInstance::GetEventFrames(const char* animationName, const char* eventName) const {
    std::vector<double> frames;
    if (skeletonData == nullptr || animationName == nullptr || eventName == nullptr) return frames;
    const SkAnimation* a = skeletonData->FindAnimation(animationName);
    if (a == nullptr) {
        Warn("WARNING: Could not find animation \"%s\"\n", animationName);
        return frames;
    }
    if (a->timelines.empty()) {
        Warn("WARNING: Animation \"%s\" has no timelines\n", animationName);
        return frames;
    }
    const SkTimeline* events = a->EventTimeline();
    if (events == nullptr) {
        Warn("WARNING: Could not find any events in animation \"%s\"\n", animationName);
        return frames;
    }
    // The speed is not truncated, and the results keep their fractions: a key at 0.25 seconds
    // gives 7.5 at 30 frames a second.
    const double rate = Skeleton_CountingFrameRate(false);
    for (const auto& e : events->events) {
        // An event that is keyed several times gives one entry for each key, in timeline order.
        if (e->data && e->data->name == eventName) frames.push_back(rate * e->time);
    }
    if (frames.empty()) {
        Warn("WARNING: Could not find event with name \"%s\" in animation \"%s\"\n", eventName, animationName);
    }
    return frames;
}

// --- skins --------------------------------------------------------------------------------------

void CSkeletonInstance::SetSkin(const char* name) {
    if (skeleton == nullptr) return;
    // Comes before the name test, because it clears the skeleton's skin. A skin object that
    // happens to bear the wanted name is thus replaced by the skeleton's own skin.
    ReleaseSkinObject();
    std::string wanted;
    if (name != nullptr) {
        wanted = name;
    } else {
        if (skeletonData->defaultSkin == nullptr) return;
        wanted = skeletonData->defaultSkin->name;
    }
    // Setting the current skin again changes nothing, so attachments that scripts have put into
    // slots survive; the reset to the set-up pose below would drop them.
    if (skeleton->skin != nullptr && skeleton->skin->name == wanted) return;
    skeleton->SetSkinByName(wanted);
    skeleton->SetSlotsToSetupPose();
}

void CSkeletonInstance::SetSkinObject(CSkeletonSkin* object) {
    // Setting the same skin again stops here, which also keeps ReleaseSkinObject from dropping the
    // object that is about to be stored.
    if (skeleton == nullptr || object == nullptr || skeleton->skin == object->skin) return;
    ReleaseSkinObject();
    // This reference keeps the skin alive while the skeleton points to it; ReleaseSkinObject gives
    // it back.
    object->AddReference();
    skinObject = object;
    skeleton->SetSkin(object->skin);
    skeleton->SetSlotsToSetupPose();
}

CSkeletonSkin* CSkeletonInstance::CreateSkin(const char* name, const std::vector<std::string>& skins) const {
    if (skeletonData == nullptr) return nullptr;
    auto* skin = new SkSkin();
    skin->name = name ? name : "";
    for (const std::string& s : skins) {
        const SkSkin* found = skeletonData->FindSkin(s);
        // The named skins are merged in the order given. An unknown name is logged and skipped, so
        // the result can be an empty skin.
        if (found) skin->AddSkin(*found);
        else DebugConsole->Output("Skin %s not found in skeleton\n", s.c_str());
    }
    auto* object = new CSkeletonSkin();
    object->skin = skin;
    // The merged skin belongs to the new object, unlike the skins found above, which are the
    // skeleton data's. This skeleton goes on with its current skin until SetSkinObject is called.
    object->ownsSkin = true;
    return object;
}

std::string CSkeletonInstance::GetSkinName() const {
    return skeleton && skeleton->skin ? skeleton->skin->name : std::string();
}

// --- bounds and shapes ---------------------------------------------------------------------------

bool CSkeletonInstance::GetBoundingBox(SkeletonBox* box, float frame, float x, float y, float xscale, float yscale,
                                       float angle) {
    CInstance* drawing = Skeletons().drawingInstance;
    const CSprite* sprite = drawing ? Sprite_Data(drawing->m_spriteIndex) : nullptr;
    // A false Update mostly means that nothing moved, so the bounds of the last pose are used; it
    // ends the call when there are none. The box is written on success alone.
    if (!Update(frame, x, y, xscale, yscale, angle, nullptr, sprite) && bounds == nullptr) return false;
    if (bounds == nullptr || bounds->polygons.empty()) return false;
    *box = SkeletonBox{bounds->minX, bounds->minY, bounds->maxX, bounds->maxY};
    return true;
}

bool CSkeletonInstance::GetMinMax(float* minX, float* minY, float* maxX, float* maxY) {
    // Rebuilt on each call, since bones or attachments may have been changed by script after the
    // last Update.
    UpdateBounds();
    if (bounds == nullptr || bounds->polygons.empty()) return false;
    *minX = bounds->minX;
    *minY = bounds->minY;
    *maxX = bounds->maxX;
    *maxY = bounds->maxY;
    return true;
}

int32_t CSkeletonInstance::GetBoundsCount() {
    UpdateBounds();
    return bounds ? int32_t(bounds->polygons.size()) : 0;
}

bool CSkeletonInstance::GetBounds(int32_t index, std::string* name, int32_t* points, std::vector<float>* values) {
    UpdateBounds();
    // The boxes and polygons run in parallel, so one index serves both. The values are x and y
    // pairs: 8 floats make 4 points.
    if (bounds == nullptr || index < 0 || size_t(index) >= bounds->polygons.size()) return false;
    *name = bounds->boxes[size_t(index)]->name;
    *values = bounds->polygons[size_t(index)];
    *points = int32_t(values->size() / 2);
    return true;
}

bool CSkeletonInstance::CollidePoint(float frame, float x, float y, float xscale, float yscale, float angle, float px,
                                     float py) {
    // Poses the skeleton as asked before testing. The result is ignored because false also stands
    // for an unchanged pose. The other shape tests do the same.
    Update(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    return bounds != nullptr && bounds->ContainsPoint(px, py);
}

bool CSkeletonInstance::CollideLine(float frame, float x, float y, float xscale, float yscale, float angle, float x1,
                                    float y1, float x2, float y2) {
    Update(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    return bounds != nullptr && bounds->IntersectsSegment(x1, y1, x2, y2);
}

bool CSkeletonInstance::CollideRectangle(float frame, float x, float y, float xscale, float yscale, float angle,
                                         float x1, float y1, float x2, float y2) {
    Update(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    if (bounds == nullptr) return false;
    // The diagonal goes first, then the four sides, and the first segment that crosses a polygon
    // ends the test.
    const float segments[5][4] = {{x1, y1, x2, y2}, {x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    for (const auto& s : segments) {
        if (bounds->IntersectsSegment(s[0], s[1], s[2], s[3])) return true;
    }
    return false;
}

bool CSkeletonInstance::CollideEllipse(float frame, float x, float y, float xscale, float yscale, float angle,
                                       float left, float top, float right, float bottom) {
    Update(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    if (bounds == nullptr || bounds->polygons.empty()) return false;
    const float minX = bounds->minX, minY = bounds->minY, maxX = bounds->maxX, maxY = bounds->maxY;
    // Centre and radii of the ellipse: from left 0 to right 20 gives a centre of 10 and a radius
    // of 10.
    const float cx = (left + right) / 2, rx = (right - left) / 2, cy = (top + bottom) / 2, ry = (bottom - top) / 2;
    const float ox = skeleton->x - minX, oy = skeleton->y - minY;
    const bool plain = xscale == 1 && yscale == 1 && std::fabs(angle) < 0.0001f;
    const double r = -double(angle) * kPi / 180.0, sine = std::sin(r), cosine = std::cos(r);
    // Walks whole pixels in the overlap of the ellipse's box and the skeleton's bounds, so the
    // cost grows with the shared area.
    for (int32_t i = int32_t(std::fmax(minX, left)); i <= int32_t(std::fmin(maxX, right)); ++i) {
        for (int32_t j = int32_t(std::fmax(minY, top)); j <= int32_t(std::fmin(maxY, bottom)); ++j) {
            const float ex = (float(i) - cx) / rx, ey = (float(j) - cy) / ry;
            // Normalised distance from the centre; exactly 1 is the rim and still counts.
            if (ex * ex + ey * ey > 1) continue;
            double lx, ly;
            if (plain) {
                lx = i - int32_t(x - ox - 0.5f);
                ly = j - int32_t(y - oy - 0.5f);
            } else {
                // Turns the pixel back by the angle and scale into positions counted from the
                // corner of the bounds. The plain case above needs just a shift.
                lx = std::floor(((j - y) * sine + (i - x) * cosine) / xscale + ox);
                ly = std::floor(((j - y) * cosine - (i - x) * sine) / yscale + oy);
            }
            // Written as a negated whole so that a NaN, which a zero scale can produce, fails the
            // comparisons and the pixel is skipped.
            if (!(lx >= 0 && lx < maxX - minX && ly >= 0 && ly < maxY - minY)) continue;
            if (bounds->ContainsPoint(float(i), float(j))) return true;
        }
    }
    return false;
}

bool CSkeletonInstance::CollideSkeleton(float frame, float x, float y, float xscale, float yscale, float angle,
                                        CSkeletonInstance* other, float otherFrame, float otherX, float otherY,
                                        float otherXScale, float otherYScale, float otherAngle) {
    if (other == nullptr) return false;
    Update(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    // Both skeletons must be in their asked poses before their polygons are compared.
    other->Update(otherFrame, otherX, otherY, otherXScale, otherYScale, otherAngle, nullptr, nullptr);
    if (bounds == nullptr || other->bounds == nullptr) return false;
    for (const auto& polygon : other->bounds->polygons) {
        const size_t n = polygon.size() / 2;
        for (size_t k = 0; k < n; ++k) {
            // Closes the polygon: with 4 points the last edge runs from point 3 back to point 0.
            const size_t next = (k + 1) % n;
            if (bounds->IntersectsSegment(polygon[2 * k], polygon[2 * k + 1], polygon[2 * next],
                                          polygon[2 * next + 1])) {
                return true;
            }
        }
    }
    return false;
}

bool CSkeletonInstance::CollideMask(float frame, float x, float y, float xscale, float yscale, float angle,
                                    const CSprite* other, const SkeletonBox& box, int32_t otherFrame, float otherX,
                                    float otherY, float otherXScale, float otherYScale, float otherAngle) {
    if (other == nullptr || other->frameCount <= 0) return false;
    Update(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    // The scales are divisors below, so zero ends the test here.
    if (bounds == nullptr || bounds->polygons.empty() || otherXScale == 0 || otherYScale == 0) return false;
    const uint8_t* mask = other->GetCollisionMask(otherFrame);
    const float r = -otherAngle * 0.017453292f, sine = std::sin(r), cosine = std::cos(r);
    // Limits the loop to the overlap of the polygons' box and the box passed in for the other
    // sprite.
    const int32_t i0 = int32_t(std::fmax(bounds->minX, box.left)), i1 = int32_t(std::fmin(bounds->maxX, box.right));
    const int32_t j0 = int32_t(std::fmax(bounds->minY, box.top)), j1 = int32_t(std::fmin(bounds->maxY, box.bottom));
    for (int32_t i = i0; i <= i1; ++i) {
        for (int32_t j = j0; j <= j1; ++j) {
            // Maps the room pixel into the other sprite's image by undoing position, rotation,
            // scale and origin. With the sprite at x 100, scale 2, no angle and origin 8, pixel
            // 110 falls on column 10 / 2 + 8 = 13.
            const int32_t mx = int32_t((((float(j) - otherY) * sine + (float(i) - otherX) * cosine) / otherXScale) +
                                       float(other->xOrigin));
            const int32_t my = int32_t((((float(j) - otherY) * cosine - (float(i) - otherX) * sine) / otherYScale) +
                                       float(other->yOrigin));
            // The box of a turned sprite also covers pixels outside its image, and the mask must
            // not be read there.
            if (mx < 0 || mx >= other->width || my < 0 || my >= other->height) continue;
            // The mask bit is the cheaper test, so it decides first whether the polygons are
            // looked at.
            if (other->MaskBit(mx, my, mask) && bounds->ContainsPoint(float(i), float(j))) return true;
        }
    }
    return false;
}

// --- slots under a point ----------------------------------------------------------------------------

namespace {

bool ShapeContains(const float* points, int count, float px, float py) {
    if (count < 3) return false;
    for (int i = 0; i < count; ++i) {
        const float ax = points[2 * i], ay = points[2 * i + 1];
        const float bx = points[2 * ((i + 1) % count)], by = points[2 * ((i + 1) % count) + 1];
        // The point must lie strictly on the same side of each edge, so the shape has to be convex
        // and wound to match. For (0,0), (4,0), (0,4) and the point (1,1) the three values are -4,
        // -8 and -4, which is inside. A point on an edge gives 0 and is outside.
        if (!((by - ay) * (px - ax) - (bx - ax) * (py - ay) < 0)) return false;
    }
    return true;
}

bool SlotHit(const SkSkeleton& skeleton, const SkSlot& slot, float px, float py) {
    const SkAttachment* a = slot.attachment;
    if (a == nullptr) return false;
    if (a->type == SK_ATTACHMENT_REGION) {
        // Four corners with x and y each; the last argument is the stride between them.
        float v[8];
        SkRegion_ComputeWorldVertices(static_cast<const SkRegionAttachment*>(a), *slot.bone, v, 0, 2);
        return ShapeContains(v, 4, px, py);
    }
    if (a->type == SK_ATTACHMENT_BOUNDING_BOX || a->type == SK_ATTACHMENT_MESH) {
        const auto* va = static_cast<const SkVertexAttachment*>(a);
        std::vector<float> v(size_t(va->worldVerticesLength), 0.0f);
        SkVertex_ComputeWorldVertices(va, slot, skeleton, 0, va->worldVerticesLength, v.data(), 0, 2);
        if (a->type == SK_ATTACHMENT_BOUNDING_BOX) return ShapeContains(v.data(), int(v.size() / 2), px, py);
        const auto* mesh = static_cast<const SkMeshAttachment*>(a);
        // The mesh outline need not be convex, so its triangles are tested one at a time. They are
        // stored as index triples into the vertices, and an incomplete triple at the end is left
        // out.
        for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
            float tri[6];
            for (int k = 0; k < 3; ++k) {
                const size_t i = mesh->triangles[t + size_t(k)];
                tri[2 * k] = v[2 * i];
                tri[2 * k + 1] = v[2 * i + 1];
            }
            if (ShapeContains(tri, 3, px, py)) return true;
        }
    }
    return false;
}

}  // namespace

void Skeleton_FindSlotsAt(const CSkeletonSprite* sprite, CInstance* instance, const char* animation, const char* skin,
                          float frame, float x, float y, float xscale, float yscale, float angle, float px, float py,
                          int32_t list) {
    IDataStructureProvider& s = DS_Provider();
    if (!s.ListExists(list)) return;
    // The hits replace the list's content, unlike the name lists, which append.
    s.ListClear(list);
    // Update may run an event that frees the instance's skeleton, and state is still used after
    // Update has closed its own scope, so this outer one is needed.
    SkeletonBusyScope busy;
    CSkeletonInstance* state = instance ? Instance_GetSkeletonAnimation(instance) : nullptr;
    std::unique_ptr<CSkeletonInstance> temporary;
    if (state != nullptr) {
        // Null leaves the instance's own animation and skin alone; a given name changes the live
        // instance and stays in effect afterwards.
        if (animation) state->SetAnimation(animation, true, nullptr);
        if (skin) state->SetSkin(skin);
    } else {
        // Without an instance a throwaway skeleton is posed, and null names then select the first
        // animation and the default skin.
        temporary = std::make_unique<CSkeletonInstance>(sprite);
        state = temporary.get();
        state->SetAnimation(animation, true, nullptr);
        state->SetSkin(skin);
    }
    if (state->skeleton == nullptr) return;
    SkSkeleton_SetYDown(true);
    state->Update(frame, x, y, xscale, yscale, angle, instance, nullptr);
    // Repeated because Update returns early, before the transform, when there is no instance and
    // nothing changed.
    state->skeleton->UpdateWorldTransform();
    std::vector<const char*> hits;
    for (const SkSlot* slot : state->skeleton->drawOrder) {
        if (SlotHit(*state->skeleton, *slot, px, py)) hits.push_back(slot->data->name.c_str());
    }
    // The draw order runs from back to front, so it is reversed to put the topmost slot first:
    // body, arm, hat is listed as hat, arm, body.
    std::vector<std::string> names(hits.rbegin(), hits.rend());
    for (const std::string& name : names) s.ListAddString(list, name.c_str());
}

bool Skeleton_SetupExtent(const CSkeletonSprite* sprite, int32_t* width, int32_t* height) {
    // A temporary skeleton is measured, so no live instance loses its pose.
    CSkeletonInstance temporary(sprite);
    if (temporary.skeleton == nullptr) return false;
    SkSkeleton& skeleton = *temporary.skeleton;
    skeleton.SetToSetupPose();
    // Measured at the origin and at scale 1, so the extent does not depend on where an instance
    // stands.
    skeleton.x = skeleton.y = 0;
    skeleton.scaleX = skeleton.scaleY = 1;
    SkSkeleton_SetYDown(true);
    skeleton.UpdateWorldTransform();
    double minX = 2147483648.0, minY = 2147483648.0, maxX = -2147483648.0, maxY = -2147483648.0;
    bool any = false;
    std::vector<float> v;
    for (const SkSlot& slot : skeleton.slots) {
        const SkAttachment* a = slot.attachment;
        if (a == nullptr) continue;
        if (a->type == SK_ATTACHMENT_REGION) {
            v.assign(8, 0.0f);
            SkRegion_ComputeWorldVertices(static_cast<const SkRegionAttachment*>(a), *slot.bone, v.data(), 0, 2);
        } else if (a->type == SK_ATTACHMENT_MESH) {
            const auto* m = static_cast<const SkMeshAttachment*>(a);
            v.assign(size_t(m->worldVerticesLength), 0.0f);
            SkVertex_ComputeWorldVertices(m, slot, skeleton, 0, m->worldVerticesLength, v.data(), 0, 2);
        } else {
            // Regions and meshes are measured; bounding boxes and other kinds have no picture and
            // would distort the size.
            continue;
        }
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            any = true;
            minX = std::fmin(minX, v[i]);
            maxX = std::fmax(maxX, v[i]);
            minY = std::fmin(minY, v[i + 1]);
            maxY = std::fmax(maxY, v[i + 1]);
        }
    }
    // With no vertex found the limits still hold their starting values, so the outputs are left
    // alone. Otherwise the size is rounded by adding a half: 99.6 becomes 100.
    if (!any) return false;
    *width = int32_t(maxX - minX + 0.5);
    *height = int32_t(maxY - minY + 0.5);
    return true;
}

// --- instance seams ----------------------------------------------------------------------------------

CSkeletonInstance* Skeleton_MakeInstance(int32_t sprite) {
    const CSprite* s = Sprite_Data(sprite);
    // Null just for an unknown sprite; one without skeleton data gives an empty instance. The
    // caller owns the result.
    return s != nullptr ? new CSkeletonInstance(s->skeleton) : nullptr;
}

CSkeletonInstance* Skeleton_CopyInstance(const CSkeletonInstance* state) {
    auto* copy = new CSkeletonInstance();
    // The source must not be null, and the copy belongs to the caller.
    copy->CopyFrom(*state);
    return copy;
}

float Skeleton_InstanceFrameCount(CInstance* instance) {
    CSkeletonInstance* state = Instance_GetSkeletonAnimation(instance);
    // Counted at the rate of the instance's own sprite, and 0 when it has no skeleton.
    return state ? state->GetTrackFrame(Sprite_Data(instance->m_spriteIndex), 0) : 0.0f;
}

bool Skeleton_InstanceMatches(const CSkeletonInstance* state, int32_t sprite) {
    const CSprite* s = Sprite_Data(sprite);
    // Compares the skeleton data, not the sprite number, so a state is still valid after a switch
    // between sprites that share their data.
    return s != nullptr && s->skeleton != nullptr && state->skeletonData == s->skeleton->skeletonData;
}
