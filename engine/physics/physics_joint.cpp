// The joint registry and the joint value kinds.
#include "engine/physics/physics_joint.h"

#include <map>
#include <unordered_map>

#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_install.h"
#include "engine/physics/physics_state.h"
#include "engine/value/instance.h"

namespace {

// Keeps a record for joints made through CPhysicsWorld::CreateJoint and lets callers read and
// change them by number. A record is filed twice in the shared physics state, by id and by b2Joint
// pointer, so adding and removing must touch both maps or one keeps a dangling pointer.
// DestroyJoint clears dependent gears, drops the record, then frees the Box2D joint.
// PhysicsJoint_GetValue and PhysicsJoint_SetValue switch on the value number and then on the kind
// stored in the record, which decides the Box2D class the pointer is cast to.
// Physics_ResolveInstance stands apart and turns a script number into an instance.
std::map<int32_t, CPhysicsJoint*>& Registry() { return Physics_State().joints; }
std::unordered_map<const b2Joint*, CPhysicsJoint*>& ByJoint() { return Physics_State().jointsByBox2D; }

}  // namespace

// The registry owns the new entry, and the pointer stays valid until PhysicsJoint_Remove or
// PhysicsJoint_RemoveWorld deletes it. Ids come from one counter shared by the worlds, and
// removing a joint does not hand its id back.
CPhysicsJoint* PhysicsJoint_Add(CPhysicsWorld* world, b2Joint* joint, int32_t kind) {
    auto* entry = new CPhysicsJoint{world, joint, Physics_State().nextJointId++, kind};
    Registry()[entry->id] = entry;
    ByJoint()[joint] = entry;
    return entry;
}

CPhysicsJoint* PhysicsJoint_Find(int32_t id) {
    // Looked up with find, because operator[] would insert a null entry for an unknown id, and
    // PhysicsJoint_RemoveWorld dereferences what the map holds.
    auto found = Registry().find(id);
    return found == Registry().end() ? nullptr : found->second;
}

// The reverse lookup for code that holds just the Box2D pointer, such as DestroyJoint. Null means
// the joint was not registered or its entry is already gone.
CPhysicsJoint* PhysicsJoint_FindByJoint(const b2Joint* joint) {
    auto found = ByJoint().find(joint);
    return found == ByJoint().end() ? nullptr : found->second;
}

void PhysicsJoint_Remove(int32_t id) {
    auto found = Registry().find(id);
    if (found == Registry().end()) return;
    // The pointer key is read from the entry, so this has to come before the delete. An unknown id
    // has already returned above, which makes a second removal harmless.
    ByJoint().erase(found->second->joint);
    delete found->second;
    Registry().erase(found);
}

// Touches the records alone and makes no Box2D call. The joint pointers are used as map keys and
// not followed, so their targets need not be alive.
void PhysicsJoint_RemoveWorld(const CPhysicsWorld* world) {
    for (auto it = Registry().begin(); it != Registry().end();) {
        if (it->second->world == world) {
            ByJoint().erase(it->second->joint);
            delete it->second;
            // erase hands back the next iterator; incrementing the erased one would be undefined.
            it = Registry().erase(it);
        } else {
            ++it;
        }
    }
}

int32_t PhysicsJoint_Count() { return static_cast<int32_t>(Registry().size()); }

// Both bodies of the definition must be set, as they are dereferenced here. They are woken so that
// a sleeping pair reacts to the new constraint. The entry's frequency and dampingRatio start at 0
// whatever spring the definition holds.
CPhysicsJoint* CPhysicsWorld::CreateJoint(const b2JointDef& definition, int32_t kind) {
    definition.bodyA->SetAwake(true);
    definition.bodyB->SetAwake(true);
    b2Joint* joint = m_world->CreateJoint(&definition);
    return PhysicsJoint_Add(this, joint, kind);
}

// Calls itself for gears built on this joint, then scans again from the list head, because the
// nested call frees the node the loop stands on. With gears G1 and G2 on one joint, the first pass
// destroys G1, the second G2, and the third finds none and ends the loop. Box2D does not allow
// joints to be destroyed while the world is stepping.
void CPhysicsWorld::DestroyJoint(b2Joint* joint) {
    // A gear joint keeps pointers to its two joints: it goes first.
    for (bool again = true; again;) {
        again = false;
        for (b2Joint* j = m_world->GetJointList(); j != nullptr; j = j->GetNext()) {
            if (j->GetType() != e_gearJoint || j == joint) continue;
            auto* gear = static_cast<b2GearJoint*>(j);
            if (gear->GetJoint1() == joint || gear->GetJoint2() == joint) {
                DestroyJoint(gear);
                again = true;
                break;
            }
        }
    }
    // The entry goes while the pointer still names a live joint. A joint without an entry is still
    // destroyed below.
    if (CPhysicsJoint* entry = PhysicsJoint_FindByJoint(joint)) PhysicsJoint_Remove(entry->id);
    m_world->DestroyJoint(joint);
}

bool CPhysicsWorld::DeleteJoint(int32_t id) {
    CPhysicsJoint* entry = PhysicsJoint_Find(id);
    // An id is unique across worlds, so one from another world can be found here. It is refused,
    // because a b2World must be asked to destroy just its own joints.
    if (entry == nullptr || entry->joint == nullptr || entry->world != this) return false;
    DestroyJoint(entry->joint);
    return true;
}

// Takes the head of the body's joint list afresh on each turn. Destroying one joint may take gears
// with it, so a saved next edge could already be freed. The loop ends because Box2D unlinks a
// destroyed joint from its bodies.
void CPhysicsWorld::DeleteJointsOf(b2Body* body) {
    while (b2JointEdge* edge = body->GetJointList()) DestroyJoint(edge->joint);
}

// --- values ---------------------------------------------------------------------------------

namespace {

// The joint as its library class (only once its kind is known).
template <class T>
T* As(b2Joint* joint) {
    return static_cast<T*>(joint);
}

// An update speed of 0 or less gives 0 instead of a division by zero, and the reactions and motor
// torques multiplied by it then read as 0.
float InverseStep(const CPhysicsJoint* j) {
    return j->world->m_updateSpeed > 0 ? 1.0f / static_cast<float>(j->world->m_updateSpeed) : 0.0f;
}

// Box2D's own motor setters skip the wake-up when the setting does not change; calling this first
// wakes the pair in that case too.
void WakeBodies(b2Joint* joint) {
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

// Box2D keeps springs as stiffness and damping.
void ApplySpring(CPhysicsJoint* j) {
    // The conversion uses the masses of the two bodies at this moment, so a later mass change is
    // not followed until the spring is set again. Two bodies of mass 2 have a reduced mass of 1;
    // frequency 1 and ratio 0.5 then give a stiffness of about 39.5 and a damping of about 6.28.
    float stiffness = 0, damping = 0;
    b2Joint* joint = j->joint;
    switch (j->kind) {
        case PHYSICS_JOINT_DISTANCE: {
            b2LinearStiffness(stiffness, damping, j->frequency, j->dampingRatio, joint->GetBodyA(), joint->GetBodyB());
            auto* d = static_cast<b2DistanceJoint*>(joint);
            d->SetStiffness(stiffness);
            d->SetDamping(damping);
            break;
        }
        case PHYSICS_JOINT_WHEEL: {
            b2LinearStiffness(stiffness, damping, j->frequency, j->dampingRatio, joint->GetBodyA(), joint->GetBodyB());
            auto* w = static_cast<b2WheelJoint*>(joint);
            w->SetStiffness(stiffness);
            w->SetDamping(damping);
            break;
        }
        case PHYSICS_JOINT_WELD: {
            // A weld's spring acts on the angle, so it is derived from the rotational inertias and
            // not from the masses.
            b2AngularStiffness(stiffness, damping, j->frequency, j->dampingRatio, joint->GetBodyA(),
                               joint->GetBodyB());
            auto* w = static_cast<b2WeldJoint*>(joint);
            w->SetStiffness(stiffness);
            w->SetDamping(damping);
            break;
        }
        default: break;
    }
}

}  // namespace

// Kinds without a motor are ignored, and their bodies are not woken.
void PhysicsJoint_EnableMotor(CPhysicsJoint* j, bool on) {
    b2Joint* joint = j->joint;
    switch (j->kind) {
        case PHYSICS_JOINT_REVOLUTE:
            WakeBodies(joint);
            static_cast<b2RevoluteJoint*>(joint)->EnableMotor(on);
            break;
        case PHYSICS_JOINT_PRISMATIC:
            WakeBodies(joint);
            static_cast<b2PrismaticJoint*>(joint)->EnableMotor(on);
            break;
        case PHYSICS_JOINT_WHEEL:
            WakeBodies(joint);
            static_cast<b2WheelJoint*>(joint)->EnableMotor(on);
            break;
        default: break;
    }
}

// A value that the joint's kind does not have reads as 0, so callers can't tell it from a real 0.
float PhysicsJoint_GetValue(const CPhysicsJoint* j, int32_t kind) {
    b2Joint* joint = j->joint;
    // Box2D works in metres; dividing by the scale returns room units. With a scale of 0.1 an
    // anchor at 3 m reads as 30.
    const float scale = j->world->m_scale;
    const float inv = InverseStep(j);
    const int32_t t = j->kind;
    switch (kind) {
        case 0: return joint->GetAnchorA().x / scale;
        case 1: return joint->GetAnchorA().y / scale;
        case 2: return joint->GetAnchorB().x / scale;
        case 3: return joint->GetAnchorB().y / scale;
        case 4: return joint->GetReactionForce(inv).x;
        case 5: return joint->GetReactionForce(inv).y;
        case 6: return joint->GetReactionTorque(inv);
        case 7:
            if (t == PHYSICS_JOINT_REVOLUTE) return As<b2RevoluteJoint>(joint)->GetMotorSpeed();
            if (t == PHYSICS_JOINT_PRISMATIC) return As<b2PrismaticJoint>(joint)->GetMotorSpeed();
            if (t == PHYSICS_JOINT_WHEEL) return As<b2WheelJoint>(joint)->GetMotorSpeed();
            return 0;
        case 8:
            if (t == PHYSICS_JOINT_REVOLUTE) return As<b2RevoluteJoint>(joint)->GetJointAngle();
            if (t == PHYSICS_JOINT_WELD) return static_cast<b2WeldJoint*>(joint)->GetReferenceAngle();
            return 0;
        case 9:
            if (t == PHYSICS_JOINT_REVOLUTE) return As<b2RevoluteJoint>(joint)->GetMotorTorque(inv);
            if (t == PHYSICS_JOINT_WHEEL) return As<b2WheelJoint>(joint)->GetMotorTorque(inv);
            return 0;
        case 10:
            if (t == PHYSICS_JOINT_REVOLUTE) return As<b2RevoluteJoint>(joint)->GetMaxMotorTorque();
            if (t == PHYSICS_JOINT_WHEEL) return As<b2WheelJoint>(joint)->GetMaxMotorTorque();
            return 0;
        case 11:
            if (t == PHYSICS_JOINT_PRISMATIC) return As<b2PrismaticJoint>(joint)->GetJointTranslation() / scale;
            if (t == PHYSICS_JOINT_WHEEL) return As<b2WheelJoint>(joint)->GetJointTranslation() / scale;
            return 0;
        case 12:
            if (t == PHYSICS_JOINT_PRISMATIC) return As<b2PrismaticJoint>(joint)->GetJointSpeed();
            // For a wheel this is the spin of body B relative to body A in radians per second,
            // while a prismatic joint gives its sliding speed.
            if (t == PHYSICS_JOINT_WHEEL) {
                return joint->GetBodyB()->GetAngularVelocity() - joint->GetBodyA()->GetAngularVelocity();
            }
            return 0;
        case 13: return t == PHYSICS_JOINT_PRISMATIC ? As<b2PrismaticJoint>(joint)->GetMotorForce(inv) : 0.0f;
        case 14: return t == PHYSICS_JOINT_PRISMATIC ? As<b2PrismaticJoint>(joint)->GetMaxMotorForce() : 0.0f;
        case 15:
            if (t == PHYSICS_JOINT_DISTANCE) return As<b2DistanceJoint>(joint)->GetLength() / scale;
            if (t == PHYSICS_JOINT_PULLEY) return As<b2PulleyJoint>(joint)->GetLengthA() / scale;
            return 0;
        case 16: return t == PHYSICS_JOINT_PULLEY ? As<b2PulleyJoint>(joint)->GetLengthB() / scale : 0.0f;
        case 17:
        case 18:
            // Answered from the entry, so a script reads back the number it set. Working it out
            // from stiffness and damping would depend on the current masses.
            if (t == PHYSICS_JOINT_DISTANCE || t == PHYSICS_JOINT_WHEEL || t == PHYSICS_JOINT_WELD) {
                return kind == 17 ? j->dampingRatio : j->frequency;
            }
            return 0;
        // Box2D holds the limits in radians and scripts see degrees: pi / 2 reads as 90.
        case 19: return t == PHYSICS_JOINT_REVOLUTE ? As<b2RevoluteJoint>(joint)->GetLowerLimit() * 180.0f / PHYSICS_PI : 0.0f;
        case 20: return t == PHYSICS_JOINT_REVOLUTE ? As<b2RevoluteJoint>(joint)->GetUpperLimit() * 180.0f / PHYSICS_PI : 0.0f;
        case 21: return t == PHYSICS_JOINT_REVOLUTE && As<b2RevoluteJoint>(joint)->IsLimitEnabled() ? 1.0f : 0.0f;
        case 22: return t == PHYSICS_JOINT_ROPE ? As<b2DistanceJoint>(joint)->GetMaxLength() / scale : 0.0f;
        case 23: return t == PHYSICS_JOINT_FRICTION ? As<b2FrictionJoint>(joint)->GetMaxTorque() : 0.0f;
        case 24: return t == PHYSICS_JOINT_FRICTION ? As<b2FrictionJoint>(joint)->GetMaxForce() : 0.0f;
        default: return 0;
    }
}

namespace {
// A value the library would assert on is reported through the assertion
// hook and not applied; false then.
bool Accepted(bool condition, const char* conditionText) {
    // The hook is called for conditions that hold as well, with the result as its first argument.
    Physics_AssertHook(condition, conditionText);
    return condition;
}
}  // namespace

void PhysicsJoint_SetValue(CPhysicsJoint* j, int32_t kind, float value) {
    // Tested once for all kinds, so the cases below check just the range. Infinity would pass a
    // plain value >= 0 test.
    if (!Accepted(std::isfinite(value), "b2IsValid(value)")) return;
    b2Joint* joint = j->joint;
    const int32_t t = j->kind;
    switch (kind) {
        case 7:
            // Returns before the wake-up, so a joint without a motor does not disturb its bodies.
            if (t != PHYSICS_JOINT_REVOLUTE && t != PHYSICS_JOINT_PRISMATIC && t != PHYSICS_JOINT_WHEEL) return;
            WakeBodies(joint);
            if (t == PHYSICS_JOINT_REVOLUTE) As<b2RevoluteJoint>(joint)->SetMotorSpeed(value);
            if (t == PHYSICS_JOINT_PRISMATIC) As<b2PrismaticJoint>(joint)->SetMotorSpeed(value);
            if (t == PHYSICS_JOINT_WHEEL) As<b2WheelJoint>(joint)->SetMotorSpeed(value);
            return;
        case 10:
            if (t == PHYSICS_JOINT_REVOLUTE) As<b2RevoluteJoint>(joint)->SetMaxMotorTorque(value);
            if (t == PHYSICS_JOINT_WHEEL) As<b2WheelJoint>(joint)->SetMaxMotorTorque(value);
            return;
        case 14:
            if (t == PHYSICS_JOINT_PRISMATIC) As<b2PrismaticJoint>(joint)->SetMaxMotorForce(value);
            return;
        case 15:
            // The kind is tested first; a length meant for another kind is dropped without
            // reaching the assertion hook.
            if (t == PHYSICS_JOINT_DISTANCE && Accepted(value >= 0.0f, "length >= 0.0f")) {
                As<b2DistanceJoint>(joint)->SetLength(value);
            }
            return;
        case 17:
        case 18:
            if (t != PHYSICS_JOINT_DISTANCE && t != PHYSICS_JOINT_WHEEL && t != PHYSICS_JOINT_WELD) return;
            if (!Accepted(value >= 0.0f, kind == 17 ? "dampingRatio >= 0.0f" : "frequencyHz >= 0.0f")) return;
            (kind == 17 ? j->dampingRatio : j->frequency) = value;
            // Runs after the store because it reads both fields. A ratio of 0.5 with the frequency
            // still 0 gives a damping of 0, and takes effect once value 18 sets a frequency.
            ApplySpring(j);
            return;
        case 19:
        case 20: {
            if (t != PHYSICS_JOINT_REVOLUTE) return;
            const float radians = value * PHYSICS_PI / 180.0f;
            // SetLimits takes both ends, so the end not being changed is read back first. Order
            // matters to callers: going from 0..10 to 30..60 needs the upper limit first, since a
            // lower limit of 30 above an upper of 10 is rejected.
            float lower = As<b2RevoluteJoint>(joint)->GetLowerLimit(), upper = As<b2RevoluteJoint>(joint)->GetUpperLimit();
            (kind == 19 ? lower : upper) = radians;
            if (Accepted(lower <= upper, "lower <= upper")) As<b2RevoluteJoint>(joint)->SetLimits(lower, upper);
            return;
        }
        case 21:
            if (t == PHYSICS_JOINT_REVOLUTE) As<b2RevoluteJoint>(joint)->EnableLimit(value > 0.5f);
            return;
        case 22:
            if (t == PHYSICS_JOINT_ROPE && Accepted(value >= 0.0f, "maxLength >= 0.0f")) {
                As<b2DistanceJoint>(joint)->SetMaxLength(value);
            }
            return;
        case 23:
            if (t == PHYSICS_JOINT_FRICTION && Accepted(value >= 0.0f, "b2IsValid(torque) && torque >= 0.0f")) {
                As<b2FrictionJoint>(joint)->SetMaxTorque(value);
            }
            return;
        case 24:
            if (t == PHYSICS_JOINT_FRICTION && Accepted(value >= 0.0f, "b2IsValid(force) && force >= 0.0f")) {
                As<b2FrictionJoint>(joint)->SetMaxForce(value);
            }
            return;
        default: return;
    }
}

CInstance* Physics_ResolveInstance(int32_t value, ZMObjectBase* self, ZMObjectBase* other) {
    auto asInstance = [](ZMObjectBase* o) -> CInstance* {
        return o != nullptr && o->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(o) : nullptr;
    };
    // The caller's self or other may be something else than an instance; the kind check turns that
    // into null instead of a bad cast.
    if (value == -1) return asInstance(self);
    if (value == -2) return asInstance(other);
    if (value >= 0 && value < 100000) {
        CObject* object = Object_Exists(value) ? Object_GetByIndex(value) : nullptr;
        // An object that exists but has no instances gives null, the same as an unknown object
        // index.
        return object && object->m_instances.first ? object->m_instances.first->instance : nullptr;
    }
    return Instance_Find(value);
}
