// The fixture-definition builtins (physics_fixture_*) and the body builtins
// (forces, impulses, mass, material, fixture removal, overlap).
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/object/instance.h"
#include "engine/object/with_iteration.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_builtin_support.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_object.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

constexpr char kNoFixture[] = "The physics fixture does not exist";
constexpr char kNoBindWorld[] = "Cannot bind a fixture if no physics world exists for the current room";

// Looks up the definition named by argument 0 and reports a missing one itself, so callers only
// test for null and return. It reads args[0] without a count check, which is why each builtin
// calls PhysicsArgs before it.
CPhysicsFixture* FixtureArg(RValue* args) {
    CPhysicsFixture* d = PhysicsFixture_Find(Arg_GetInt32(args, 0));
    if (d == nullptr) ReportErrorText(kNoFixture);
    return d;
}

// The definition and the world whose scale the shape builtins use.
bool ScaledFixture(RValue* args, CPhysicsFixture** d, float* scale) {
    *d = FixtureArg(args);
    // The definition is checked before the world, so when both are missing only the missing
    // fixture is reported.
    if (*d == nullptr) return false;
    CPhysicsWorld* world = PhysicsWorldOrReport();
    // By now *d is set but *scale is not. Callers must go by the returned bool and not by a
    // non-null definition.
    if (world == nullptr) return false;
    *scale = world->m_scale;
    return true;
}

// An instance counts as live only when none of the mask's bits is set; a single one rules it out.
bool Live(const CInstance* instance) { return !(instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK); }

// The kind is tested first because static_cast checks nothing at run time. Null and objects of
// other kinds both come back as null, so the loops below need one test for either.
CInstance* AsInstance(ZMObjectBase* o) {
    return o != nullptr && o->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(o) : nullptr;
}

BUILTIN(F_Create) {
    RValue_AssignReal(result, PhysicsFixture_Create()->m_id);
}

// The id is not looked up here, so unlike the setters this builtin does not itself report an
// unknown fixture.
BUILTIN(F_Delete) {
    if (!PhysicsArgs(argc, 1, "physics_fixture_delete")) return;
    PhysicsFixture_Delete(Arg_GetInt32(args, 0));
}

BUILTIN(F_Circle) {
    if (!PhysicsArgs(argc, 2, "physics_fixture_set_circle_shape")) return;
    CPhysicsFixture* d = nullptr;
    float scale = 0;
    // Lengths arrive in room pixels and are stored in world units: with a scale of 0.1, a radius
    // of 32 becomes 3.2.
    if (ScaledFixture(args, &d, &scale)) d->SetCircleShape(Arg_GetFloat(args, 1) * scale);
}

BUILTIN(F_Box) {
    if (!PhysicsArgs(argc, 3, "physics_fixture_set_box_shape")) return;
    CPhysicsFixture* d = nullptr;
    float scale = 0;
    if (ScaledFixture(args, &d, &scale)) d->SetBoxShape(Arg_GetFloat(args, 1) * scale, Arg_GetFloat(args, 2) * scale);
}

BUILTIN(F_Edge) {
    if (!PhysicsArgs(argc, 5, "physics_fixture_set_edge_shape")) return;
    CPhysicsFixture* d = nullptr;
    float scale = 0;
    if (!ScaledFixture(args, &d, &scale)) return;
    d->SetEdgeShape(Arg_GetFloat(args, 1) * scale, Arg_GetFloat(args, 2) * scale, Arg_GetFloat(args, 3) * scale,
                    Arg_GetFloat(args, 4) * scale);
}

// No lengths are passed, so no world is needed. The corners come later through
// physics_fixture_add_point, which does need one for its scale.
BUILTIN(F_Polygon) {
    if (!PhysicsArgs(argc, 1, "physics_fixture_set_polygon_shape")) return;
    if (CPhysicsFixture* d = FixtureArg(args)) d->SetPolygonShape();
}

BUILTIN(F_Chain) {
    if (!PhysicsArgs(argc, 2, "physics_fixture_set_chain_shape")) return;
    if (CPhysicsFixture* d = FixtureArg(args)) d->SetChainShape(Arg_GetBool(args, 1));
}

BUILTIN(F_AddPoint) {
    if (!PhysicsArgs(argc, 3, "physics_fixture_add_point")) return;
    CPhysicsFixture* d = nullptr;
    float scale = 0;
    if (!ScaledFixture(args, &d, &scale)) return;
    // Each point is scaled as it is added, with the scale of the world that is current at that
    // moment. AddPoint answers only true or false, so the one message lists every rule a point may
    // have broken.
    if (!d->AddPoint(Arg_GetFloat(args, 1) * scale, Arg_GetFloat(args, 2) * scale)) {
        ReportError("The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points");
    }
}

// Setters of one number on a definition; `check` refuses values the library asserts on.
template <void (*Apply)(CPhysicsFixture*, float)>
void SetNumber(const char* name, int argc, RValue* args) {
    if (!PhysicsArgs(argc, 2, name)) return;
    CPhysicsFixture* d = FixtureArg(args);
    if (d == nullptr) return;
    const float value = Arg_GetFloat(args, 1);
    // This test must come before Apply. A NaN compares false with everything, so the `v < 0.0f`
    // tests in the functions below would let it through.
    if (!std::isfinite(value)) {
        ReportError("%s() - the value must be a finite number", name);
        return;
    }
    Apply(d, value);
}

// A negative density is refused with an error and the definition keeps its earlier value. Zero is
// accepted.
void ApplyDensity(CPhysicsFixture* d, float v) {
    if (v < 0.0f) {
        ReportError("physics_fixture_set_density() - the density must not be negative");
        return;
    }
    d->m_def->density = v;
}
void ApplyRestitution(CPhysicsFixture* d, float v) { d->m_def->restitution = v; }
void ApplyFriction(CPhysicsFixture* d, float v) { d->m_def->friction = v < 0.0f ? 0.0f : v; }
void ApplyLinearDamping(CPhysicsFixture* d, float v) {
    if (v < 0.0f) {
        ReportError("physics_fixture_set_linear_damping() - the damping must not be negative");
        return;
    }
    // Damping is held beside m_def and not in it, because in Box2D damping belongs to the body and
    // a fixture definition has no field for it.
    d->m_linearDamping = v;
}
void ApplyAngularDamping(CPhysicsFixture* d, float v) {
    if (v < 0.0f) {
        ReportError("physics_fixture_set_angular_damping() - the damping must not be negative");
        return;
    }
    d->m_angularDamping = v;
}

// The setter is a template argument, so each builtin gets its own SetNumber. The name passed along
// serves only the error messages.
BUILTIN(F_Density) {
    SetNumber<ApplyDensity>("physics_fixture_set_density", argc, args);
}
BUILTIN(F_Restitution) {
    SetNumber<ApplyRestitution>("physics_fixture_set_restitution", argc, args);
}
BUILTIN(F_Friction) {
    SetNumber<ApplyFriction>("physics_fixture_set_friction", argc, args);
}
BUILTIN(F_LinearDamping) {
    SetNumber<ApplyLinearDamping>("physics_fixture_set_linear_damping", argc, args);
}
BUILTIN(F_AngularDamping) {
    SetNumber<ApplyAngularDamping>("physics_fixture_set_angular_damping", argc, args);
}

BUILTIN(F_Group) {
    if (!PhysicsArgs(argc, 2, "physics_fixture_set_collision_group")) return;
    // Box2D keeps the group index in 16 bits, so the cast keeps the low 16 bits: -1 stays -1,
    // while 65537 becomes 1. In Box2D two fixtures with the same positive group always collide and
    // with the same negative group never do.
    if (CPhysicsFixture* d = FixtureArg(args)) d->m_def->filter.groupIndex = static_cast<int16>(Arg_GetInt32(args, 1));
}
BUILTIN(F_Sensor) {
    if (!PhysicsArgs(argc, 2, "physics_fixture_set_sensor")) return;
    // Box2D does not solve sensor contacts, so the contact listener records them when they begin
    // and not after a solve.
    if (CPhysicsFixture* d = FixtureArg(args)) d->m_def->isSensor = Arg_GetBool(args, 1);
}
BUILTIN(F_Awake) {
    if (!PhysicsArgs(argc, 2, "physics_fixture_set_awake")) return;
    if (CPhysicsFixture* d = FixtureArg(args)) d->m_awake = Arg_GetBool(args, 1);
}
// The switch goes one way: there is no value argument, and no builtin here sets the flag back to
// false.
BUILTIN(F_Kinematic) {
    if (!PhysicsArgs(argc, 1, "physics_fixture_set_kinematic")) return;
    if (CPhysicsFixture* d = FixtureArg(args)) d->m_kinematic = true;
}

// Binds one definition to every live instance the target names and returns the result of the last
// bind, or -1 if there was none. The offsets go to BindFixture as given, without the world's scale
// applied here.
int32_t BindToTargets(ZMObjectBase* self, int32_t fixture, int32_t target, float ox, float oy) {
    CPhysicsFixture* d = PhysicsFixture_Find(fixture);
    if (d == nullptr) {
        ReportErrorText(kNoFixture);
        return -1;
    }
    // Fetched directly and not through PhysicsWorldOrReport, and tested once before the loop, so a
    // missing world gives one error however many instances the target names.
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (world == nullptr) {
        ReportErrorText(kNoBindWorld);
        return -1;
    }
    int32_t result = -1;
    for (WithIterator it(target, self, self, false); ZMObjectBase* t = it.Current(); it.Next()) {
        CInstance* instance = AsInstance(t);
        if (instance == nullptr || !Live(instance)) continue;
        // Each bind overwrites the result: if three instances give 4, 5 and 6, the script receives
        // 6 and the first two ids are not returned.
        result = world->BindFixture(d, instance, ox, oy, false);
    }
    return result;
}

BUILTIN(F_Bind) {
    // Set before the argument check, so a call with too few arguments also gives the script -1.
    RValue_AssignReal(result, -1);
    if (!PhysicsArgs(argc, 2, "physics_fixture_bind")) return;
    RValue_AssignReal(result, BindToTargets(self, Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), 0, 0));
}

BUILTIN(F_BindExt) {
    RValue_AssignReal(result, -1);
    if (!PhysicsArgs(argc, 4, "physics_fixture_bind_ext")) return;
    RValue_AssignReal(result, BindToTargets(self, Arg_GetInt32(args, 0), Arg_GetInt32(args, 1),
                                            Arg_GetFloat(args, 2), Arg_GetFloat(args, 3)));
}

// --- bodies -----------------------------------------------------------------------------------

// Self's object and, for the builtins that scale, the world.
CPhysicsObject* BodyAndWorld(ZMObjectBase* self, CPhysicsWorld** world) {
    // The body is checked before the world, so a caller without one gets only that error. On this
    // path *world is left untouched; a non-null return guarantees that both are present.
    CPhysicsObject* object = PhysicsSelfObject(self);
    if (object == nullptr) return nullptr;
    *world = PhysicsWorldOrReport();
    return *world ? object : nullptr;
}

// Shared path of the four force and impulse builtins. Only the point is a position and gets
// scaled; the vector is passed as given. With a scale of 0.1, the arguments 320, 64, 0, -5 become
// the point (32, 6.4) and the vector (0, -5).
template <void (*Apply)(CPhysicsObject*, float, float, float, float)>
void ApplyVector(const char* name, ZMObjectBase* self, int argc, RValue* args) {
    if (!PhysicsArgs(argc, 4, name)) return;
    CPhysicsWorld* world = nullptr;
    CPhysicsObject* object = BodyAndWorld(self, &world);
    if (object == nullptr) return;
    const float px = Arg_GetFloat(args, 0) * world->m_scale, py = Arg_GetFloat(args, 1) * world->m_scale;
    const float vx = Arg_GetFloat(args, 2), vy = Arg_GetFloat(args, 3);
    // Tested after the scaling, so a product that overflowed to infinity is caught along with a
    // bad argument. Nothing is applied unless all four numbers are finite.
    if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(vx) || !std::isfinite(vy)) {
        ReportError("%s() - the point and vector must be finite", name);
        return;
    }
    Apply(object, px, py, vx, vy);
}

BUILTIN(F_ApplyForce) {
    ApplyVector<PhysicsBody_ApplyForce>("physics_apply_force", self, argc, args);
}
BUILTIN(F_ApplyImpulse) {
    ApplyVector<PhysicsBody_ApplyImpulse>("physics_apply_impulse", self, argc, args);
}
BUILTIN(F_ApplyLocalForce) {
    ApplyVector<PhysicsBody_ApplyLocalForce>("physics_apply_local_force", self, argc, args);
}
BUILTIN(F_ApplyLocalImpulse) {
    ApplyVector<PhysicsBody_ApplyLocalImpulse>("physics_apply_local_impulse", self, argc, args);
}

BUILTIN(F_AngularImpulse) {
    if (!PhysicsArgs(argc, 1, "physics_apply_angular_impulse")) return;
    CPhysicsWorld* world = nullptr;
    // The world is only required to exist; its scale is not used on the impulse. The torque
    // builtin below asks for the body alone.
    if (CPhysicsObject* object = BodyAndWorld(self, &world)) PhysicsBody_ApplyAngularImpulse(object, Arg_GetFloat(args, 0));
}

BUILTIN(F_Torque) {
    if (!PhysicsArgs(argc, 1, "physics_apply_torque")) return;
    if (CPhysicsObject* object = PhysicsSelfObject(self)) PhysicsBody_ApplyTorque(object, Arg_GetFloat(args, 0));
}

BUILTIN(F_MassProperties) {
    if (!PhysicsArgs(argc, 4, "physics_mass_properties")) return;
    CPhysicsWorld* world = nullptr;
    CPhysicsObject* object = BodyAndWorld(self, &world);
    if (object == nullptr) return;
    // Only the two middle numbers, the centre of mass, are positions and get scaled. The first and
    // last go through unchanged: with a scale of 0.1, the arguments 2, 10, 20, 5 are passed as 2,
    // 1, 2, 5.
    PhysicsBody_SetMassData(object, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1) * world->m_scale,
                            Arg_GetFloat(args, 2) * world->m_scale, Arg_GetFloat(args, 3));
}

// The getter is a member-function pointer fixed at compile time, so the three builtins share the
// checks. The result stays -1 when the argument or the physics object is missing.
template <float (CPhysicsObject::*Get)(int32_t) const>
void GetMaterial(RValue* result, ZMObjectBase* self, int argc, RValue* args, const char* name) {
    RValue_AssignReal(result, -1);
    if (!PhysicsArgs(argc, 1, name)) return;
    if (CPhysicsObject* object = PhysicsSelfObject(self)) RValue_AssignReal(result, (object->*Get)(Arg_GetInt32(args, 0)));
}
BUILTIN(F_GetDensity) {
    GetMaterial<&CPhysicsObject::GetFixtureDensity>(result, self, argc, args, "physics_get_density");
}
BUILTIN(F_GetFriction) {
    GetMaterial<&CPhysicsObject::GetFixtureFriction>(result, self, argc, args, "physics_get_friction");
}
BUILTIN(F_GetRestitution) {
    GetMaterial<&CPhysicsObject::GetFixtureRestitution>(result, self, argc, args, "physics_get_restitution");
}

BUILTIN(F_SetDensity) {
    RValue_AssignReal(result, 0);
    if (!PhysicsArgs(argc, 2, "physics_set_density")) return;
    CPhysicsObject* object = PhysicsSelfObject(self);
    const float value = argc >= 2 ? Arg_GetFloat(args, 1) : 0.0f;
    if (object == nullptr) return;
    // Both tests are needed: a NaN passes the sign test, and a negative number is finite. A
    // refused value leaves the fixture's density as it was.
    if (!std::isfinite(value) || value < 0.0f) {
        ReportError("physics_set_density() - the density must be a finite number of 0 or more");
        return;
    }
    object->SetFixtureDensity(Arg_GetInt32(args, 0), value);
}
BUILTIN(F_SetFriction) {
    RValue_AssignReal(result, 0);
    if (!PhysicsArgs(argc, 2, "physics_set_friction")) return;
    CPhysicsObject* object = PhysicsSelfObject(self);
    if (object == nullptr) return;
    const float value = Arg_GetFloat(args, 1);
    // Two quiet cases: a value that is not finite is ignored without a report, and a negative one
    // is raised to 0, so -0.3 sets 0.
    if (std::isfinite(value)) object->SetFixtureFriction(Arg_GetInt32(args, 0), value < 0.0f ? 0.0f : value);
}
BUILTIN(F_SetRestitution) {
    RValue_AssignReal(result, 0);
    if (!PhysicsArgs(argc, 2, "physics_set_restitution")) return;
    CPhysicsObject* object = PhysicsSelfObject(self);
    if (object == nullptr) return;
    const float value = Arg_GetFloat(args, 1);
    // Unlike friction, the value is not clamped: any finite number is passed on, negative ones
    // included.
    if (std::isfinite(value)) object->SetFixtureRestitution(Arg_GetInt32(args, 0), value);
}

BUILTIN(F_RemoveFixture) {
    RValue_AssignReal(result, -1);
    if (!PhysicsArgs(argc, 2, "physics_remove_fixture")) return;
    // The world itself is not used below; the call only stops the builtin, with the bind message,
    // when none exists.
    if (PhysicsWorldOrReport(kNoBindWorld) == nullptr) return;
    // The target comes first here and the fixture id second, the reverse of physics_fixture_bind.
    const int32_t id = Arg_GetInt32(args, 1);
    for (WithIterator it(Arg_GetInt32(args, 0), self, self, false); ZMObjectBase* t = it.Current(); it.Next()) {
        CInstance* instance = AsInstance(t);
        // Instances without a physics object are passed over, so the result stays -1 when the
        // target names none that has one.
        if (instance == nullptr || !Live(instance) || instance->m_pPhysicsObject == nullptr) continue;
        // The last instance visited decides the result: a removal that succeeds on the first and
        // fails on the second gives 0.
        RValue_AssignReal(result, instance->m_pPhysicsObject->RemoveFixture(id) ? 1 : 0);
    }
}

BUILTIN(F_TestOverlap) {
    RValue_AssignReal(result, 0);
    if (!PhysicsArgs(argc, 4, "physics_test_overlap")) return;
    // Returns early for a caller without a physics object, before caller->m_id is read below.
    if (PhysicsSelfObject(self) == nullptr) return;
    CPhysicsWorld* world = PhysicsWorldOrReport();
    if (world == nullptr) return;
    CInstance* caller = PhysicsSelf(self);
    const float x = Arg_GetFloat(args, 0) * world->m_scale, y = Arg_GetFloat(args, 1) * world->m_scale;
    // Degrees become radians, as Box2D measures angles: 90 gives about 1.571.
    const float angle = Arg_GetFloat(args, 2) * PHYSICS_PI / 180.0f;
    int32_t target = Arg_GetInt32(args, 3);
    // -1 means the caller itself and is replaced by its id before the iteration starts.
    if (target == -1) target = caller->m_id;
    for (WithIterator it(target, self, self, false); ZMObjectBase* t = it.Current(); it.Next()) {
        CInstance* other = AsInstance(t);
        if (other == nullptr || !Live(other)) continue;
        // The first overlap settles the answer and ends the search. If no live target overlaps,
        // the 0 set at the start stands.
        if (Physics_TestOverlap(caller, other, x, y, angle)) {
            RValue_AssignReal(result, 1);
            return;
        }
    }
}

}  // namespace

// Each row's number equals the count its function hands to PhysicsArgs, and the name is repeated
// there for the error text, so a change to either belongs in both places. F_Create takes no
// arguments and makes no such check.
void PhysicsBuiltins_RegisterFixtures() {
    static const BuiltinEntry kEntries[] = {
        {"physics_fixture_create", F_Create, 0},
        {"physics_fixture_delete", F_Delete, 1},
        {"physics_fixture_set_circle_shape", F_Circle, 2},
        {"physics_fixture_set_box_shape", F_Box, 3},
        {"physics_fixture_set_edge_shape", F_Edge, 5},
        {"physics_fixture_set_polygon_shape", F_Polygon, 1},
        {"physics_fixture_set_chain_shape", F_Chain, 2},
        {"physics_fixture_add_point", F_AddPoint, 3},
        {"physics_fixture_set_density", F_Density, 2},
        {"physics_fixture_set_restitution", F_Restitution, 2},
        {"physics_fixture_set_friction", F_Friction, 2},
        {"physics_fixture_set_collision_group", F_Group, 2},
        {"physics_fixture_set_sensor", F_Sensor, 2},
        {"physics_fixture_set_linear_damping", F_LinearDamping, 2},
        {"physics_fixture_set_angular_damping", F_AngularDamping, 2},
        {"physics_fixture_set_awake", F_Awake, 2},
        {"physics_fixture_set_kinematic", F_Kinematic, 1},
        {"physics_fixture_bind", F_Bind, 2},
        {"physics_fixture_bind_ext", F_BindExt, 4},
    };
    RegisterBuiltins(kEntries);
}

// Kept apart from the fixture table so that the two groups register separately. These functions
// work on bodies that already exist, while those above mostly edit definitions that are bound
// later.
void PhysicsBuiltins_RegisterBodies() {
    static const BuiltinEntry kEntries[] = {
        {"physics_apply_force", F_ApplyForce, 4},
        {"physics_apply_impulse", F_ApplyImpulse, 4},
        {"physics_apply_local_force", F_ApplyLocalForce, 4},
        {"physics_apply_local_impulse", F_ApplyLocalImpulse, 4},
        {"physics_apply_angular_impulse", F_AngularImpulse, 1},
        {"physics_apply_torque", F_Torque, 1},
        {"physics_mass_properties", F_MassProperties, 4},
        {"physics_get_density", F_GetDensity, 1},
        {"physics_get_friction", F_GetFriction, 1},
        {"physics_get_restitution", F_GetRestitution, 1},
        {"physics_set_density", F_SetDensity, 2},
        {"physics_set_friction", F_SetFriction, 2},
        {"physics_set_restitution", F_SetRestitution, 2},
        {"physics_remove_fixture", F_RemoveFixture, 2},
        {"physics_test_overlap", F_TestOverlap, 4},
    };
    RegisterBuiltins(kEntries);
}
