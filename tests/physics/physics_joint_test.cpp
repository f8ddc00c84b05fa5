// Each joint kind holding its constraint, and the joint registry.
#include <cmath>
#include <functional>

#include "engine/object/object.h"
#include "engine/physics/physics_joint.h"
#include "engine/physics/physics_object.h"
#include "tests/physics/physics_fixture.h"

namespace {

// Drives the physics joint builtins by name, as a script would, and checks the resulting bodies
// and joint values. One test runs a table of small scenes through a common sequence: reset the
// world, build, step, then check body positions. The others cover joint ids and their removal, the
// units in which values are read and written, refused values, and how creation resolves its
// instances. Arguments and most lengths read back are in pixels, while body state is in metres at
// ten pixels to the metre, so 50 passed to a builtin appears as 5.0 in a body's position.
constexpr TestMaterial kStatic{0.0f};
constexpr float kPi = 3.1415927f;

double Id(CInstance* i) { return static_cast<double>(i->m_id); }

class PhysicsJointTest : public PhysicsTest {
protected:
    // Reads through the builtin, so the result is in the units a script sees: lengths in pixels
    // and limits in degrees, but the revolute angle of kind 8 in radians.
    double Value(double joint, int32_t kind) { return Call("physics_joint_get_value", {joint, kind}).real(); }
    // Measures between the two body positions in metres, so it equals a joint's length only where
    // the anchors sit at those positions, as in the distance and rope scenes.
    float Distance(CInstance* a, CInstance* b) {
        const PhysicsBodyState sa = State(a), sb = State(b);
        return std::hypot(sb.x - sa.x, sb.y - sa.y);
    }
};

// One row of the scene table. The work is split in two because the bodies must exist before the
// steps and the expectations hold only after them.
struct JointScene {
    const char* name;
    // Positive gravity pulls towards larger y, so a falling body's y grows.
    float gravityY;
    // A step is 1/60 s, so 60 steps are one second and 120 are two.
    int32_t steps;
    // Builds the scene and gives the check to run after the steps.
    std::function<std::function<void()>()> build;
};

TEST_F(PhysicsJointTest, EachKindHoldsItsConstraint) {
    CObject* o = AddObject();  // no collision events: the bodies never touch
    FinishObjects();
    // The build lambdas capture by reference, which holds because they run inside this test. The
    // checks they return copy their pointers and joint ids instead, since those are locals of a
    // build call that has ended by the time the check runs.
    const JointScene scenes[] = {
        {"distance keeps its length", 10, 120,
         [&] {
             CInstance* a = Box(o, 0, 0, 5, 5, kStatic);
             // The ball starts level with the anchor, 5 m to the side, so gravity swings it like a
             // pendulum and the length is tested under a changing load.
             CInstance* b = Circle(o, 50, 0, 5);
             EXPECT_GE(Call("physics_joint_distance_create", {Id(a), Id(b), 0, 0, 50, 0, 0}).real(), 0);
             return [=, this] { EXPECT_NEAR(Distance(a, b), 5.0f, 0.02f); };
         }},
        {"rope falls taut at its length", 10, 120,
         [&] {
             CInstance* a = Box(o, 0, 0, 5, 5, kStatic);
             // Starts 2 m below the anchor on a 4 m rope, so it falls freely for 2 m, about 0.63 s
             // at 10 m/s², and has the rest of the two seconds to hang at full length.
             CInstance* b = Circle(o, 0, 20, 5);
             const double j = Call("physics_joint_rope_create", {Id(a), Id(b), 0, 0, 0, 20, 40, 0}).real();
             EXPECT_NEAR(Value(j, 22), 40, 1e-3);
             return [=, this] { EXPECT_NEAR(Distance(a, b), 4.0f, 0.02f); };
         }},
        {"revolute stops at its upper limit", 10, 120,
         [&] {
             CInstance* a = Box(o, 0, 0, 5, 5, kStatic);
             // The bar reaches from x = 10 to x = 50 and is hinged at the origin, so its weight
             // turns it in the positive direction, towards the upper limit and not the lower one.
             CInstance* b = Box(o, 30, 0, 20, 2);
             const double j =
                 Call("physics_joint_revolute_create", {Id(a), Id(b), 0, 0, -30, 30, 1, 0, 0, 0, 0}).real();
             return [=, this] {
                 // The angle comes back in radians, about 0.5236 here, while the two limits below
                 // come back in degrees.
                 EXPECT_NEAR(Value(j, 8), 30 * kPi / 180, 0.02);
                 EXPECT_NEAR(Value(j, 19), -30, 1e-3);
                 EXPECT_NEAR(Value(j, 20), 30, 1e-3);
                 EXPECT_EQ(Value(j, 21), 1);
             };
         }},
        {"revolute motor turns at its speed", 0, 60,
         [&] {
             // With no gravity and the limit switched off, the motor alone decides the angle: 1
             // rad/s for 60 steps of 1/60 s gives 1.0 rad.
             CInstance* a = Box(o, 0, 0, 5, 5, kStatic);
             CInstance* b = Box(o, 30, 0, 20, 2);
             const double j =
                 Call("physics_joint_revolute_create", {Id(a), Id(b), 0, 0, 0, 0, 0, 1000, 1, 1, 0}).real();
             return [=, this] {
                 EXPECT_NEAR(Value(j, 8), 1.0, 0.02);
                 EXPECT_NEAR(Value(j, 7), 1.0, 1e-6);
             };
         }},
        {"prismatic slides along its axis to its limit", 10, 120,
         [&] {
             CInstance* a = Box(o, 0, 0, 5, 5, kStatic);
             // Translation counts from where the joint was made, so b at y = 10 reads 0 and its
             // limit of 20 is reached at y = 30. The axis (0, 1) points down, along gravity.
             CInstance* b = Box(o, 0, 10, 5, 5);
             const double j = Call("physics_joint_prismatic_create",
                                   {Id(a), Id(b), 0, 10, 0, 1, 0, 20, 1, 0, 0, 0, 0})
                                  .real();
             return [=, this] {
                 EXPECT_NEAR(Value(j, 11), 20, 0.2);  // pixels
                 EXPECT_NEAR(State(b).x, 0, 1e-3);
             };
         }},
        {"pulley keeps length A + ratio x length B", 10, 60,
         [&] {
             // Both ropes start 50 pixels long, so the kept sum is 50 + 2 x 50 = 150 pixels, or 15
             // m. When b sinks by 0.5 m, a must rise by 1 m: 4 + 2 x 5.5 = 15. The heavy side
             // sinks about 1.25 m in the one second run, lifting a about 2.5 m; a much longer run
             // would bring a up to its pulley.
             CInstance* a = Box(o, -20, 50, 5, 5);
             TestMaterial heavy;
             heavy.density = 4;
             CInstance* b = Box(o, 20, 50, 5, 5, heavy);
             const double j = Call("physics_joint_pulley_create",
                                   {Id(a), Id(b), -20, 0, 20, 0, 0, 0, 0, 0, 2, 0})
                                  .real();
             EXPECT_NEAR(Value(j, 15) + 2 * Value(j, 16), 150, 0.01);
             // Kinds 15 and 16 are the rest lengths; the ropes hang straight
             // down from y = 0, so the current lengths are the bodies' y.
             return [=, this] {
                 EXPECT_NEAR(State(a).y + 2 * State(b).y, 15.0f, 0.02f);
                 EXPECT_GT(State(b).y, 5.5f);  // the heavy side went down
             };
         }},
        {"gear ties two revolute angles", 0, 60,
         [&] {
             // The static body is the first body of both hinges, and each hinge sits at the centre
             // of the box it carries, so the boxes spin in place.
             CInstance* g = Box(o, 0, 50, 5, 5, kStatic);
             CInstance* a = Box(o, 0, 0, 5, 5);
             CInstance* b = Box(o, 30, 0, 5, 5);
             const double j1 = Call("physics_joint_revolute_create", {Id(g), Id(a), 0, 0, 0, 0, 0, 0, 0, 0, 0}).real();
             const double j2 =
                 Call("physics_joint_revolute_create", {Id(g), Id(b), 30, 0, 0, 0, 0, 0, 0, 0, 0}).real();
             EXPECT_GE(Call("physics_joint_gear_create", {Id(a), Id(b), j1, j2, 2}).real(), 0);
             // Only a is pushed, so b can turn only through the gear. With ratio 2, a turn of 0.6
             // rad on the first hinge must be matched by -0.3 rad on the second.
             Call("physics_apply_angular_impulse", {1.0}, a);
             return [=, this] {
                 // Without this, the sum below would also be zero if neither box had moved.
                 EXPECT_GT(std::fabs(Value(j1, 8)), 0.1);
                 EXPECT_NEAR(Value(j1, 8) + 2 * Value(j2, 8), 0, 0.01);
             };
         }},
        {"weld holds the body in place", 10, 60,
         [&] {
             CInstance* a = Box(o, 0, 0, 5, 5, kStatic);
             // The weld point lies 1 m to the left of b's centre, so b's weight tries both to drop
             // it and to turn it. The angle check catches a joint that holds the point but lets
             // the body rotate.
             CInstance* b = Box(o, 20, 0, 5, 5);
             EXPECT_GE(Call("physics_joint_weld_create", {Id(a), Id(b), 10, 0, 0, 0, 0, 0}).real(), 0);
             return [=, this] {
                 EXPECT_NEAR(State(b).x, 2.0f, 0.02f);
                 EXPECT_NEAR(State(b).y, 0.0f, 0.05f);
                 EXPECT_NEAR(State(b).angle, 0.0f, 0.02f);
             };
         }},
        {"wheel moves only along its axis", 10, 60,
         [&] {
             CInstance* a = Box(o, 0, 0, 5, 5, kStatic);
             CInstance* b = Circle(o, 0, 20, 5);
             // The axis is vertical and the spring is set to 4 Hz with damping ratio 0.7. The
             // swing decays at about 0.7 x 2 pi x 4 = 17.6 per second, so after one second only
             // the static sag is left to measure.
             const double j = Call("physics_joint_wheel_create",
                                   {Id(a), Id(b), 0, 20, 0, 1, 0, 0, 0, 4, 0.7, 0})
                                  .real();
             EXPECT_NEAR(Value(j, 18), 4, 1e-6);
             EXPECT_NEAR(Value(j, 17), 0.7, 1e-6);
             return [=, this] {
                 EXPECT_NEAR(State(b).x, 0.0f, 1e-3f);
                 // The spring's sag under gravity: g / (2 pi f)^2 = 0.016 m.
                 EXPECT_NEAR(State(b).y, 2.016f, 0.01f);
             };
         }},
        {"friction joint brakes a sliding body", 0, 90,
         [&] {
             CInstance* a = Box(o, 0, 50, 5, 5, kStatic);
             CInstance* b = Box(o, 0, 0, 5, 5);
             EXPECT_GE(Call("physics_joint_friction_create", {Id(a), Id(b), 0, 0, 5, 0, 0}).real(), 0);
             // Gravity is zero, so the joint's friction is what slows the body. It stops after 60
             // of the 90 steps, and the remaining 30 show that it stays stopped.
             b->m_pPhysicsObject->SetLinearVelocity(5, 0);
             // 5 N on 1 kg: 1/12 m/s per step for 60 steps, 2.4583 m.
             return [=, this] {
                 EXPECT_NEAR(State(b).vx, 0.0f, 0.01f);
                 EXPECT_NEAR(State(b).x, 2.4583f, 0.05f);
             };
         }},
    };
    for (const JointScene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        // Gravity differs between scenes, so the world is reset before build creates the bodies
        // and joints that are to live in it.
        ResetWorld(0, scene.gravityY);
        std::function<void()> check = scene.build();
        // Checked before stepping, so an error raised while building is reported under this
        // scene's name and not mistaken for a failed constraint.
        EXPECT_FALSE(ErrorOccurred()) << LastError();
        Step(scene.steps);
        check();
    }
}

TEST_F(PhysicsJointTest, RegistryForgetsDeletedJointsAndJointsOfDestroyedBodies) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* a = Box(o, 0, 0, 5, 5, kStatic);
    CInstance* b = Box(o, 30, 0, 5, 5);
    const double j = Call("physics_joint_distance_create", {Id(a), Id(b), 0, 0, 30, 0, 0}).real();
    Call("physics_joint_delete", {j});
    // The same three arguments serve all three builtins, although reading a value needs just the
    // joint and the kind.
    for (const char* name : {"physics_joint_get_value", "physics_joint_set_value", "physics_joint_enable_motor"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReportOf([&] { Call(name, {j, 7.0, 1.0}); }), "A joint does not exist");
    }
    // Unlike the three calls above, deleting an id that is already gone is silent.
    EXPECT_EQ(ReportOf([&] { Call("physics_joint_delete", {j}); }), "");

    const double k = Call("physics_joint_distance_create", {Id(a), Id(b), 0, 0, 30, 0, 0}).real();
    EXPECT_GT(k, j);  // ids are never reused
    // Taken while k is alive, so the drop of exactly one below shows that freeing b removed its
    // joint from the registry as well as from the world.
    const int32_t before = PhysicsJoint_Count();
    PhysicsObject_Free(b);
    EXPECT_EQ(PhysicsJoint_Count(), before - 1);
    EXPECT_EQ(PhysicsJoint_Find(static_cast<int32_t>(k)), nullptr);
}

// A gear refers to the two joints it ties, so it has to be destroyed before either of them.
// Removing one of those joints, directly or through its body, must therefore take the gear along
// first.
TEST_F(PhysicsJointTest, GearGoesBeforeTheJointsItTies) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* g = Box(o, 0, 50, 5, 5, kStatic);
    CInstance* a = Box(o, 0, 0, 5, 5);
    CInstance* b = Box(o, 30, 0, 5, 5);
    const double j1 = Call("physics_joint_revolute_create", {Id(g), Id(a), 0, 0, 0, 0, 0, 0, 0, 0, 0}).real();
    const double j2 = Call("physics_joint_revolute_create", {Id(g), Id(b), 30, 0, 0, 0, 0, 0, 0, 0, 0}).real();
    const double gear = Call("physics_joint_gear_create", {Id(a), Id(b), j1, j2, 1}).real();
    // Deleting a tied joint, then the body of the other, leaves nothing dangling.
    Call("physics_joint_delete", {j1});
    EXPECT_EQ(PhysicsJoint_Find(static_cast<int32_t>(gear)), nullptr);
    // Both hinges hang on g, but j1 is already gone, so freeing g has just j2 left to remove.
    PhysicsObject_Free(g);
    EXPECT_EQ(PhysicsJoint_Find(static_cast<int32_t>(j2)), nullptr);
    // Stepping makes the solver walk the remaining joints and bodies, which would expose a
    // leftover gear still pointing at a destroyed joint.
    Step(5);
}

TEST_F(PhysicsJointTest, ValueKindsConvertUnitsAndIgnoreOtherJoints) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* a = Box(o, 0, 0, 5, 5, kStatic);
    CInstance* b = Box(o, 30, 0, 5, 5);
    const double d = Call("physics_joint_distance_create", {Id(a), Id(b), 0, 0, 30, 0, 0}).real();
    EXPECT_NEAR(Value(d, 15), 30, 1e-4);       // pixels out
    // Reading and writing use different units here: 2.0 written is 2 m and reads back as 20. A
    // value read in pixels must be divided by ten before it is written back.
    Call("physics_joint_set_value", {d, 15, 2.0});  // metres in
    EXPECT_NEAR(Value(d, 15), 20, 1e-4);
    EXPECT_NEAR(Value(d, 2), 30, 1e-4);  // anchor on B, pixels

    const double r = Call("physics_joint_revolute_create", {Id(a), Id(b), 0, 0, -90, 90, 1, 0, 0, 0, 0}).real();
    // Limits are given in degrees but held in radians as floats, so the round trip is compared
    // with float tolerance.
    EXPECT_FLOAT_EQ(static_cast<float>(Value(r, 20)), 90.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(Value(r, 19)), -90.0f);
    EXPECT_EQ(Value(r, 22), 0);  // max length is a rope's
    // Writing a kind the joint does not have is ignored without a report, and reading one gives 0.
    Call("physics_joint_set_value", {r, 22, 5.0});
    EXPECT_EQ(Value(r, 22), 0);
    EXPECT_EQ(Value(r, 25), 0);
    EXPECT_EQ(ReportOf([&] { Call("physics_joint_set_value", {r, 19, 120.0}); }), "lower <= upper ")
        << "would cross the upper limit: refused";
    EXPECT_FLOAT_EQ(static_cast<float>(Value(r, 19)), -90.0f);
    // The limit was on from creation. Writing 0.2 turns it off, so the flag is not set merely
    // because the value is nonzero.
    Call("physics_joint_set_value", {r, 21, 0.2});
    EXPECT_EQ(Value(r, 21), 0);
}

// Values the library would assert on are reported with the assertion's
// condition and leave the joint as it was.
TEST_F(PhysicsJointTest, RefusedValuesAreReportedThroughTheAssertionHook) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* a = Box(o, 0, 0, 5, 5, kStatic);
    CInstance* b = Box(o, 30, 0, 5, 5);
    const double d = Call("physics_joint_distance_create", {Id(a), Id(b), 0, 0, 30, 0, 0}).real();
    const double r = Call("physics_joint_revolute_create", {Id(a), Id(b), 0, 0, -90, 90, 1, 0, 0, 0, 0}).real();
    // The friction joint starts with force 5 and torque 7, so both are nonzero before the negative
    // values are tried.
    const double f = Call("physics_joint_friction_create", {Id(a), Id(b), 0, 0, 5, 7, 0}).real();
    // The report is compared whole, including the space at its end, unlike the creation test
    // below, which looks for a fragment.
    struct Case {
        double joint;
        int kind;
        double value;
        const char* report;
    } cases[] = {
        {r, 19, 120.0, "lower <= upper "},
        {r, 20, -120.0, "lower <= upper "},
        {r, 7, std::nan(""), "b2IsValid(value) "},
        {d, 15, -1.0, "length >= 0.0f "},
        {d, 17, -0.5, "dampingRatio >= 0.0f "},
        {f, 23, -1.0, "b2IsValid(torque) && torque >= 0.0f "},
        {f, 24, -1.0, "b2IsValid(force) && force >= 0.0f "},
    };
    for (const Case& c : cases) {
        // Read just before the write, so a refused value that was stored anyway shows up as a
        // difference. The limit rows cross the opposite limit: 120 is above the upper 90, and -120
        // is below the lower -90.
        const double before = Value(c.joint, c.kind);
        EXPECT_EQ(ReportOf([&] { Call("physics_joint_set_value", {c.joint, c.kind, c.value}); }), c.report)
            << "kind " << c.kind;
        // NaN is unequal to itself, so a kind that reads as NaN could not pass an equality check
        // and is skipped.
        if (!std::isnan(before)) { EXPECT_EQ(Value(c.joint, c.kind), before) << "kind " << c.kind; }
    }
    // An accepted value on the same joint must report nothing and take effect, which shows that
    // the earlier refusals did not leave the setter blocked.
    EXPECT_EQ(ReportOf([&] { Call("physics_joint_set_value", {f, 24, 3.0}); }), "");
    EXPECT_FLOAT_EQ(static_cast<float>(Value(f, 24)), 3.0f);
}

TEST_F(PhysicsJointTest, CreationResolvesInstancesAndRefusesBadOnes) {
    CObject* o = AddObject();
    // Three ways to name an instance are needed: o has instances with bodies, empty has none at
    // all, and plain has one that was created without a body.
    CObject* empty = AddObject();
    CObject* plain = AddObject();
    FinishObjects();
    CInstance* a = Box(o, 0, 0, 5, 5, kStatic);
    CInstance* b = Box(o, 30, 0, 5, 5);
    CInstance* bodiless = Create(plain, 0, 0);
    // Self and other, then an object's first instance.
    EXPECT_GE(CallBuiltinByName("physics_joint_distance_create", {-1, -2, 0, 0, 30, 0, 0}, a, b).real(), 0);
    // The object index must resolve to a, the first instance made from o. Had it picked b, the
    // joint would tie b to itself, which the table below expects to be refused.
    EXPECT_GE(Call("physics_joint_distance_create", {static_cast<double>(o->m_index), Id(b), 0, 0, 30, 0, 0}).real(), 0);
    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* builtin;
        // A fragment is enough, because the messages also carry other text around it.
        const char* error;
    } cases[] = {
        {"no instance", {Id(a), 999999.0, 0, 0, 0, 0, 0}, "physics_joint_distance_create", "Unable to find instance: 999999"},
        {"object without instances", {static_cast<double>(empty->m_index), Id(b), 0, 0, 0, 0, 0},
         "physics_joint_distance_create", "Unable to find instance"},
        {"no physics", {Id(a), Id(bodiless), 0, 0, 0, 0, 0}, "physics_joint_distance_create",
         "physics_joint_distance_create: An instance does not have an associated physics representation"},
        {"rope names its message differently", {Id(a), Id(bodiless), 0, 0, 0, 0, 10, 0}, "physics_joint_rope_create",
         "physics_rope_distance_create: An instance"},
        {"a body jointed to itself", {Id(b), Id(b), 0, 0, 0, 0, 0}, "physics_joint_distance_create", "two different"},
        {"crossed revolute limits", {Id(a), Id(b), 0, 0, 30, -30, 1, 0, 0, 0, 0}, "physics_joint_revolute_create",
         "lower limit"},
        {"zero prismatic axis", {Id(a), Id(b), 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}, "physics_joint_prismatic_create",
         "axis"},
        {"zero pulley ratio", {Id(a), Id(b), 0, -50, 30, -50, 0, 0, 0, 0, 0, 0}, "physics_joint_pulley_create", "ratio"},
        {"negative friction force", {Id(a), Id(b), 0, 0, -1, 0, 0}, "physics_joint_friction_create", "negative"},
        {"NaN anchor", {Id(a), Id(b), NAN, 0, 30, 0, 0}, "physics_joint_distance_create", "finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ReportOf([&] { Call(c.builtin, c.args); });
        // If nothing was reported, the string is empty and the search fails, so a bad call that is
        // accepted silently is caught too.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // A gear over a revolute and a distance joint: -1 without a message.
    CInstance* c = Box(o, 60, 0, 5, 5);
    // The gear needs two valid joints, so that the kind of the second one, a distance joint, is
    // the reason for the refusal.
    const double r = Call("physics_joint_revolute_create", {Id(a), Id(b), 0, 0, 0, 0, 0, 0, 0, 0, 0}).real();
    const double d = Call("physics_joint_distance_create", {Id(a), Id(c), 0, 0, 60, 0, 0}).real();
    // Starts at 0 so that the -1 checked below must have come from the call.
    double gear = 0;
    EXPECT_EQ(ReportOf([&] { gear = Call("physics_joint_gear_create", {Id(b), Id(c), r, d, 1}).real(); }), "");
    EXPECT_EQ(gear, -1);
}

}  // namespace
