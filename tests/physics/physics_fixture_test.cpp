// Fixture definitions, binding rules, body operations and the checks that
// keep bad script values away from the library.
#include <cmath>

#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_object.h"
#include "engine/value/physics_provider.h"
#include "tests/physics/physics_fixture.h"

namespace {

// The remaining members keep their defaults, so this is a static, non-sensor material in group 0.
constexpr TestMaterial kStatic{0.0f};
constexpr char kAddPointError[] =
    "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points";

double Id(CInstance* i) { return static_cast<double>(i->m_id); }

TEST_F(PhysicsTest, AddPointKeepsPolygonsConvexAndChainsGrowing) {
    const double f = Call("physics_fixture_create", {}).real();
    // A definition starts without a shape, and that case has a message of its own, apart from the
    // one for a wrong shape or a full polygon.
    EXPECT_EQ(ReportOf([&] { Call("physics_fixture_add_point", {f, 0, 0}); }),
              "physics_fixture_add_point called without shape having been set");

    // Clockwise on the screen (y down) passes; the other way round is concave.
    Call("physics_fixture_set_polygon_shape", {f});
    for (const std::pair<int, int>& point : {std::pair{0, 0}, {10, 0}, {10, 10}}) {
        EXPECT_EQ(ReportOf([&] { Call("physics_fixture_add_point", {f, point.first, point.second}); }), "");
    }
    Call("physics_fixture_set_polygon_shape", {f});  // starts from an empty list
    EXPECT_EQ(PhysicsFixture_Find(static_cast<int32_t>(f))->Points().size(), 0u);
    Call("physics_fixture_add_point", {f, 0, 0});
    Call("physics_fixture_add_point", {f, 10, 10});
    // The order shows only at the third point, as two points make no turn. From (0, 0) to (10, 10)
    // to (10, 0) the cross product of the edges is 10 x -10 - 10 x 0 = -100, while the accepted
    // order above gives +100.
    EXPECT_EQ(ReportOf([&] { Call("physics_fixture_add_point", {f, 10, 0}); }),
              "ERROR: The polygon shape for fixture " + std::to_string(static_cast<int>(f)) +
                  " is concave or ordered anti-clockwise");

    // Eight points of an octagon, then a ninth refused without the concavity text.
    Call("physics_fixture_set_polygon_shape", {f});
    for (int i = 0; i < 8; ++i) {
        // The angle grows by 45 degrees a point, which runs clockwise on the screen because y
        // points down.
        const double a = i * 3.1415926 / 4;
        EXPECT_EQ(ReportOf([&] { Call("physics_fixture_add_point", {f, 10 * std::cos(a), 10 * std::sin(a)}); }), "");
    }
    EXPECT_EQ(ReportOf([&] { Call("physics_fixture_add_point", {f, 0, 0}); }), kAddPointError);

    Call("physics_fixture_set_circle_shape", {f, 5});
    // A circle takes no points, so even the first one is refused, with the same text as a ninth
    // polygon point.
    EXPECT_EQ(ReportOf([&] { Call("physics_fixture_add_point", {f, 0, 0}); }), kAddPointError);

    Call("physics_fixture_set_chain_shape", {f, 0});
    CPhysicsFixture* d = PhysicsFixture_Find(static_cast<int32_t>(f));
    std::vector<size_t> capacities;
    for (int i = 0; i < 20; ++i) {
        // The points zigzag between y = 0 and y = 5, which no convex polygon could do; a chain
        // accepts them, and more than eight.
        Call("physics_fixture_add_point", {f, i * 10, (i % 2) * 5});
        capacities.push_back(d->PointCapacity());
    }
    // Entry i is the capacity after i + 1 points. A full list grows by half: the 9th point takes 8
    // to 12, the 13th takes 12 to 18 and the 19th takes 18 to 27.
    EXPECT_EQ(capacities[7], 8u);
    EXPECT_EQ(capacities[8], 12u);
    EXPECT_EQ(capacities[12], 18u);
    EXPECT_EQ(capacities[18], 27u);
}

TEST_F(PhysicsTest, BindChoosesTheBodyTypeOnTheFirstFixture) {
    CObject* o = AddObject();
    FinishObjects();
    TestMaterial kinematic = kStatic;
    kinematic.kinematic = true;
    struct Case {
        const char* name;
        TestMaterial first;
        int32_t type;
    } cases[] = {
        {"density 0", kStatic, PHYSICS_BODY_STATIC},
        {"density 0, kinematic", kinematic, PHYSICS_BODY_KINEMATIC},
        {"density 1", TestMaterial{}, PHYSICS_BODY_DYNAMIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* b = Box(o, 0, 0, 5, 5, c.first);
        EXPECT_EQ(State(b).type, c.type);
        // A second fixture of another density leaves the type alone...
        const double f = Call("physics_fixture_create", {}).real();
        Call("physics_fixture_set_circle_shape", {f, 3});
        // The density is the opposite of the first fixture's, so a type chosen again by mistake
        // would show.
        Call("physics_fixture_set_density", {f, c.type == PHYSICS_BODY_DYNAMIC ? 0.0 : 2.0});
        EXPECT_EQ(Call("physics_fixture_bind", {f, Id(b)}).real(), 1);
        EXPECT_EQ(State(b).type, c.type);
        // ...unless the body had no fixture left.
        Call("physics_remove_fixture", {Id(b), 0});
        Call("physics_remove_fixture", {Id(b), 1});
        // The index is 2 although the body is empty: indexes of removed fixtures are not handed
        // out again.
        EXPECT_EQ(Call("physics_fixture_bind", {f, Id(b)}).real(), 2);
        // With no fixture left, the type comes from the new one: density 0 makes the dynamic body
        // static, and density 2 makes the static and the kinematic body dynamic.
        EXPECT_EQ(State(b).type, c.type == PHYSICS_BODY_DYNAMIC ? PHYSICS_BODY_STATIC : PHYSICS_BODY_DYNAMIC);
    }
}

TEST_F(PhysicsTest, BindExtMovesTheShapeNotTheBody) {
    CObject* o = AddObject();
    FinishObjects();
    World()->SetGravity(0, 0);
    CInstance* i = Create(o, 100, 100);
    i->m_imageAngle = 90;
    const double f = Call("physics_fixture_create", {}).real();
    Call("physics_fixture_set_circle_shape", {f, 4});
    Call("physics_fixture_set_density", {f, 1});
    EXPECT_EQ(Call("physics_fixture_bind_ext", {f, Id(i), 16, 0}).real(), 0);
    // The body sits at the instance's own position, 100 pixels x 0.1 = 10 m, without the 16 pixel
    // offset.
    const PhysicsBodyState s = State(i);
    EXPECT_NEAR(s.x, 10.0f, 1e-5f);
    EXPECT_NEAR(s.y, 10.0f, 1e-5f);
    // The offset is turned by the angle into the body's own frame, which
    // the body turns once more: (16, 0) ends up 16 pixels to the left.
    EXPECT_NEAR(s.worldCentreX, 8.4f, 1e-5f);
    EXPECT_NEAR(s.worldCentreY, 10.0f, 1e-5f);
    // The step writes the body's position back to the instance, which would jump if the offset had
    // gone into the body.
    Step(1);
    EXPECT_NEAR(i->m_x, 100, 1e-3f);
    EXPECT_NEAR(i->m_y, 100, 1e-3f);
}

TEST_F(PhysicsTest, ObjectModeCircleCentresTheBodyOnTheCircle) {
    CObject* o = AddObject();
    FinishObjects();
    World()->SetGravity(0, 0);
    CInstance* i = Create(o, 50, 50);
    InstancePhysicsFixture f;
    f.shape = 0;
    f.radius = 0.8f;
    f.offsetX = -8;
    f.offsetY = -8;
    f.density = 1;
    Physics_Provider().BindFixture(m_room, i, f);
    const PhysicsBodyState s = State(i);
    // The body is placed at the position less the offset, 50 - (-8) = 58 pixels or 5.8 m.
    EXPECT_NEAR(s.x, 5.8f, 1e-5f);
    EXPECT_NEAR(s.y, 5.8f, 1e-5f);
    // The step adds the offset back, 58 + (-8) = 50, so the instance stays put although its body
    // is centred elsewhere.
    Step(1);
    EXPECT_NEAR(i->m_x, 50, 1e-3f);
    EXPECT_NEAR(i->m_y, 50, 1e-3f);
}

TEST_F(PhysicsTest, VelocityAndForcesFollowTheBodyType) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* still = Box(o, 0, 0, 5, 5, kStatic);
    // A zero velocity leaves a static body static; the non-zero one further down turns it
    // kinematic, since Box2D ignores velocities set on static bodies.
    still->m_pPhysicsObject->SetLinearVelocity(0, 0);
    EXPECT_EQ(State(still).type, PHYSICS_BODY_STATIC);
    // Box2D applies forces to dynamic bodies only, so this one has no effect.
    Call("physics_apply_force", {0, 0, 100, 0}, still);
    Step(1);
    EXPECT_EQ(State(still).vx, 0);
    still->m_pPhysicsObject->SetLinearVelocity(1, 0);
    EXPECT_EQ(State(still).type, PHYSICS_BODY_KINEMATIC);
    EXPECT_EQ(State(still).vx, 1);

    CInstance* b = Box(o, 0, 0, 5, 5);
    // Here f is the index of a fixture on the body, not the id of a definition as in the tests
    // above.
    const double f = 0;
    Call("physics_set_friction", {f, -1}, b);
    // The negative value is stored as 0; the fixture does not keep its former friction of 0.2.
    EXPECT_EQ(Call("physics_get_friction", {f}, b).real(), 0);
    EXPECT_EQ(Call("physics_get_friction", {7}, b).real(), 0);  // no such fixture
    const double def = Call("physics_fixture_create", {}).real();
    Call("physics_fixture_set_friction", {def, -1});
    // Setting friction on a definition that has no shape yet must not give it one.
    EXPECT_EQ(PhysicsFixture_Find(static_cast<int32_t>(def))->ShapeKind(), PHYSICS_SHAPE_NONE);
    Call("physics_set_density", {f, 2}, b);
    // The box is 1 m by 1 m, so density 2 gives mass 2, and the mass follows the density at once.
    EXPECT_NEAR(State(b).mass, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, OverlapAndFixtureRemovalResults) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* a = Box(o, 0, 0, 5, 5);
    CInstance* b = Box(o, 30, 0, 5, 5);
    // The first arguments are the place to test a at. At x = 25 it spans 20 to 30 and meets b's 25
    // to 35; at x = 0 it ends at 5 and misses.
    EXPECT_EQ(Call("physics_test_overlap", {25, 0, 0, Id(b)}, a).real(), 1);
    EXPECT_EQ(Call("physics_test_overlap", {0, 0, 0, Id(b)}, a).real(), 0);
    EXPECT_EQ(Call("physics_remove_fixture", {Id(b), 0}, a).real(), 1);
    // The result tells three cases apart: 1 for a removed fixture, 0 for a body without that
    // fixture and -1 for an instance without a body.
    EXPECT_EQ(Call("physics_remove_fixture", {Id(b), 0}, a).real(), 0);
    CInstance* bodiless = Create(o, 0, 0);
    EXPECT_EQ(Call("physics_remove_fixture", {Id(bodiless), 0}, a).real(), -1);
}

// Every value Box2D would assert on is stopped with a message; nothing
// reaches the library and the world keeps stepping.
TEST_F(PhysicsTest, BadShapesAndValuesAreRefusedWithAMessage) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* b = Box(o, 0, 0, 5, 5);
    const double f = Call("physics_fixture_create", {}).real();
    // Each error is a fragment looked for in the report, not the whole message. For the inertia
    // case, a body's inertia about its origin is at least its mass times the squared distance of
    // its centre, and 0.5 is too small for a centre that far out.
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* error;
    } cases[] = {
        {"zero circle", [&] { Call("physics_fixture_set_circle_shape", {f, 0}); }, "radius"},
        {"NaN circle", [&] { Call("physics_fixture_set_circle_shape", {f, NAN}); }, "radius"},
        {"flat box", [&] { Call("physics_fixture_set_box_shape", {f, 5, 0}); }, "half sizes"},
        {"edge of one point", [&] { Call("physics_fixture_set_edge_shape", {f, 1, 1, 1, 1}); }, "two distinct"},
        {"negative density", [&] { Call("physics_fixture_set_density", {f, -1}); }, "negative"},
        {"negative damping", [&] { Call("physics_fixture_set_linear_damping", {f, -1}); }, "negative"},
        {"NaN force", [&] { Call("physics_apply_force", {0, 0, NAN, 0}, b); }, "finite"},
        {"negative body density", [&] { Call("physics_set_density", {0, -3}, b); }, "density"},
        {"inertia below the centre's share", [&] { Call("physics_mass_properties", {1, 10, 0, 0.5}, b); }, "inertia"},
        {"negative mass", [&] { Call("physics_mass_properties", {-1, 0, 0, 1}, b); }, "mass"},
        {"no fixture", [&] { Call("physics_fixture_set_density", {12345, 1}); }, "The physics fixture does not exist"},
        {"NaN position", [&] { Physics_Provider().SetPosition(b, NAN, 0); }, "finite"},
        {"infinite velocity", [&] { Physics_Provider().SetLinearVelocity(b, INFINITY, 0); }, "finite"},
        {"NaN rotation", [&] { Physics_Provider().SetAngle(b, NAN); }, "finite"},
        {"NaN particle", [&] { Call("physics_particle_create", {0, NAN, 0, 0, 0, 0, 1, 0}); }, "finite"},
        {"no body", [&] { Call("physics_apply_torque", {1}, Create(o, 0, 0)); },
         "The instance does not have an associated physics representation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ReportOf(c.run);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    Step(2);
    EXPECT_TRUE(std::isfinite(State(b).vx));
    // Mass 1 is the 1 m box at density 1, so neither the refused density of -3 nor the refused
    // masses changed the body.
    EXPECT_NEAR(State(b).mass, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, BindRefusesMissingOrDegenerateShapes) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* i = Create(o, 0, 0);
    const double f = Call("physics_fixture_create", {}).real();
    // The case without a shape has to come first: all cases share one definition, which stays a
    // polygon from the second case on.
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;  // after set_polygon_shape; none: no shape at all
        bool polygon;
        const char* error;
    } cases[] = {
        {"no shape", {}, false, "No fixture shape data present for"},
        {"two points", {{0, 0}, {10, 0}}, true, "Too few vertices in polygon shape fixture for"},
        {"points on a line", {{0, 0}, {10, 0}, {20, 0}}, true, "Too few vertices in polygon shape fixture for"},
        {"empty polygon", {}, true, "Too few vertices in polygon shape fixture for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the shape again empties the point list, so points of the case before do not
        // count here.
        if (c.polygon) Call("physics_fixture_set_polygon_shape", {f});
        for (auto [x, y] : c.points) Call("physics_fixture_add_point", {f, x, y});
        double result = 0;
        const std::string error = ReportOf([&] { result = Call("physics_fixture_bind", {f, Id(i)}).real(); });
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The shape is checked before a body is made, so a refused bind leaves the instance
        // without one.
        EXPECT_EQ(i->m_pPhysicsObject, nullptr);
    }
    EXPECT_EQ(ReportOf([&] { Call("physics_fixture_bind", {99999, Id(i)}); }), "The physics fixture does not exist");
}

}  // namespace

namespace {

// The instance variables reach bodies through the provider (metres,
// degrees without the screen's sign change).
TEST_F(PhysicsTest, TheProvidersBodyMembersChangeTheBody) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* b = Box(o, 0, 0, 5, 5);
    IPhysicsProvider& v = Physics_Provider();
    v.SetPosition(b, 3, 4);
    // The angle keeps its sign: 90 degrees becomes +pi/2 radians on the body, whereas a body's
    // angle is negated on its way to the instance's image angle.
    v.SetAngle(b, 90);
    v.SetLinearVelocity(b, 1, 2);
    v.SetAngularVelocity(b, 180);
    // The flag picks the damping: false is linear, true is angular.
    v.SetDamping(b, false, 0.5f);
    v.SetDamping(b, true, -1);  // refused: Box2D asserts on negative damping
    v.SetSwitch(b, PhysicsBodySwitch::Bullet, true);
    // Read before rotation is fixed below, because Box2D clears the angular velocity when it fixes
    // a body's rotation.
    const PhysicsBodyState s = State(b);
    EXPECT_FLOAT_EQ(s.x, 3);
    EXPECT_FLOAT_EQ(s.y, 4);
    EXPECT_NEAR(s.angle, 3.1415927f / 2, 1e-6f);
    EXPECT_FLOAT_EQ(s.vx, 1);
    EXPECT_FLOAT_EQ(s.vy, 2);
    EXPECT_NEAR(s.angularVelocity, 3.1415927f, 1e-5f);
    EXPECT_FLOAT_EQ(s.linearDamping, 0.5f);
    EXPECT_FLOAT_EQ(s.angularDamping, 0);
    EXPECT_TRUE(s.bullet);
    EXPECT_FALSE(s.fixedRotation);
    v.SetSwitch(b, PhysicsBodySwitch::FixedRotation, true);
    EXPECT_TRUE(State(b).fixedRotation);
    v.SetSwitch(b, PhysicsBodySwitch::Active, false);
    EXPECT_FALSE(State(b).active);
    float scale = 0;
    // The world's state is the return value, and the scale comes back through the pointer.
    EXPECT_EQ(v.CurrentWorld(&scale), PhysicsWorldState::Ready);
    EXPECT_FLOAT_EQ(scale, kScale);
}

}  // namespace
