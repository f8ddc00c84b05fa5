// Builtin variables of instances: their getters, setters and registration.
#include "engine/code/sequence_provider.h"
#include "engine/code/sprite_facts_provider.h"
#include "engine/object/skeleton_provider.h"
#include "engine/object/instance_variables.h"
#include "engine/value/graphics_facts_provider.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/core/frame_settings.h"
#include "engine/core/time_source.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object_state.h"
#include "engine/object/room_provider.h"
#include "engine/value/convert.h"
#include "engine/value/instance.h"
#include "engine/value/physics_provider.h"
#include "engine/value/value.h"

namespace {

// Index of `x`, the first instance variable, in the table.
int32_t& FirstIndex() { return Object_State().firstInstanceVariable; }

// Single precision, so the degree conversions in ReadRotation and ReadAngularVelocity stay in
// float arithmetic throughout.
constexpr float kPiF = 3.14159265358979323846f;

// --- conversions ---------------------------------------------------------------

// Nearest float, with the hardware's overflow to infinity defined for every input.
float ToFloat(double d) {
    // A double exactly halfway between FLT_MAX and the next step of that size would round to even,
    // which means upwards to infinity. That is why the test against this limit is strict and the
    // limit itself falls through to the infinity line.
    constexpr double kOverflow = 340282356779733661637539395458142568448.0;  // FLT_MAX + half an ulp
    // Casting a finite double outside the float range is undefined in C++, so only values that fit
    // reach the cast here. NaN fails the range comparison and needs its own test; infinity falls
    // through to the last line.
    if (std::fabs(d) <= FLT_MAX || std::isnan(d)) return static_cast<float>(d);
    // Values just past FLT_MAX but nearer to it than to the next step round back to FLT_MAX with
    // the sign kept. For example, 3.4028235e38 lies in this narrow band and gives FLT_MAX, while
    // 3.5e38 becomes infinity.
    if (std::fabs(d) < kOverflow) return static_cast<float>(std::copysign(static_cast<double>(FLT_MAX), d));
    return d > 0 ? INFINITY : -INFINITY;
}

// nearbyint follows the current rounding mode, which by default sends ties to the even neighbour:
// 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. The truncation afterwards then only changes the type.
int32_t Rounded(double d) { return Double_TruncToInt32(std::nearbyint(d)); }
// Drops the fraction towards zero, so 2.9 gives 2 and -0.5 gives 0. SetAlarm and SetLayer use this
// one, whereas the path and timeline integers use Rounded.
int32_t Truncated(double d) { return Double_TruncToInt32(d); }

// Shared entry for numeric conversion, so that the setters here which need a plain number all read
// an RValue by the same rules.
double Number(RValue* value) { return BuiltinVariable_Number(value); }
float FloatN(RValue* value) { return ToFloat(Number(value)); }

// Boolean rules of the setters.
bool RuleB1(RValue* value) { return Rounded(Number(value)) > 0.5; }
// Differs from RuleB1 for negative numbers: -1 rounds to -1, which is not 0 and so counts as true
// here, but is not above 0.5 and so counts as false there. Both treat 0.5 as false, because the
// tie rounds to 0.
bool RuleB2(RValue* value) { return Rounded(FloatN(value)) != 0; }
// Compares without rounding first: 0.5 is false, 0.6 is true, and every negative number is false.
// The physics switches use it.
bool RuleB3(RValue* value) { return Number(value) > 0.5; }
// Leaves the decision to the argument reader used for function arguments, instead of going through
// Number like the other three rules.
bool RuleB4(RValue* value) { return Arg_GetBool(value, 0); }

// Touches the given bit alone and has no side effects. A flag that other structures depend on
// needs more than this, as SetSolid shows.
void SetFlag(CInstance* instance, uint32_t bit, bool on) {
    if (on) {
        instance->m_instanceFlags |= bit;
    } else {
        instance->m_instanceFlags &= ~bit;
    }
}

// The true result tells the caller that the read succeeded, which lets getters end with "return
// Real(...)". The same convention holds for Flag, Undefined and Ref.
bool Real(RValue* result, double d) {
    RValue_InitReal(result, d);
    return true;
}
// Boolean variables are handed out as the numbers 1 and 0, not as a separate boolean kind.
bool Flag(RValue* result, bool on) { return Real(result, on ? 1.0 : 0.0); }
// Undefined is a successful answer, not a failure: the physics getters use it to say that there is
// no body or no world without raising an error.
bool Undefined(RValue* result) {
    RValue_InitUndefined(result);
    return true;
}
bool Ref(RValue* result, int32_t type, int32_t index) {
    BuiltinVariable_SetRef(result, type, index);
    return true;
}

// Quotient that gives 0 instead of dividing by zero.
float Over(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// --- instance operations ----------------------------------------------------------------

void QueueCollisionUpdate(CInstance* instance) { Instance_QueueCollisionUpdate(instance); }

void UpdateSimpleDrawFlag(CInstance* instance) { Instance_UpdateSimpleDrawFlag(instance); }

float Op_GetImageIndex(CInstance* instance) { return Instance_GetImageIndex(instance); }

// When this returns false the callers must not rely on the contents of out; GetSpriteMeasure
// answers 0 in that case.
bool SpriteMetricsOf(int32_t sprite, SpriteMetrics* out) {
    return SpriteFacts_Provider().SpriteMetricsOf(sprite, out);
}

float Op_GetImageNumber(CInstance* instance) { return Instance_GetImageNumber(instance); }

// Creates the record on first use, so it is called from setters only. The getters look at
// m_pPathAndTimeline themselves and answer with a default when it is null, which keeps a mere read
// from allocating.
CPathAndTimeline* PathState(CInstance* instance) {
    if (!instance->m_pPathAndTimeline) {
        auto* state = new CPathAndTimeline();
        // A record made for a variable starts with everything at 0 but the
        // two indexes and the timeline speed.
        state->pathScale = 0.0f;
        // From here on the getters read the record instead of their absent defaults. path_scale,
        // for instance, reads 1 while there is no record, but 0 after a script has assigned only
        // path_speed.
        instance->m_pPathAndTimeline = state;
    }
    return instance->m_pPathAndTimeline;
}

// NaN fails both comparisons and is returned unchanged; every other input ends up in the range 0
// to 1.
float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

// --- instance adapter ------------------------------------------------------------------
// An instance variable given a self that is not an instance reads and writes
// the name as an ordinary member of that object.

using InstanceGetFn = bool (*)(CInstance* instance, int32_t arrayIndex, RValue* result);
using InstanceSetFn = bool (*)(CInstance* instance, int32_t arrayIndex, RValue* value);

// Accepts null and answers false for it, so the adapters can test self once. The static_cast to
// CInstance that follows is valid only after this check.
bool IsInstance(const ZMObjectBase* self) { return self && self->m_kind == OBJECT_KIND_INSTANCE; }

// Turns a getter written for CInstance into one that takes any self. Row is fixed at compile time,
// while the table position is known only after registration, so the two are added at each call:
// with a first index of 100, alarm (row 16) is looked up as variable 116. A null self returns
// false and leaves result untouched.
template <int32_t Row, InstanceGetFn Fn>
bool Get(ZMObjectBase* self, int32_t arrayIndex, RValue* result) {
    if (IsInstance(self)) return Fn(static_cast<CInstance*>(self), arrayIndex, result);
    return self && Variable_GetOnObject(self, FirstIndex() + Row, arrayIndex, result);
}

// Setter counterpart of Get with the same index arithmetic. On an object that is not an instance,
// none of the conversions or side effects of Fn apply, since the value goes to the member
// unchanged by this code.
template <int32_t Row, InstanceSetFn Fn>
bool Set(ZMObjectBase* self, int32_t arrayIndex, RValue* value) {
    if (IsInstance(self)) return Fn(static_cast<CInstance*>(self), arrayIndex, value);
    return self && Variable_SetOnObject(self, FirstIndex() + Row, arrayIndex, value);
}

// --- position and motion --------------------------------------------------------------

template <float CInstance::*Field>
bool GetField(CInstance* instance, int32_t, RValue* result) {
    // The float is widened to double on the way out, so a script that stores 0.1 reads back about
    // 0.100000001.
    return Real(result, instance->*Field);
}
template <float CInstance::*Field>
bool SetField(CInstance* instance, int32_t, RValue* value) {
    // A bare store with no follow-up work. It suits only variables that no other state has to
    // follow; those use a setter of their own.
    instance->*Field = FloatN(value);
    return true;
}

// Instance_SetPosition takes both coordinates, so the one that is not being assigned is passed
// back from its field. SetY mirrors this.
bool SetX(CInstance* instance, int32_t, RValue* value) {
    Instance_SetPosition(instance, FloatN(value), instance->m_y);
    return true;
}
bool SetY(CInstance* instance, int32_t, RValue* value) {
    Instance_SetPosition(instance, instance->m_x, FloatN(value));
    return true;
}
// hspeed, vspeed, direction and speed go through instance operations and not through SetField. For
// this reason their rows in kFieldRows use RealField, without the plain store mark.
bool SetHSpeed(CInstance* instance, int32_t, RValue* value) {
    Instance_SetHSpeed(instance, FloatN(value));
    return true;
}
bool SetVSpeed(CInstance* instance, int32_t, RValue* value) {
    Instance_SetVSpeed(instance, FloatN(value));
    return true;
}
bool SetDirection(CInstance* instance, int32_t, RValue* value) {
    Instance_SetDirection(instance, FloatN(value));
    return true;
}
bool SetSpeed(CInstance* instance, int32_t, RValue* value) {
    Instance_SetSpeed(instance, FloatN(value));
    return true;
}

// --- identity and state ---------------------------------------------------------------

template <uint32_t Bit>
bool GetFlagBit(CInstance* instance, int32_t, RValue* result) {
    // The mask may leave a high bit set, so it is reduced to a bool before it becomes a number.
    return Flag(result, (instance->m_instanceFlags & Bit) != 0);
}

// Answers a plain number, unlike id and sprite_index, which answer typed references. Its entry in
// kFieldRows is therefore of the integer kind.
bool GetObjectIndex(CInstance* instance, int32_t, RValue* result) { return Real(result, instance->m_objectIndex); }

bool GetIdOfInstance(CInstance* instance, int32_t, RValue* result) {
    return Ref(result, kRefTypeInstance, instance->m_id);
}

// `id` keeps its own adapter: a plain struct answers -1.
bool GetId(ZMObjectBase* self, int32_t arrayIndex, RValue* result);

// An index outside the array falls back to slot 0 instead of failing, so alarm[-1] and
// alarm[INSTANCE_ALARM_COUNT] both read and write alarm[0]. Getter and setter share this function
// and so agree on the slot.
int32_t AlarmIndex(int32_t arrayIndex) {
    return arrayIndex >= 0 && arrayIndex < INSTANCE_ALARM_COUNT ? arrayIndex : 0;
}
bool GetAlarm(CInstance* instance, int32_t arrayIndex, RValue* result) {
    return Real(result, instance->m_alarm[AlarmIndex(arrayIndex)]);
}
bool SetAlarm(CInstance* instance, int32_t arrayIndex, RValue* value) {
    // The stored count is whole: assigning 2.9 sets the alarm to 2.
    instance->m_alarm[AlarmIndex(arrayIndex)] = Truncated(Number(value));
    return true;
}

// Switching solid on and off is not symmetrical. Turning it on marks the bounding box stale and
// queues a collision update, even if the flag was already set. Turning it off can only take the
// instance out of the collision tree.
bool SetSolid(CInstance* instance, int32_t, RValue* value) {
    if (RuleB2(value)) {
        // The dirty bit goes in together with the solid bit and before the queueing, so whoever
        // handles the update finds both already in place.
        instance->m_instanceFlags |= INSTANCE_FLAG_SOLID | INSTANCE_FLAG_BBOX_DIRTY;
        QueueCollisionUpdate(instance);
        return true;
    }
    instance->m_instanceFlags &= ~INSTANCE_FLAG_SOLID;
    // Being solid is only one reason to be in the tree. The instance stays if its object takes
    // collisions anyway or if the tree currently holds every instance; otherwise it is removed.
    if (!Instance_ObjectTakesCollisions(instance) && !CollisionTree_HoldsAll()) CollisionTree_RemoveInstance(instance);
    return true;
}

template <uint32_t Bit>
bool SetFlagB2(CInstance* instance, int32_t, RValue* value) {
    // Used for visible and persistent, where -1 switches the flag on. SetFlagB1 below serves the
    // two timeline flags, where -1 switches it off.
    SetFlag(instance, Bit, RuleB2(value));
    return true;
}
template <uint32_t Bit>
bool SetFlagB1(CInstance* instance, int32_t, RValue* value) {
    SetFlag(instance, Bit, RuleB1(value));
    return true;
}

// A change of depth also affects room bookkeeping, so it is reported to the room provider and not
// just stored.
bool SetDepth(CInstance* instance, int32_t, RValue* value) {
    const float depth = FloatN(value);
    // The comparison uses the value after narrowing to float, so assigning 0.1 twice counts as no
    // change the second time and queues nothing. Scripts that set depth in every step thus cause
    // no repeated work.
    if (depth == instance->m_depth) return true;
    instance->m_depth = depth;
    // Queued after the field is written, because the provider gets only the instance and has to
    // find the new depth there.
    Room_Provider().QueueDepthChange(instance);
    return true;
}

// --- bounding box ------------------------------------------------------------------------

template <float CInstance::*Edge>
bool GetBoundingEdge(CInstance* instance, int32_t, RValue* result) {
    // The box is brought up to date only when somebody reads it: code that changes it sets the
    // dirty bit, and the first read of an edge pays for the computation. Reading the m_bbox fields
    // directly would skip this step, which is why the bbox rows do not appear in kFieldRows.
    if (instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) {
        Compute_BoundingBox(instance, true);
    }
    return Real(result, instance->*Edge);
}

// --- sprite and image -------------------------------------------------------------------

int32_t ReadSpriteRef(RValue* value) {
    // The count is fetched at each assignment and not cached, so the reader works with the number
    // of sprites at that moment. sprite_index and mask_index share this path and accept the same
    // values.
    const int32_t count = SpriteFacts_Provider().SpriteCount();
    return Arg_GetRef(value, 0, kRefTypeSprite, count, nullptr, true);
}

bool GetSpriteIndex(CInstance* instance, int32_t, RValue* result) {
    return Ref(result, kRefTypeSprite, instance->m_spriteIndex);
}
bool SetSpriteIndex(CInstance* instance, int32_t, RValue* value) {
    // The reference is decoded before the instance is touched, so the change itself starts with a
    // finished index.
    const int32_t sprite = ReadSpriteRef(value);
    Instance_SetSpriteIndex(instance, sprite);
    return true;
}

// Reads through an instance operation although the setter of image_index stores the raw field.
// What is read may therefore differ from m_imageIndex, and the variable has no entry in
// kFieldRows.
bool GetImageIndex(CInstance* instance, int32_t, RValue* result) { return Real(result, Op_GetImageIndex(instance)); }

bool GetImageSingle(CInstance* instance, int32_t, RValue* result) {
    // Any speed other than zero, negative speeds and NaN included, means the image is animating,
    // which is reported as -1. Only a stopped image has a single frame to report.
    if (!(instance->m_imageSpeed == 0.0f)) return Real(result, -1.0);
    return Real(result, Op_GetImageIndex(instance));
}
// One assignment controls two fields. A value of 3 puts the image on frame 3 and stops it, after
// which the getter reports the frame. A value of -1 sets the speed to 1 and leaves the frame where
// it was, after which the getter reports -1.
bool SetImageSingle(CInstance* instance, int32_t, RValue* value) {
    const double n = Number(value);
    // The sign is tested on the double, before narrowing, so a tiny negative number still counts
    // as negative. NaN is not below 0 and takes the other branch.
    if (n < 0) {
        instance->m_imageSpeed = 1.0f;
    } else {
        instance->m_imageIndex = ToFloat(n);
        instance->m_imageSpeed = 0.0f;
    }
    return true;
}

bool GetImageNumber(CInstance* instance, int32_t, RValue* result) {
    return Real(result, Op_GetImageNumber(instance));
}

template <int32_t SpriteMetrics::*Measure, float CInstance::*Scale>
bool GetSpriteMeasure(CInstance* instance, int32_t, RValue* result) {
    // Zero-initialised so that no stray values can be read, whatever the lookup fills in.
    SpriteMetrics metrics{};
    // An index without metrics, such as that of an instance with no sprite, measures 0 instead of
    // being an error.
    if (!SpriteMetricsOf(instance->m_spriteIndex, &metrics)) return Real(result, 0.0);
    // The scale keeps its sign: a sprite 32 wide at a horizontal scale of -1.5 gives -48. Rotation
    // plays no part, so these are not the sizes of the bounding box.
    return Real(result, static_cast<float>(metrics.*Measure) * (instance->*Scale));
}

// The scales and the angle are set through instance operations, not by a plain store, and so their
// rows in kFieldRows carry no plain store mark.
bool SetImageXScale(CInstance* instance, int32_t, RValue* value) {
    Instance_SetImageXScale(instance, FloatN(value));
    return true;
}
bool SetImageYScale(CInstance* instance, int32_t, RValue* value) {
    Instance_SetImageYScale(instance, FloatN(value));
    return true;
}
bool SetImageAngle(CInstance* instance, int32_t, RValue* value) {
    Instance_SetImageAngle(instance, FloatN(value));
    return true;
}
bool SetImageAlpha(CInstance* instance, int32_t, RValue* value) {
    // Stored as given, with no clamping to the range 0 to 1.
    instance->m_imageAlpha = FloatN(value);
    // Must follow the store: the operation receives only the instance, so called earlier it would
    // judge the old alpha. The same order holds in SetImageBlend.
    UpdateSimpleDrawFlag(instance);
    return true;
}
bool GetImageBlend(CInstance* instance, int32_t, RValue* result) { return Real(result, instance->m_imageBlend); }
bool SetImageBlend(CInstance* instance, int32_t, RValue* value) {
    // Read as a 32-bit integer, not through FloatN, because a float has only 24 bits of precision:
    // 4294967295 would turn into 4294967296 on the way.
    instance->m_imageBlend = Arg_GetUint32(value, 0);
    UpdateSimpleDrawFlag(instance);
    return true;
}

bool GetMaskIndex(CInstance* instance, int32_t, RValue* result) {
    return Ref(result, kRefTypeSprite, instance->m_maskIndex);
}
bool SetMaskIndex(CInstance* instance, int32_t, RValue* value) {
    const int32_t sprite = ReadSpriteRef(value);
    Instance_SetMaskIndex(instance, sprite);
    return true;
}

// --- paths and timelines -------------------------------------------------------------------

bool GetPathIndex(CInstance* instance, int32_t, RValue* result) {
    // No record means no path, reported as a reference with index -1. The record is only looked
    // at, never created, by this and the getters below.
    const CPathAndTimeline* state = instance->m_pPathAndTimeline;
    return Ref(result, kRefTypePath, state ? state->pathIndex : -1);
}

// A float of the record; `absent` when the instance has none.
template <float CPathAndTimeline::*Field, int Absent>
bool GetPathFloat(CInstance* instance, int32_t, RValue* result) {
    const CPathAndTimeline* state = instance->m_pPathAndTimeline;
    // Absent is a template argument because the defaults differ: 1 for path_scale, -1 for
    // timeline_position and timeline_speed, and 0 for the other floats.
    return Real(result, state ? static_cast<double>(state->*Field) : Absent);
}
template <int32_t CPathAndTimeline::*Field, int Absent>
bool GetPathInt(CInstance* instance, int32_t, RValue* result) {
    const CPathAndTimeline* state = instance->m_pPathAndTimeline;
    return Real(result, state ? state->*Field : Absent);
}
template <float CPathAndTimeline::*Field>
bool SetPathFloat(CInstance* instance, int32_t, RValue* value) {
    // The value is converted before PathState is called, so a record is allocated only once there
    // is a number to put in it. The other two setters of the record keep the same order.
    const float n = FloatN(value);
    PathState(instance)->*Field = n;
    return true;
}
template <float CPathAndTimeline::*Field>
bool SetPathClamped(CInstance* instance, int32_t, RValue* value) {
    // Serves the two path positions, which are fractions of the path: 1.2 is stored as 1 and -0.3
    // as 0.
    const float n = Clamp01(FloatN(value));
    PathState(instance)->*Field = n;
    return true;
}
template <int32_t CPathAndTimeline::*Field>
bool SetPathInt(CInstance* instance, int32_t, RValue* value) {
    // Ties go to the even number, so 2.5 stores 2 and 3.5 stores 4. The detour through float means
    // whole numbers above 16777216 may lose their last digits.
    const int32_t n = Rounded(FloatN(value));
    PathState(instance)->*Field = n;
    return true;
}

// --- game-wide values (self is not consulted) -------------------------------------------------

bool GetAsyncLoad(ZMObjectBase*, int32_t, RValue* result) {
    // The map is whichever one the frame pass currently holds, so the answer depends on when the
    // variable is read.
    return Ref(result, kRefTypeDsMap, FramePass_AsyncLoad());
}
// event_data: the map of the sequence event being delivered, else that of
// a skeletal animation event.
bool GetEventData(ZMObjectBase*, int32_t, RValue* result) {
    // Map 0 is a valid index, hence the test for >= 0 below. If neither provider has an event in
    // progress, the skeleton provider's answer is returned as it stands.
    const int32_t map = Sequence_Provider().EventDataMap();
    return Ref(result, kRefTypeDsMap, map >= 0 ? map : Skeleton_Provider().EventDataMap());
}
bool GetDisplayAA(ZMObjectBase*, int32_t, RValue* result) {
    return Real(result, GraphicsFacts_Provider().DisplayAAMask());
}
bool GetDeltaTime(ZMObjectBase*, int32_t, RValue* result) {
    return Real(result, static_cast<double>(Run_FrameDelta()));
}
// A constant answer that does not depend on the platform or the renderer.
bool GetWebGLEnabled(ZMObjectBase*, int32_t, RValue* result) { return Real(result, 1.0); }

// --- physics -----------------------------------------------------------------------------------

PhysicsWorldState WorldState(float* scale) {
    *scale = 0.0f;
    return Physics_Provider().CurrentWorld(scale);
}

// Frames per second of the physics speed variables.
float PhysicsFPS() {
    // The source of the frame rate depends on the timing mode: the time source in version 2, the
    // room speed otherwise. Without a room speed the answer is 0, which makes the per-frame
    // getters return 0 and leaves the per-frame setters with a velocity of 0.
    const FrameSettings& frame = Run_FrameSettings();
    if (frame.version2) return static_cast<float>(TimeSource_GetFPS());
    return frame.roomSpeed ? static_cast<float>(*frame.roomSpeed) : 0.0f;
}

bool BodyOf(CInstance* instance, PhysicsBodyState* body) {
    // The pointer test comes first, so the provider is asked only about instances that have a
    // physics object. The contents of body count only when this returns true.
    return instance->m_pPhysicsObject && Physics_Provider().BodyState(instance, body);
}

// Getter over the body alone.
template <float (*Read)(const PhysicsBodyState&)>
bool GetBody(CInstance* instance, int32_t, RValue* result) {
    // Works on a snapshot taken at each read, so nothing here outlives the call or has to be kept
    // in step with the simulation.
    PhysicsBodyState body{};
    // Reading from an instance without physics is allowed and gives undefined, while assigning to
    // the same variable is reported as an error by RequireBody.
    if (!BodyOf(instance, &body)) return Undefined(result);
    return Real(result, Read(body));
}

// Getter over the body in room units: needs the room's world and its scale.
template <float (*Read)(const PhysicsBodyState&, float scale, float fps)>
bool GetScaled(CInstance* instance, int32_t, RValue* result) {
    PhysicsBodyState body{};
    if (!BodyOf(instance, &body)) return Undefined(result);
    float scale = 0.0f;
    // Without a ready world there is no scale to convert with, so having a body is not enough
    // here.
    if (WorldState(&scale) != PhysicsWorldState::Ready) return Undefined(result);
    return Real(result, Read(body, scale, PhysicsFPS()));
}

// The body holds radians and scripts see degrees: an angle of pi/2 reads as 90.
float ReadRotation(const PhysicsBodyState& b) { return b.angle * 180.0f / kPiF; }
float ReadAngularVelocity(const PhysicsBodyState& b) { return b.angularVelocity * 180.0f / kPiF; }
float ReadAngularDamping(const PhysicsBodyState& b) { return b.angularDamping; }
float ReadLinearDamping(const PhysicsBodyState& b) { return b.linearDamping; }
// The switches are returned as floats so that these readers share one signature and fit GetBody.
float ReadBullet(const PhysicsBodyState& b) { return b.bullet ? 1.0f : 0.0f; }
float ReadFixedRotation(const PhysicsBodyState& b) { return b.fixedRotation ? 1.0f : 0.0f; }
float ReadActive(const PhysicsBodyState& b) { return b.active ? 1.0f : 0.0f; }
float ReadMass(const PhysicsBodyState& b) { return b.mass; }
float ReadInertia(const PhysicsBodyState& b) {
    // Parallel axis theorem: the mass times the squared distance of its centre from the body
    // origin is added, which moves the inertia from the centre of mass to the origin. With inertia
    // 2, mass 3 and a centre at (1, 2) the result is 2 + 3 * 5 = 17.
    return b.inertia + b.mass * (b.localCentreX * b.localCentreX + b.localCentreY * b.localCentreY);
}
float ReadDynamic(const PhysicsBodyState& b) { return b.type == PHYSICS_BODY_DYNAMIC ? 1.0f : 0.0f; }
float ReadKinematic(const PhysicsBodyState& b) { return b.type == PHYSICS_BODY_KINEMATIC ? 1.0f : 0.0f; }
float ReadSleeping(const PhysicsBodyState& b) { return b.awake ? 0.0f : 1.0f; }

// Scale is the size of one room unit in physics units, so reading divides by it and the setters
// multiply: a body at 5 with scale 0.1 is at 50 in the room.
float ReadPositionX(const PhysicsBodyState& b, float scale, float) { return Over(b.x, scale); }
float ReadPositionY(const PhysicsBodyState& b, float scale, float) { return Over(b.y, scale); }
float ReadVelocityX(const PhysicsBodyState& b, float scale, float) { return Over(b.vx, scale); }
float ReadVelocityY(const PhysicsBodyState& b, float scale, float) { return Over(b.vy, scale); }
float ReadSpeedX(const PhysicsBodyState& b, float scale, float fps) { return Over(Over(b.vx, scale), fps); }
float ReadSpeedY(const PhysicsBodyState& b, float scale, float fps) { return Over(Over(b.vy, scale), fps); }
float ReadComX(const PhysicsBodyState& b, float scale, float) { return Over(b.worldCentreX, scale); }
float ReadComY(const PhysicsBodyState& b, float scale, float) { return Over(b.worldCentreY, scale); }
float ReadSpeed(const PhysicsBodyState& b, float scale, float fps) {
    // Both components are brought to room units per frame before the length is taken, so phy_speed
    // agrees with phy_speed_x and phy_speed_y: components 3 and 4 give 5.
    const float sx = Over(Over(b.vx, scale), fps), sy = Over(Over(b.vy, scale), fps);
    return std::sqrt(sx * sx + sy * sy);
}
float ReadPreviousX(const PhysicsBodyState& b, float scale, float) { return Over(b.previousX, scale); }
float ReadPreviousY(const PhysicsBodyState& b, float scale, float) { return Over(b.previousY, scale); }

const char* ObjectNameOf(CInstance* instance) {
    // The name ends up in a %s of the error message, where a null pointer would be undefined
    // behaviour.
    const char* name = Variable_InstanceObjectName(instance);
    return name ? name : "<undefined>";
}

// The physics-object check of every physics setter.
bool RequireBody(CInstance* instance, PhysicsBodyState* body) {
    // Besides checking, this fills in the body for the caller, which the position and velocity
    // setters need to keep the axis they are not changing.
    if (BodyOf(instance, body)) return true;
    ReportError("Can not set the physics property for object \"%s\", as physics have not been enabled for this object.",
                ObjectNameOf(instance));
    return false;
}

// Setter over the body alone.
template <void (*Apply)(CInstance*, const PhysicsBodyState&, RValue*)>
bool SetBody(CInstance* instance, int32_t, RValue* value) {
    PhysicsBodyState body{};
    // The false result marks the assignment as failed after the error has been reported. Nothing
    // has been converted or applied by then.
    if (!RequireBody(instance, &body)) return false;
    // The raw value is passed on because the Apply functions differ in how they read it: as a
    // float for angles and damping, by RuleB3 for switches.
    Apply(instance, body, value);
    return true;
}

// Setter in room units: no room does nothing; a room without a world is an error.
template <void (*Apply)(CInstance*, const PhysicsBodyState&, float n, float scale, float fps)>
bool SetScaled(CInstance* instance, int32_t, RValue* value) {
    float scale = 0.0f;
    // The world is checked before the body, and the order can be noticed: outside any room an
    // assignment to an instance without physics is dropped quietly, where checking the body first
    // would report an error.
    switch (WorldState(&scale)) {
        case PhysicsWorldState::NoRoom: return true;
        case PhysicsWorldState::NoWorld:
            ReportError("Can not set any physics properties as physics has not been in this room.");
            return false;
        case PhysicsWorldState::Ready: break;
    }
    PhysicsBodyState body{};
    if (!RequireBody(instance, &body)) return false;
    // The number is converted here once, so the room-unit Apply functions do only arithmetic. They
    // multiply by the same scale and frame rate that GetScaled divides by.
    Apply(instance, body, FloatN(value), scale, PhysicsFPS());
    return true;
}

void ApplyRotation(CInstance* instance, const PhysicsBodyState&, RValue* value) {
    // The number goes to the provider just as it was assigned. The getter, by contrast, does its
    // conversion from radians to degrees in this file.
    Physics_Provider().SetAngle(instance, FloatN(value));
}
void ApplyAngularVelocity(CInstance* instance, const PhysicsBodyState&, RValue* value) {
    Physics_Provider().SetAngularVelocity(instance, FloatN(value));
}
template <bool Angular>
void ApplyDamping(CInstance* instance, const PhysicsBodyState&, RValue* value) {
    // Angular picks which of the two dampings is set, so one function serves both variables.
    Physics_Provider().SetDamping(instance, Angular, FloatN(value));
}
template <PhysicsBodySwitch Which>
void ApplySwitch(CInstance* instance, const PhysicsBodyState&, RValue* value) {
    // A switch goes on only above 0.5, so -1 turns it off, unlike with visible or persistent.
    Physics_Provider().SetSwitch(instance, Which, RuleB3(value));
}

// Expects physics units; the callers have already applied the scale. The same goes for PushBody.
void MoveBody(CInstance* instance, float x, float y) {
    Physics_Provider().SetPosition(instance, x, y);
}
void PushBody(CInstance* instance, float vx, float vy) {
    Physics_Provider().SetLinearVelocity(instance, vx, vy);
}
// The provider sets both coordinates at once, so y is taken from the snapshot. It is already in
// physics units and must not be scaled again. With scale 0.1, assigning 50 moves the body to x = 5
// and leaves y as it was.
void ApplyPositionX(CInstance* i, const PhysicsBodyState& b, float n, float scale, float) { MoveBody(i, n * scale, b.y); }
void ApplyPositionY(CInstance* i, const PhysicsBodyState& b, float n, float scale, float) { MoveBody(i, b.x, n * scale); }
void ApplyVelocityX(CInstance* i, const PhysicsBodyState& b, float n, float scale, float) { PushBody(i, n * scale, b.vy); }
void ApplyVelocityY(CInstance* i, const PhysicsBodyState& b, float n, float scale, float) { PushBody(i, b.vx, n * scale); }
// Inverse of ReadSpeedX: 1 room unit per frame at scale 0.1 and 60 frames per second becomes a
// velocity of 6. The vertical velocity is passed through unchanged.
void ApplySpeedX(CInstance* i, const PhysicsBodyState& b, float n, float scale, float fps) {
    PushBody(i, n * scale * fps, b.vy);
}
void ApplySpeedY(CInstance* i, const PhysicsBodyState& b, float n, float scale, float fps) {
    PushBody(i, b.vx, n * scale * fps);
}

bool GetCollisionPoints(CInstance* instance, int32_t, RValue* result) {
    float scale = 0.0f;
    // Only the world is checked, not the body; the provider does the counting for this instance.
    if (WorldState(&scale) != PhysicsWorldState::Ready) return Undefined(result);
    return Real(result, Physics_Provider().ContactPointCount(instance));
}

// One coordinate of contact point (or normal) i of the collision being handled.
template <bool Normal, bool YAxis>
bool GetContact(CInstance* instance, int32_t arrayIndex, RValue* result) {
    float scale = 0.0f;
    // This comes before the index check, so without a world even a negative index gives undefined
    // and no error.
    if (WorldState(&scale) != PhysicsWorldState::Ready) return Undefined(result);
    // Only negative indexes are an error. An index past the last contact is left to the provider,
    // whose false answer is handled below as a read that succeeds.
    if (arrayIndex < 0) {
        // Indexed by the two template flags, so the message names the variable that the script
        // used: [1][0] is phy_col_normal_x.
        static constexpr const char* kNames[2][2] = {{"phy_collision_x", "phy_collision_y"},
                                                     {"phy_col_normal_x", "phy_col_normal_y"}};
        ReportError("Invalid index passed to %s %d", kNames[Normal][YAxis], arrayIndex);
        return false;
    }
    IPhysicsProvider& physics = Physics_Provider();
    float x = 0.0f, y = 0.0f;
    // Both coordinates are always fetched, and one is thrown away at the end. Reading x and y of a
    // point therefore takes two lookups.
    const bool found = Normal ? physics.ContactNormal(instance, arrayIndex, &x, &y)
                              : physics.ContactPoint(instance, arrayIndex, &x, &y);
    if (!found) return true;  // no such point: result stays unset
    return Real(result, YAxis ? y : x);
}

// --- layers and sequences -------------------------------------------------------------------------

bool GetLayer(CInstance* instance, int32_t, RValue* result) {
    // m_layerId is trusted only while the on-layer flag is set. The provider must also accept the
    // layer as static; in all other cases the answer is -1.
    const bool onLayer = (instance->m_instanceFlags & INSTANCE_FLAG_ON_LAYER) != 0;
    const bool known = onLayer && Room_Provider().LayerIsStatic(instance->m_layerId);
    return Real(result, known ? instance->m_layerId : -1);
}
bool SetLayer(CInstance* instance, int32_t, RValue* value) {
    // Converted before anything is changed, so the instance does not leave its layer until the
    // target is known.
    const int32_t layerId = Truncated(Number(value));
    IRoomProvider& rooms = Room_Provider();
    // Must run while m_layerId still holds the old layer: the call gets only the instance, and the
    // field is overwritten on the next line.
    rooms.RemoveFromLayer(instance);
    instance->m_layerId = layerId;
    rooms.AddToLayer(instance, layerId);
    return true;
}

bool GetSequenceInstance(CInstance* instance, int32_t, RValue* result) {
    // Undefined, not an object value with a null pointer, so an object result from this getter
    // always has something behind it.
    if (!instance->m_pSequenceInstance) return Undefined(result);
    // The value refers to the sequence instance itself, so a script changes the live object
    // through it and not a copy.
    result->obj = instance->m_pSequenceInstance;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
    return true;
}
bool SetDrawnBySequence(CInstance* instance, int32_t, RValue* value) {
    // The only flag setter that uses RuleB4, which is why it does not share SetFlagB1 or
    // SetFlagB2.
    SetFlag(instance, INSTANCE_FLAG_DRAWN_BY_SEQUENCE, RuleB4(value));
    return true;
}

// --- the registration table ----------------------------------------------------------------------

struct Row {
    // The name that scripts use. In rows made by the macros it comes from the same token as the
    // row number.
    const char* name;
    BuiltinVariableGetter getter;
    // Null for variables that can only be read.
    BuiltinVariableSetter setter;
};

// Row numbers in registration order; the adapters use them to find a
// variable's index when self is not an instance.
enum : int32_t {
    // The order must match kRows exactly. The assertions compare only counts, so two swapped
    // entries would compile, and objects that are not instances would then look up the wrong name.
    // A new variable needs an entry at the same place in both lists and a higher
    // kInstanceVariableCount.
    R_x, R_y, R_xprevious, R_yprevious, R_xstart, R_ystart, R_hspeed, R_vspeed, R_direction, R_speed,
    R_friction, R_gravity, R_gravity_direction, R_in_collision_tree, R_object_index, R_id, R_alarm, R_solid,
    R_visible, R_managed, R_persistent, R_depth, R_bbox_left, R_bbox_right, R_bbox_top, R_bbox_bottom,
    R_sprite_index, R_image_index, R_image_single, R_image_number, R_sprite_width, R_sprite_height,
    R_sprite_xoffset, R_sprite_yoffset, R_image_xscale, R_image_yscale, R_image_angle, R_image_alpha,
    R_image_blend, R_image_speed, R_mask_index, R_path_index, R_path_position, R_path_positionprevious,
    R_path_speed, R_path_scale, R_path_orientation, R_path_endaction, R_timeline_index, R_timeline_position,
    R_timeline_speed, R_timeline_running, R_timeline_loop, R_async_load, R_event_data, R_phy_rotation,
    R_phy_position_x, R_phy_position_y, R_phy_angular_velocity, R_phy_linear_velocity_x,
    R_phy_linear_velocity_y, R_phy_speed_x, R_phy_speed_y, R_phy_angular_damping, R_phy_linear_damping,
    R_phy_bullet, R_phy_fixed_rotation, R_phy_active, R_phy_mass, R_phy_inertia, R_phy_com_x, R_phy_com_y,
    R_phy_speed, R_phy_dynamic, R_phy_kinematic, R_phy_sleeping, R_phy_position_xprevious,
    R_phy_position_yprevious, R_phy_collision_points, R_phy_collision_x, R_phy_collision_y, R_phy_col_normal_x,
    R_phy_col_normal_y, R_display_aa, R_delta_time, R_webgl_enabled, R_layer, R_in_sequence,
    R_sequence_instance, R_drawn_by_sequence, R_count
};
// R_count is last and so equals the number of entries before it; this catches a name added to the
// enum without raising the shared count.
static_assert(R_count == kInstanceVariableCount, "instance variable rows");

bool GetId(ZMObjectBase* self, int32_t arrayIndex, RValue* result) {
    // Handled first, so an instance answers with a typed reference to itself whatever its class
    // name is.
    if (IsInstance(self)) return GetIdOfInstance(static_cast<CInstance*>(self), arrayIndex, result);
    // Class names are compared by content, and m_class may be null, so it is tested before strcmp
    // sees it.
    if (self && self->m_class && std::strcmp(self->m_class, "Object") == 0) {
        return Real(result, -1.0);
    }
    // Remaining objects, and null, take the ordinary adapter route: a member lookup by name, or
    // false for null. R_id has to be known here, so this body stands after the enum.
    return Get<R_id, GetIdOfInstance>(self, arrayIndex, result);
}

// For variables where both directions are a plain float access. These rows should also be the ones
// that use StoredRealField in kFieldRows.
#define IV_FIELD(name, field) {#name, Get<R_##name, GetField<&CInstance::field>>, Set<R_##name, SetField<&CInstance::field>>}
#define IV_RO(name, getter) {#name, Get<R_##name, getter>, nullptr}
// The preprocessor splits arguments at commas that are not inside parentheses, and angle brackets
// do not protect them. A getter with two template arguments, such as GetPathFloat, must therefore
// be wrapped in parentheses in the table.
#define IV_RW(name, getter, setter) {#name, Get<R_##name, getter>, Set<R_##name, setter>}

// Registered from top to bottom, which gives each variable its index. Rows written as plain braces
// hold functions that take self as it comes: id has its own adapter, and the game-wide values
// ignore self.
const Row kRows[] = {
    // position and motion
    IV_RW(x, GetField<&CInstance::m_x>, SetX),
    IV_RW(y, GetField<&CInstance::m_y>, SetY),
    IV_FIELD(xprevious, m_xprevious),
    IV_FIELD(yprevious, m_yprevious),
    IV_FIELD(xstart, m_xstart),
    IV_FIELD(ystart, m_ystart),
    IV_RW(hspeed, GetField<&CInstance::m_hspeed>, SetHSpeed),
    IV_RW(vspeed, GetField<&CInstance::m_vspeed>, SetVSpeed),
    IV_RW(direction, GetField<&CInstance::m_direction>, SetDirection),
    IV_RW(speed, GetField<&CInstance::m_speed>, SetSpeed),
    IV_FIELD(friction, m_friction),
    IV_FIELD(gravity, m_gravity),
    IV_FIELD(gravity_direction, m_gravityDirection),
    // identity and state
    IV_RO(in_collision_tree, GetFlagBit<INSTANCE_FLAG_IN_COLLISION_TREE>),
    IV_RO(object_index, GetObjectIndex),
    {"id", GetId, nullptr},
    IV_RW(alarm, GetAlarm, SetAlarm),
    IV_RW(solid, GetFlagBit<INSTANCE_FLAG_SOLID>, SetSolid),
    IV_RW(visible, GetFlagBit<INSTANCE_FLAG_VISIBLE>, SetFlagB2<INSTANCE_FLAG_VISIBLE>),
    IV_RO(managed, GetFlagBit<INSTANCE_FLAG_MANAGED>),
    IV_RW(persistent, GetFlagBit<INSTANCE_FLAG_PERSISTENT>, SetFlagB2<INSTANCE_FLAG_PERSISTENT>),
    IV_RW(depth, GetField<&CInstance::m_depth>, SetDepth),
    // bounding box
    IV_RO(bbox_left, GetBoundingEdge<&CInstance::m_bboxLeft>),
    IV_RO(bbox_right, GetBoundingEdge<&CInstance::m_bboxRight>),
    IV_RO(bbox_top, GetBoundingEdge<&CInstance::m_bboxTop>),
    IV_RO(bbox_bottom, GetBoundingEdge<&CInstance::m_bboxBottom>),
    // sprite and image
    IV_RW(sprite_index, GetSpriteIndex, SetSpriteIndex),
    IV_RW(image_index, GetImageIndex, SetField<&CInstance::m_imageIndex>),
    IV_RW(image_single, GetImageSingle, SetImageSingle),
    IV_RO(image_number, GetImageNumber),
    IV_RO(sprite_width, (GetSpriteMeasure<&SpriteMetrics::width, &CInstance::m_imageXScale>)),
    IV_RO(sprite_height, (GetSpriteMeasure<&SpriteMetrics::height, &CInstance::m_imageYScale>)),
    IV_RO(sprite_xoffset, (GetSpriteMeasure<&SpriteMetrics::xOrigin, &CInstance::m_imageXScale>)),
    IV_RO(sprite_yoffset, (GetSpriteMeasure<&SpriteMetrics::yOrigin, &CInstance::m_imageYScale>)),
    IV_RW(image_xscale, GetField<&CInstance::m_imageXScale>, SetImageXScale),
    IV_RW(image_yscale, GetField<&CInstance::m_imageYScale>, SetImageYScale),
    IV_RW(image_angle, GetField<&CInstance::m_imageAngle>, SetImageAngle),
    IV_RW(image_alpha, GetField<&CInstance::m_imageAlpha>, SetImageAlpha),
    IV_RW(image_blend, GetImageBlend, SetImageBlend),
    IV_FIELD(image_speed, m_imageSpeed),
    IV_RW(mask_index, GetMaskIndex, SetMaskIndex),
    // paths and timelines
    IV_RO(path_index, GetPathIndex),
    IV_RW(path_position, (GetPathFloat<&CPathAndTimeline::pathPosition, 0>),
          SetPathClamped<&CPathAndTimeline::pathPosition>),
    IV_RW(path_positionprevious, (GetPathFloat<&CPathAndTimeline::pathPositionPrevious, 0>),
          SetPathClamped<&CPathAndTimeline::pathPositionPrevious>),
    IV_RW(path_speed, (GetPathFloat<&CPathAndTimeline::pathSpeed, 0>), SetPathFloat<&CPathAndTimeline::pathSpeed>),
    IV_RW(path_scale, (GetPathFloat<&CPathAndTimeline::pathScale, 1>), SetPathFloat<&CPathAndTimeline::pathScale>),
    IV_RW(path_orientation, (GetPathFloat<&CPathAndTimeline::pathOrientation, 0>),
          SetPathFloat<&CPathAndTimeline::pathOrientation>),
    IV_RW(path_endaction, (GetPathInt<&CPathAndTimeline::pathEndAction, 0>),
          SetPathInt<&CPathAndTimeline::pathEndAction>),
    IV_RW(timeline_index, (GetPathInt<&CPathAndTimeline::timelineIndex, -1>),
          SetPathInt<&CPathAndTimeline::timelineIndex>),
    IV_RW(timeline_position, (GetPathFloat<&CPathAndTimeline::timelinePosition, -1>),
          SetPathFloat<&CPathAndTimeline::timelinePosition>),
    IV_RW(timeline_speed, (GetPathFloat<&CPathAndTimeline::timelineSpeed, -1>),
          SetPathFloat<&CPathAndTimeline::timelineSpeed>),
    IV_RW(timeline_running, GetFlagBit<INSTANCE_FLAG_TIMELINE_RUNNING>, SetFlagB1<INSTANCE_FLAG_TIMELINE_RUNNING>),
    IV_RW(timeline_loop, GetFlagBit<INSTANCE_FLAG_TIMELINE_LOOP>, SetFlagB1<INSTANCE_FLAG_TIMELINE_LOOP>),
    // game-wide values registered among the instance variables
    {"async_load", GetAsyncLoad, nullptr},
    {"event_data", GetEventData, nullptr},
    // physics
    IV_RW(phy_rotation, GetBody<ReadRotation>, SetBody<ApplyRotation>),
    IV_RW(phy_position_x, GetScaled<ReadPositionX>, SetScaled<ApplyPositionX>),
    IV_RW(phy_position_y, GetScaled<ReadPositionY>, SetScaled<ApplyPositionY>),
    IV_RW(phy_angular_velocity, GetBody<ReadAngularVelocity>, SetBody<ApplyAngularVelocity>),
    IV_RW(phy_linear_velocity_x, GetScaled<ReadVelocityX>, SetScaled<ApplyVelocityX>),
    IV_RW(phy_linear_velocity_y, GetScaled<ReadVelocityY>, SetScaled<ApplyVelocityY>),
    IV_RW(phy_speed_x, GetScaled<ReadSpeedX>, SetScaled<ApplySpeedX>),
    IV_RW(phy_speed_y, GetScaled<ReadSpeedY>, SetScaled<ApplySpeedY>),
    IV_RW(phy_angular_damping, GetBody<ReadAngularDamping>, SetBody<ApplyDamping<true>>),
    IV_RW(phy_linear_damping, GetBody<ReadLinearDamping>, SetBody<ApplyDamping<false>>),
    IV_RW(phy_bullet, GetBody<ReadBullet>, SetBody<ApplySwitch<PhysicsBodySwitch::Bullet>>),
    IV_RW(phy_fixed_rotation, GetBody<ReadFixedRotation>, SetBody<ApplySwitch<PhysicsBodySwitch::FixedRotation>>),
    IV_RW(phy_active, GetBody<ReadActive>, SetBody<ApplySwitch<PhysicsBodySwitch::Active>>),
    IV_RO(phy_mass, GetBody<ReadMass>),
    IV_RO(phy_inertia, GetBody<ReadInertia>),
    IV_RO(phy_com_x, GetScaled<ReadComX>),
    IV_RO(phy_com_y, GetScaled<ReadComY>),
    IV_RO(phy_speed, GetScaled<ReadSpeed>),
    IV_RO(phy_dynamic, GetBody<ReadDynamic>),
    IV_RO(phy_kinematic, GetBody<ReadKinematic>),
    IV_RO(phy_sleeping, GetBody<ReadSleeping>),
    IV_RO(phy_position_xprevious, GetScaled<ReadPreviousX>),
    IV_RO(phy_position_yprevious, GetScaled<ReadPreviousY>),
    IV_RO(phy_collision_points, GetCollisionPoints),
    IV_RO(phy_collision_x, (GetContact<false, false>)),
    IV_RO(phy_collision_y, (GetContact<false, true>)),
    IV_RO(phy_col_normal_x, (GetContact<true, false>)),
    IV_RO(phy_col_normal_y, (GetContact<true, true>)),
    // game-wide values
    {"display_aa", GetDisplayAA, nullptr},
    {"delta_time", GetDeltaTime, nullptr},
    {"webgl_enabled", GetWebGLEnabled, nullptr},
    // layers and sequences
    IV_RW(layer, GetLayer, SetLayer),
    IV_RO(in_sequence, GetFlagBit<INSTANCE_FLAG_IN_SEQUENCE>),
    IV_RO(sequence_instance, GetSequenceInstance),
    IV_RW(drawn_by_sequence, GetFlagBit<INSTANCE_FLAG_DRAWN_BY_SEQUENCE>, SetDrawnBySequence),
};
// Checks the length against the same constant as the enum, so a row missing from either list stops
// the build. It says nothing about their order.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == kInstanceVariableCount, "one row per instance variable");

#undef IV_FIELD
#undef IV_RO
#undef IV_RW

}  // namespace

namespace {

// The rows whose getter reads one field of the instance and nothing else
// (GetField, GetFlagBit, GetObjectIndex, GetIdOfInstance, GetSpriteIndex,
// GetMaskIndex above), and the
// sprite measures (GetSpriteMeasure): compiled code reads these directly.
struct FieldRow {
    // One of the R_ numbers, relative to the first instance variable; the absolute index is formed
    // at registration.
    int32_t row;
    BuiltinField field;
};
// Describes reading only. Variables such as x, depth and image_alpha use it because their setters
// do more than store, so a direct write would lose the position, depth or draw flag work.
constexpr BuiltinField RealField(float CInstance::*field) { return {BuiltinFieldKind::kReal, field, nullptr, 0}; }
// The rows of IV_FIELD: SetField stores FloatN(value) and nothing else.
constexpr BuiltinField StoredRealField(float CInstance::*field) {
    BuiltinField out{BuiltinFieldKind::kReal, field, nullptr, 0};
    // Tells readers of the description that writing the field directly has the same effect as the
    // setter. It must be dropped if the setter of such a variable ever gains a side effect.
    out.plainStore = true;
    return out;
}
// Needs no member pointer, since the flags all live in m_instanceFlags and the bit alone
// identifies the variable.
constexpr BuiltinField FlagField(uint32_t bit) { return {BuiltinFieldKind::kFlag, nullptr, nullptr, bit}; }
constexpr BuiltinField RefField(int32_t CInstance::*field, int32_t refType) {
    // The empty SpriteMeasure only fills its position in the initialiser, so that the reference
    // type lands in the member after it.
    return {BuiltinFieldKind::kReference, nullptr, field, 0, SpriteMeasure{}, refType};
}
constexpr BuiltinField SpriteField(SpriteMeasure measure, float CInstance::*scale) {
    // The float member pointer holds the scale to multiply by here, not the value itself, matching
    // the product in GetSpriteMeasure.
    return {BuiltinFieldKind::kSpriteMeasure, scale, nullptr, 0, measure};
}
// A second description of getters already listed in kRows, so the two must change together. If a
// getter starts to compute or refresh something, its row has to go from here, or direct reads
// would miss that work. Order is free in this table, because each entry names its row.
const FieldRow kFieldRows[] = {
    {R_x, RealField(&CInstance::m_x)},
    {R_y, RealField(&CInstance::m_y)},
    {R_xprevious, StoredRealField(&CInstance::m_xprevious)},
    {R_yprevious, StoredRealField(&CInstance::m_yprevious)},
    {R_xstart, StoredRealField(&CInstance::m_xstart)},
    {R_ystart, StoredRealField(&CInstance::m_ystart)},
    {R_hspeed, RealField(&CInstance::m_hspeed)},
    {R_vspeed, RealField(&CInstance::m_vspeed)},
    {R_direction, RealField(&CInstance::m_direction)},
    {R_speed, RealField(&CInstance::m_speed)},
    {R_friction, StoredRealField(&CInstance::m_friction)},
    {R_gravity, StoredRealField(&CInstance::m_gravity)},
    {R_gravity_direction, StoredRealField(&CInstance::m_gravityDirection)},
    {R_depth, RealField(&CInstance::m_depth)},
    {R_image_xscale, RealField(&CInstance::m_imageXScale)},
    {R_image_yscale, RealField(&CInstance::m_imageYScale)},
    {R_image_angle, RealField(&CInstance::m_imageAngle)},
    {R_image_alpha, RealField(&CInstance::m_imageAlpha)},
    {R_image_speed, StoredRealField(&CInstance::m_imageSpeed)},
    {R_in_collision_tree, FlagField(INSTANCE_FLAG_IN_COLLISION_TREE)},
    {R_solid, FlagField(INSTANCE_FLAG_SOLID)},
    {R_visible, FlagField(INSTANCE_FLAG_VISIBLE)},
    {R_managed, FlagField(INSTANCE_FLAG_MANAGED)},
    {R_persistent, FlagField(INSTANCE_FLAG_PERSISTENT)},
    {R_timeline_running, FlagField(INSTANCE_FLAG_TIMELINE_RUNNING)},
    {R_timeline_loop, FlagField(INSTANCE_FLAG_TIMELINE_LOOP)},
    {R_in_sequence, FlagField(INSTANCE_FLAG_IN_SEQUENCE)},
    {R_drawn_by_sequence, FlagField(INSTANCE_FLAG_DRAWN_BY_SEQUENCE)},
    {R_object_index, {BuiltinFieldKind::kInteger, nullptr, &CInstance::m_objectIndex, 0}},
    {R_id, RefField(&CInstance::m_id, kRefTypeInstance)},
    {R_sprite_index, RefField(&CInstance::m_spriteIndex, kRefTypeSprite)},
    {R_mask_index, RefField(&CInstance::m_maskIndex, kRefTypeSprite)},
    {R_sprite_width, SpriteField(SpriteMeasure::kWidth, &CInstance::m_imageXScale)},
    {R_sprite_height, SpriteField(SpriteMeasure::kHeight, &CInstance::m_imageYScale)},
    {R_sprite_xoffset, SpriteField(SpriteMeasure::kXOrigin, &CInstance::m_imageXScale)},
    {R_sprite_yoffset, SpriteField(SpriteMeasure::kYOrigin, &CInstance::m_imageYScale)},
};

}  // namespace

void BuiltinVariable_RegisterInstance() {
    // Must come before the rows are added: the count at this moment is the index that x is about
    // to receive, and the adapters add their row number to it at each access.
    FirstIndex() = BuiltinVariable_GetCount();
    for (const Row& row : kRows) BuiltinVariable_Add(row.name, row.getter, row.setter, 0);
    // Runs after the first loop because it refers to variables that must already be registered.
    // With a first index of 100, the description of depth (row 21) goes to variable 121.
    for (const FieldRow& row : kFieldRows) BuiltinVariable_SetField(FirstIndex() + row.row, row.field);
}

