// The joint builtins: one creation builtin per kind, motor, values, delete.
#include <cstdio>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_builtin_support.h"
#include "engine/physics/physics_joint.h"
#include "engine/physics/physics_object.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

// Reported by the builtins that look a joint up by id, when PhysicsJoint_Find gives null.
constexpr char kNoJoint[] = "A joint does not exist";

// The two bodies of a creation builtin after its checks, or false.
struct JointBodies {
    CPhysicsWorld* world;
    b2Body* a;
    b2Body* b;
};

// Reads the argument once as an integer and hands it to Physics_ResolveInstance together with self
// and other, so the number is resolved in the context of the calling event. On failure the number
// itself goes into the message, so a script passing 1234 for a missing instance sees "Unable to
// find instance: 1234". Callers must stop on null, since the report is already made here.
CInstance* ResolveOrReport(RValue* args, int position, ZMObjectBase* self, ZMObjectBase* other) {
    const int32_t value = Arg_GetInt32(args, position);
    CInstance* instance = Physics_ResolveInstance(value, self, other);
    if (instance == nullptr) {
        char text[256];
        std::snprintf(text, sizeof text, "Unable to find instance: %d", value);
        ReportErrorText(text);
    }
    return instance;
}

// Resolves arguments 0 and 1 and checks them in a fixed order: first instance, second instance,
// physics bodies, world, then the pairing. The order decides which message a script sees, and a
// bad first instance means the second is not looked at. A false return has already been reported,
// so the creation builtins return without adding a message.
bool Bodies(const char* name, ZMObjectBase* self, ZMObjectBase* other, RValue* args, JointBodies* out) {
    CInstance* a = ResolveOrReport(args, 0, self, other);
    if (a == nullptr) return false;
    CInstance* b = ResolveOrReport(args, 1, self, other);
    if (b == nullptr) return false;
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (a->m_pPhysicsObject == nullptr || b->m_pPhysicsObject == nullptr || a->m_pPhysicsObject->m_body == nullptr ||
        b->m_pPhysicsObject->m_body == nullptr) {
        // A missing body has two causes. With a world present the instance itself lacks physics;
        // without one, the missing world is the more useful thing to report.
        if (world != nullptr) {
            ReportError("%s: An instance does not have an associated physics representation", name);
        } else {
            ReportErrorText(PHYSICS_NO_WORLD);
        }
        return false;
    }
    if (world == nullptr) {
        ReportErrorText(PHYSICS_NO_WORLD);
        return false;
    }
    // The fields are filled before the last check, so after a false return the contents of out
    // must not be used.
    out->world = world;
    out->a = a->m_pPhysicsObject->m_body;
    out->b = b->m_pPhysicsObject->m_body;
    // Box2D asserts on a joint between a body and itself or across worlds.
    if (out->a == out->b || out->a->GetWorld() != world->World() || out->b->GetWorld() != world->World()) {
        ReportError("%s: a joint needs two different bodies of the current room", name);
        return false;
    }
    return true;
}

// Reads an x, y pair at position and position + 1 and turns room units into world units. With a
// scale of 0.1, arguments 50 and 20 become (5, 2).
b2Vec2 Anchor(RValue* args, int position, float scale) {
    return b2Vec2(Arg_GetFloat(args, position) * scale, Arg_GetFloat(args, position + 1) * scale);
}

// Checks the half-open range from..to-1 and stops at the first bad value, reporting its zero-based
// position. For the distance joint the range 2 to 6 covers arguments 2, 3, 4 and 5 and leaves out
// the flag at 6. Running this before the range checks matters, because comparisons with NaN are
// false and a test such as lower > upper would let NaN through.
bool FiniteArgs(const char* name, RValue* args, int from, int to) {
    for (int i = from; i < to; ++i) {
        if (!std::isfinite(Arg_GetFloat(args, i))) {
            ReportError("%s: argument %d must be a finite number", name, i);
            return false;
        }
    }
    return true;
}

// Scripts handle joints by id, never by pointer; a null joint becomes -1, the same value the
// creation builtins store before their checks.
void Result(RValue* result, const CPhysicsJoint* joint) { RValue_AssignReal(result, joint ? joint->id : -1); }

// Shows the pattern of the creation builtins: store -1 first so that an early return leaves a
// defined result, then run the checks joined by ||, which stop at the first failure. The argument
// count has to be tested first because Bodies and FiniteArgs read args by position.
BUILTIN(F_Distance) {
    static const char name[] = "physics_joint_distance_create";
    RValue_AssignReal(result, -1);
    JointBodies j{};
    if (!PhysicsArgs(argc, 7, name) || !Bodies(name, self, other, args, &j) || !FiniteArgs(name, args, 2, 6)) return;
    b2DistanceJointDef def;
    // Initialize takes world-space anchors and derives the rest length from their present
    // distance, so the bodies are held as far apart as they are at this moment.
    def.Initialize(j.a, j.b, Anchor(args, 2, j.world->m_scale), Anchor(args, 4, j.world->m_scale));
    def.collideConnected = Arg_GetBool(args, 6);
    Result(result, j.world->CreateJoint(def, PHYSICS_JOINT_DISTANCE));
}

BUILTIN(F_Rope) {
    static const char name[] = "physics_rope_distance_create";
    RValue_AssignReal(result, -1);
    JointBodies j{};
    if (!PhysicsArgs(argc, 8, "physics_joint_rope_create") || !Bodies(name, self, other, args, &j) ||
        !FiniteArgs(name, args, 2, 7)) {
        return;
    }
    // The length is scaled like the anchors, so all lengths in the definition share one unit. At a
    // scale of 0.1 a maximum of 200 becomes 20.
    const float length = Arg_GetFloat(args, 6) * j.world->m_scale;
    if (length < 0.0f) {
        ReportError("physics_joint_rope_create: the maximum length must not be negative");
        return;
    }
    // A rope is a distance joint free between 0 and its length.
    b2DistanceJointDef def;
    // The definition is filled by hand because the length comes from argument 6 and not from the
    // current distance, which is what Initialize would use. The anchors arrive as world points and
    // must be converted to each body's local frame, as Initialize would otherwise do.
    def.bodyA = j.a;
    def.bodyB = j.b;
    def.localAnchorA = j.a->GetLocalPoint(Anchor(args, 2, j.world->m_scale));
    def.localAnchorB = j.b->GetLocalPoint(Anchor(args, 4, j.world->m_scale));
    def.minLength = 0.0f;
    def.maxLength = length;
    def.length = length;
    // Zero stiffness and damping switch the spring off, so nothing pulls the bodies together or
    // apart while their distance stays between the two limits.
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = Arg_GetBool(args, 7);
    Result(result, j.world->CreateJoint(def, PHYSICS_JOINT_ROPE));
}

BUILTIN(F_Revolute) {
    static const char name[] = "physics_joint_revolute_create";
    RValue_AssignReal(result, -1);
    JointBodies j{};
    if (!PhysicsArgs(argc, 11, name) || !Bodies(name, self, other, args, &j) || !FiniteArgs(name, args, 2, 10)) {
        return;
    }
    b2RevoluteJointDef def;
    // One world anchor serves both bodies. Initialize also records their current relative angle as
    // the reference, so the limits below are measured from the pose at creation: limits of -45 and
    // 45 allow an eighth of a turn either way from there.
    def.Initialize(j.a, j.b, Anchor(args, 2, j.world->m_scale));
    // Limits arrive in degrees and Box2D wants radians, so 90 becomes about 1.571. Motor torque
    // and speed below are passed on without conversion.
    def.lowerAngle = Arg_GetFloat(args, 4) * PHYSICS_PI / 180.0f;
    def.upperAngle = Arg_GetFloat(args, 5) * PHYSICS_PI / 180.0f;
    def.enableLimit = Arg_GetBool(args, 6);
    def.maxMotorTorque = Arg_GetFloat(args, 7);
    def.motorSpeed = Arg_GetFloat(args, 8);
    def.enableMotor = Arg_GetBool(args, 9);
    def.collideConnected = Arg_GetBool(args, 10);
    // This is checked even when the limit flag is off, so the pair is already ordered if the limit
    // is enabled later.
    if (def.lowerAngle > def.upperAngle) {
        ReportError("%s: the lower limit must not exceed the upper limit", name);
        return;
    }
    Result(result, j.world->CreateJoint(def, PHYSICS_JOINT_REVOLUTE));
}

BUILTIN(F_Prismatic) {
    static const char name[] = "physics_joint_prismatic_create";
    RValue_AssignReal(result, -1);
    JointBodies j{};
    if (!PhysicsArgs(argc, 13, name) || !Bodies(name, self, other, args, &j) || !FiniteArgs(name, args, 2, 12)) {
        return;
    }
    // The axis is left unscaled because only its direction counts: Box2D normalizes it, so (3, 4)
    // acts as (0.6, 0.8). A vector of nearly zero length has no direction to normalize and is
    // refused. The test compares squared lengths, hence the squared epsilon.
    const b2Vec2 axis(Arg_GetFloat(args, 4), Arg_GetFloat(args, 5));
    if (axis.LengthSquared() <= b2_epsilon * b2_epsilon) {
        ReportError("%s: the axis must not be zero", name);
        return;
    }
    b2PrismaticJointDef def;
    def.Initialize(j.a, j.b, Anchor(args, 2, j.world->m_scale), axis);
    // Translations are distances along the axis, so they are scaled like positions; the motor
    // force and speed are not.
    def.lowerTranslation = Arg_GetFloat(args, 6) * j.world->m_scale;
    def.upperTranslation = Arg_GetFloat(args, 7) * j.world->m_scale;
    def.enableLimit = Arg_GetBool(args, 8);
    def.maxMotorForce = Arg_GetFloat(args, 9);
    def.motorSpeed = Arg_GetFloat(args, 10);
    def.enableMotor = Arg_GetBool(args, 11);
    def.collideConnected = Arg_GetBool(args, 12);
    if (def.lowerTranslation > def.upperTranslation) {
        ReportError("%s: the lower translation must not exceed the upper translation", name);
        return;
    }
    Result(result, j.world->CreateJoint(def, PHYSICS_JOINT_PRISMATIC));
}

BUILTIN(F_Pulley) {
    static const char name[] = "physics_joint_pulley_create";
    RValue_AssignReal(result, -1);
    JointBodies j{};
    if (!PhysicsArgs(argc, 12, name) || !Bodies(name, self, other, args, &j) || !FiniteArgs(name, args, 2, 11)) {
        return;
    }
    const float ratio = Arg_GetFloat(args, 10);
    // Written as "not above" instead of "at or below" so that it would reject NaN too. Box2D
    // asserts that the ratio exceeds b2_epsilon. The joint keeps lengthA + ratio * lengthB
    // constant: with a ratio of 2, shortening side B by 1 lets side A grow by 2.
    if (!(ratio > b2_epsilon)) {
        ReportError("%s: the ratio must be above 0", name);
        return;
    }
    // The two ground anchors are world points in room units and get scaled. The body anchors are
    // read as offsets in each body's own frame, with no scale applied, and GetWorldPoint turns
    // them into the world points that Initialize expects.
    const b2Vec2 groundA = Anchor(args, 2, j.world->m_scale), groundB = Anchor(args, 4, j.world->m_scale);
    const b2Vec2 anchorA = j.a->GetWorldPoint(b2Vec2(Arg_GetFloat(args, 6), Arg_GetFloat(args, 7)));
    const b2Vec2 anchorB = j.b->GetWorldPoint(b2Vec2(Arg_GetFloat(args, 8), Arg_GetFloat(args, 9)));
    // Box2D asserts on a rope length of zero on either side.
    if (b2DistanceSquared(groundA, anchorA) <= b2_linearSlop * b2_linearSlop ||
        b2DistanceSquared(groundB, anchorB) <= b2_linearSlop * b2_linearSlop) {
        ReportError("%s: an anchor lies on its ground anchor", name);
        return;
    }
    b2PulleyJointDef def;
    def.Initialize(j.a, j.b, groundA, groundB, anchorA, anchorB, ratio);
    def.collideConnected = Arg_GetBool(args, 11);
    Result(result, j.world->CreateJoint(def, PHYSICS_JOINT_PULLEY));
}

BUILTIN(F_Wheel) {
    static const char name[] = "physics_joint_wheel_create";
    RValue_AssignReal(result, -1);
    JointBodies j{};
    if (!PhysicsArgs(argc, 12, name) || !Bodies(name, self, other, args, &j) || !FiniteArgs(name, args, 2, 11)) {
        return;
    }
    const b2Vec2 axis(Arg_GetFloat(args, 4), Arg_GetFloat(args, 5));
    // These must be non-negative because they feed the spring formula below; zero is accepted for
    // both, and a frequency of 0 gives a stiffness of 0.
    const float frequency = Arg_GetFloat(args, 9), ratio = Arg_GetFloat(args, 10);
    if (axis.LengthSquared() <= b2_epsilon * b2_epsilon || frequency < 0.0f || ratio < 0.0f) {
        ReportError("%s: the axis must not be zero, nor the frequency or damping ratio negative", name);
        return;
    }
    b2WheelJointDef def;
    def.Initialize(j.a, j.b, Anchor(args, 2, j.world->m_scale), axis);
    def.enableMotor = Arg_GetBool(args, 6);
    def.maxMotorTorque = Arg_GetFloat(args, 7);
    def.motorSpeed = Arg_GetFloat(args, 8);
    // Converts frequency in hertz and damping ratio into stiffness and damping, using the masses
    // of both bodies. The same frequency therefore gives a stiffer spring on heavier bodies.
    b2LinearStiffness(def.stiffness, def.damping, frequency, ratio, j.a, j.b);
    def.collideConnected = Arg_GetBool(args, 11);
    CPhysicsJoint* joint = j.world->CreateJoint(def, PHYSICS_JOINT_WHEEL);
    // The definition holds only the mass-dependent results, so the values the script gave are kept
    // on the joint in their original form.
    joint->frequency = frequency;
    joint->dampingRatio = ratio;
    Result(result, joint);
}

BUILTIN(F_Weld) {
    static const char name[] = "physics_joint_weld_create";
    RValue_AssignReal(result, -1);
    JointBodies j{};
    if (!PhysicsArgs(argc, 8, name) || !Bodies(name, self, other, args, &j) || !FiniteArgs(name, args, 2, 7)) return;
    const float frequency = Arg_GetFloat(args, 5), ratio = Arg_GetFloat(args, 6);
    if (frequency < 0.0f || ratio < 0.0f) {
        ReportError("%s: the frequency and damping ratio must not be negative", name);
        return;
    }
    b2WeldJointDef def;
    def.Initialize(j.a, j.b, Anchor(args, 2, j.world->m_scale));
    // Must follow Initialize, which sets the reference angle from the bodies' current pose; this
    // line replaces it. The sign is flipped while converting, so 90 degrees becomes about -1.571
    // radians.
    def.referenceAngle = -Arg_GetFloat(args, 4) * PHYSICS_PI / 180.0f;
    // The angular form uses rotational inertia instead of mass. A frequency of 0 gives zero
    // stiffness, which Box2D treats as a rigid weld and not as a loose one.
    b2AngularStiffness(def.stiffness, def.damping, frequency, ratio, j.a, j.b);
    def.collideConnected = Arg_GetBool(args, 7);
    CPhysicsJoint* joint = j.world->CreateJoint(def, PHYSICS_JOINT_WELD);
    joint->frequency = frequency;
    joint->dampingRatio = ratio;
    Result(result, joint);
}

BUILTIN(F_Friction) {
    static const char name[] = "physics_joint_friction_create";
    RValue_AssignReal(result, -1);
    JointBodies j{};
    if (!PhysicsArgs(argc, 7, name) || !Bodies(name, self, other, args, &j) || !FiniteArgs(name, args, 2, 6)) return;
    b2FrictionJointDef def;
    def.Initialize(j.a, j.b, Anchor(args, 2, j.world->m_scale));
    // Force and torque are taken as given, with no scale; they cap how strongly the joint resists
    // sliding and turning.
    def.maxForce = Arg_GetFloat(args, 4);
    def.maxTorque = Arg_GetFloat(args, 5);
    if (def.maxForce < 0.0f || def.maxTorque < 0.0f) {
        ReportError("%s: the maximum force and torque must not be negative", name);
        return;
    }
    def.collideConnected = Arg_GetBool(args, 6);
    Result(result, j.world->CreateJoint(def, PHYSICS_JOINT_FRICTION));
}

// Couples two existing joints, so it does its own checks instead of calling Bodies: besides two
// instances it needs two joint ids. Missing instances, physics objects, joints or world are
// reported, while an unsuitable combination further down returns silently with -1.
BUILTIN(F_Gear) {
    static const char name[] = "physics_joint_gear_create";
    RValue_AssignReal(result, -1);
    if (!PhysicsArgs(argc, 5, name)) return;
    CInstance* a = ResolveOrReport(args, 0, self, other);
    if (a == nullptr) return;
    CInstance* b = ResolveOrReport(args, 1, self, other);
    if (b == nullptr) return;
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (a->m_pPhysicsObject == nullptr || b->m_pPhysicsObject == nullptr) {
        if (world != nullptr) {
            ReportError("%s: An instance does not have an associated physics representation", name);
        } else {
            ReportErrorText(PHYSICS_NO_WORLD);
        }
        return;
    }
    CPhysicsJoint* j1 = PhysicsJoint_Find(Arg_GetInt32(args, 2));
    CPhysicsJoint* j2 = PhysicsJoint_Find(Arg_GetInt32(args, 3));
    if (j1 == nullptr || j2 == nullptr) {
        ReportErrorText(kNoJoint);
        return;
    }
    if (world == nullptr) {
        ReportErrorText(PHYSICS_NO_WORLD);
        return;
    }
    // Box2D asserts that a gear connects only revolute or prismatic joints, so other kinds are
    // turned away here.
    auto gearable = [](const CPhysicsJoint* j) {
        return j->kind == PHYSICS_JOINT_REVOLUTE || j->kind == PHYSICS_JOINT_PRISMATIC;
    };
    if (!gearable(j1) || !gearable(j2) || j1->world != world || j2->world != world || j1 == j2) return;
    b2Body* bodyA = a->m_pPhysicsObject->m_body;
    b2Body* bodyB = b->m_pPhysicsObject->m_body;
    const float ratio = Arg_GetFloat(args, 4);
    // Equal bodies are refused because the Box2D joint base asserts on them, and a non-finite
    // ratio would spread through the solver.
    if (bodyA == nullptr || bodyB == nullptr || bodyA == bodyB || !std::isfinite(ratio)) return;
    bodyA->SetAwake(true);
    bodyB->SetAwake(true);
    b2GearJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.joint1 = j1->joint;
    def.joint2 = j2->joint;
    // The gear keeps coordinate1 + ratio * coordinate2 constant, where a coordinate is an angle or
    // a translation. With a ratio of 2, turning joint2 by 0.5 radians turns joint1 by -1.
    def.ratio = ratio;
    def.collideConnected = false;
    Result(result, world->CreateJoint(def, PHYSICS_JOINT_GEAR));
}

BUILTIN(F_EnableMotor) {
    if (!PhysicsArgs(argc, 2, "physics_joint_enable_motor")) return;
    CPhysicsJoint* joint = PhysicsJoint_Find(Arg_GetInt32(args, 0));
    if (joint == nullptr) {
        ReportErrorText(kNoJoint);
        return;
    }
    PhysicsJoint_EnableMotor(joint, Arg_GetBool(args, 1));
}

// Starts from 0, not -1 as in the creation builtins, so a failed read yields a plain number.
// Argument 1 selects which value to read and is interpreted by PhysicsJoint_GetValue.
BUILTIN(F_GetValue) {
    RValue_AssignReal(result, 0);
    if (!PhysicsArgs(argc, 2, "physics_joint_get_value")) return;
    CPhysicsJoint* joint = PhysicsJoint_Find(Arg_GetInt32(args, 0));
    if (joint == nullptr) {
        ReportErrorText(kNoJoint);
        return;
    }
    RValue_AssignReal(result, PhysicsJoint_GetValue(joint, Arg_GetInt32(args, 1)));
}

BUILTIN(F_SetValue) {
    if (!PhysicsArgs(argc, 3, "physics_joint_set_value")) return;
    CPhysicsJoint* joint = PhysicsJoint_Find(Arg_GetInt32(args, 0));
    if (joint == nullptr) {
        ReportErrorText(kNoJoint);
        return;
    }
    PhysicsJoint_SetValue(joint, Arg_GetInt32(args, 1), Arg_GetFloat(args, 2));
}

// Passes the id straight to the world without a PhysicsJoint_Find, so no kNoJoint report is made
// at this point.
BUILTIN(F_Delete) {
    if (!PhysicsArgs(argc, 1, "physics_joint_delete")) return;
    if (CPhysicsWorld* world = PhysicsWorldOrReport()) world->DeleteJoint(Arg_GetInt32(args, 0));
}

}  // namespace

void PhysicsBuiltins_RegisterJoints() {
    // The last number of each entry equals the count that the builtin hands to PhysicsArgs, so the
    // two must be changed together. The table is static and stays valid after this function
    // returns.
    static const BuiltinEntry kEntries[] = {
        {"physics_joint_distance_create", F_Distance, 7},
        {"physics_joint_rope_create", F_Rope, 8},
        {"physics_joint_revolute_create", F_Revolute, 11},
        {"physics_joint_prismatic_create", F_Prismatic, 13},
        {"physics_joint_pulley_create", F_Pulley, 12},
        {"physics_joint_wheel_create", F_Wheel, 12},
        {"physics_joint_weld_create", F_Weld, 8},
        {"physics_joint_friction_create", F_Friction, 7},
        {"physics_joint_gear_create", F_Gear, 5},
        {"physics_joint_enable_motor", F_EnableMotor, 2},
        {"physics_joint_get_value", F_GetValue, 2},
        {"physics_joint_set_value", F_SetValue, 3},
        {"physics_joint_delete", F_Delete, 1},
    };
    RegisterBuiltins(kEntries);
}
