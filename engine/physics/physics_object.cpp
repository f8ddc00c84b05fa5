// Instance bodies: binding fixture definitions, the per-instance physics
// object and the body operations behind the builtins and variables.
#include "engine/physics/physics_object.h"

#include "engine/core/error.h"
#include "engine/object/object.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_fixture.h"
#include "engine/value/instance.h"
#include "engine/value/physics_provider.h"

namespace {

// Ties instances to Box2D bodies. The first BindFixture on an instance creates a body and the
// CPhysicsObject that owns it; later binds add fixtures to that body. PhysicsObject_Free deletes
// the object, whose destructor goes through CPhysicsWorld::DestroyBody so that joints are released
// before the body. The PhysicsBody_ functions act on a live body, turn away non-finite numbers and
// do nothing once the body is gone. PhysicsObject_State copies a body's state out for readers.
const char* ObjectName(CInstance* instance) {
    const char* name = Object_GetName(instance->m_objectIndex);
    return name ? name : "<undefined>";
}

// Turns v by an angle in radians; a zero vector skips the trigonometry. An offset of (10, 0)
// turned by -pi / 2 becomes (0, -10).
b2Vec2 Rotate(b2Vec2 v, float angle) {
    if (v.x == 0.0f && v.y == 0.0f) return v;
    const float c = std::cos(angle), s = std::sin(angle);
    return b2Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

b2FixtureDef DefinitionFor(const CPhysicsFixture& d, uint32_t category, uint32_t mask) {
    b2FixtureDef def = *d.m_def;
    // The real category and mask travel packed in the user data. The Box2D filter below is the
    // same for all fixtures made here: category 1 against mask 0xFFFF matches for any pair, so the
    // built-in bit test does not reject them.
    def.userData.pointer = PhysicsFilter_Pack(category, mask);
    def.filter.categoryBits = 1;
    def.filter.maskBits = 0xFFFF;
    return def;
}

// The library fixtures of one bind, the shape moved by `shift` (metres). A
// chain becomes two-sided edges (Box2D chains are one-sided).
std::vector<b2Fixture*> MakeFixtures(b2Body* body, const CPhysicsFixture& d, b2Vec2 shift, uint32_t category,
                                     uint32_t mask) {
    std::vector<b2Fixture*> made;
    b2FixtureDef def = DefinitionFor(d, category, mask);
    switch (d.ShapeKind()) {
        case PHYSICS_SHAPE_CIRCLE: {
            // The shape is copied because the definition can be bound again and must keep its
            // unshifted points. A local is enough, since CreateFixture clones the shape it is
            // given.
            b2CircleShape circle = *static_cast<const b2CircleShape*>(d.Shape());
            circle.m_p += shift;
            def.shape = &circle;
            made.push_back(body->CreateFixture(&def));
            break;
        }
        case PHYSICS_SHAPE_EDGE: {
            b2EdgeShape edge = *static_cast<const b2EdgeShape*>(d.Shape());
            edge.m_vertex1 += shift;
            edge.m_vertex2 += shift;
            def.shape = &edge;
            made.push_back(body->CreateFixture(&def));
            break;
        }
        case PHYSICS_SHAPE_POLYGON: {
            b2PolygonShape polygon = *static_cast<const b2PolygonShape*>(d.Shape());
            for (int32 i = 0; i < polygon.m_count; ++i) polygon.m_vertices[i] += shift;
            // The centroid moves with the vertices, as Box2D derives the centre of mass from the
            // shape. The normals stay, because a shift does not turn them.
            polygon.m_centroid += shift;
            def.shape = &polygon;
            made.push_back(body->CreateFixture(&def));
            break;
        }
        case PHYSICS_SHAPE_CHAIN: {
            const std::vector<PhysicsPoint>& p = d.Points();
            const size_t n = p.size();
            // A closed chain has one more edge, from the last point back to the first. Four points
            // give edges 0-1, 1-2 and 2-3 when open, and 3-0 as well when closed; the modulo below
            // makes that wrap.
            const size_t edges = d.m_closedChain ? n : n - 1;
            for (size_t i = 0; i < edges; ++i) {
                const b2Vec2 a(p[i].x + shift.x, p[i].y + shift.y);
                const b2Vec2 b(p[(i + 1) % n].x + shift.x, p[(i + 1) % n].y + shift.y);
                // Points that nearly coincide would give an edge with no usable direction, so that
                // segment is left out. The distance is compared squared to spare a square root. If
                // all segments are skipped the returned list is empty.
                if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;
                b2EdgeShape edge;
                edge.SetTwoSided(a, b);
                edge.m_radius = 0.01f;
                def.shape = &edge;
                made.push_back(body->CreateFixture(&def));
            }
            break;
        }
        default: break;
    }
    return made;
}

b2BodyType TypeFor(const CPhysicsFixture& d) {
    // Density wins: a definition with a positive density is dynamic even when it is marked
    // kinematic.
    if (d.m_def->density > 0.0f) return b2_dynamicBody;
    return d.m_kinematic ? b2_kinematicBody : b2_staticBody;
}

}  // namespace

CPhysicsObject::CPhysicsObject(CPhysicsWorld* world, b2Body* body) : m_world(world), m_body(body) {
    // The previous position starts at the current one, so a body that has not moved yet shows no
    // jump.
    if (body != nullptr) {
        m_previousX = body->GetTransform().p.x;
        m_previousY = body->GetTransform().p.y;
    }
}

CPhysicsObject::~CPhysicsObject() {
    // DestroyBody clears m_body, so an object whose body was already destroyed is not destroyed
    // twice.
    if (m_body != nullptr && m_world != nullptr) m_world->DestroyBody(this);
}

// One id stands for all library fixtures of one bind, since a chain becomes several edges. The id
// is used up even when the list is empty, and ids are not reused after removal.
int32_t CPhysicsObject::AddFixture(const std::vector<b2Fixture*>& fixtures) {
    const int32_t id = m_nextFixtureId++;
    m_fixtures[id] = fixtures;
    return id;
}

// The first fixture answers for the group: its parts come from one definition, and the setters
// below write to all of them.
b2Fixture* CPhysicsObject::Fixture(int32_t id) const {
    auto found = m_fixtures.find(id);
    if (found == m_fixtures.end() || found->second.empty()) return nullptr;
    return found->second.front();
}

bool CPhysicsObject::RemoveFixture(int32_t id) {
    auto found = m_fixtures.find(id);
    if (found == m_fixtures.end() || found->second.empty() || m_body == nullptr) return false;
    for (b2Fixture* f : found->second) {
        // The world drops its own references before the fixture is freed; the other order would
        // hand PurgeFixture a dead pointer.
        m_world->PurgeFixture(f);
        m_body->DestroyFixture(f);
    }
    m_fixtures.erase(found);
    return true;
}

float CPhysicsObject::GetFixtureDensity(int32_t id) const {
    const b2Fixture* f = Fixture(id);
    return f ? f->GetDensity() : 0.0f;
}
float CPhysicsObject::GetFixtureFriction(int32_t id) const {
    const b2Fixture* f = Fixture(id);
    return f ? f->GetFriction() : 0.0f;
}
float CPhysicsObject::GetFixtureRestitution(int32_t id) const {
    const b2Fixture* f = Fixture(id);
    return f ? f->GetRestitution() : 0.0f;
}

void CPhysicsObject::SetFixtureDensity(int32_t id, float value) {
    auto found = m_fixtures.find(id);
    if (found == m_fixtures.end() || found->second.empty() || m_body == nullptr) return;
    for (b2Fixture* f : found->second) f->SetDensity(value);
    // SetDensity alone does not change the mass of a body. This recomputes mass, centre and
    // inertia from the fixtures, which also replaces values given earlier through
    // PhysicsBody_SetMassData.
    m_body->ResetMassData();
}
void CPhysicsObject::SetFixtureFriction(int32_t id, float value) {
    auto found = m_fixtures.find(id);
    if (found == m_fixtures.end()) return;
    for (b2Fixture* f : found->second) f->SetFriction(value);
}
void CPhysicsObject::SetFixtureRestitution(int32_t id, float value) {
    auto found = m_fixtures.find(id);
    if (found == m_fixtures.end()) return;
    for (b2Fixture* f : found->second) f->SetRestitution(value);
}

void CPhysicsObject::SetLinearVelocity(float x, float y) {
    if (m_body == nullptr) return;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        ReportError("A physics body's velocity must be finite");
        return;
    }
    const bool moving = x * x + y * y > 0.0f;
    // Box2D ignores a velocity on a static body, so a non-zero one makes the body kinematic, and
    // it stays so when the velocity later returns to 0. A zero velocity leaves a static body
    // static.
    if (moving && m_body->GetType() == b2_staticBody) m_body->SetType(b2_kinematicBody);
    if (m_body->GetType() != b2_staticBody) {
        if (moving) m_body->SetAwake(true);
        m_body->SetLinearVelocity(b2Vec2(x, y));
    }
    m_body->SetAwake(true);
}

void CPhysicsObject::SetPosition(float x, float y) {
    if (m_body == nullptr) return;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        ReportError("A physics body's position must be finite");
        return;
    }
    // Places the body at once, without sweeping through what lies between, and keeps its angle.
    // SetTransform does not wake a sleeping body, hence the next line.
    m_body->SetTransform(b2Vec2(x, y), m_body->GetAngle());
    m_body->SetAwake(true);
}

void PhysicsObject_Free(CInstance* instance) {
    CPhysicsObject* object = instance->m_pPhysicsObject;
    if (object == nullptr) return;
    // The instance is detached first, so code reached from the destructor does not find a
    // half-destroyed object through it.
    instance->m_pPhysicsObject = nullptr;
    delete object;
}

// Returns the id of the new fixture group, or -1. The checks come before the category is assigned
// and before a body is created, so a failed bind leaves the instance's physics object as it was.
int32_t CPhysicsWorld::BindFixture(CPhysicsFixture* d, CInstance* instance, float ox, float oy, bool objectMode) {
    if (!d->ApplyPoints(instance)) return -1;
    if (d->ShapeKind() == PHYSICS_SHAPE_NONE) {
        ReportError("No fixture shape data present for %s\n", ObjectName(instance));
        return -1;
    }
    if (!std::isfinite(instance->m_x) || !std::isfinite(instance->m_y) || !std::isfinite(instance->m_imageAngle) ||
        !std::isfinite(ox) || !std::isfinite(oy)) {
        ReportError("Cannot bind a fixture to %s: its position, angle or offset is not a finite number",
                    ObjectName(instance));
        return -1;
    }
    const int32_t category = AssignCollisionCategory(instance->m_objectIndex);
    uint32_t categoryBits = 0, maskBits = 0;
    // A negative category leaves both bit sets at 0.
    if (category >= 0) {
        categoryBits = m_categories[category].categoryBits;
        maskBits = m_categories[category].maskBits;
    }
    d->m_categoryBits = categoryBits;
    d->m_maskBits = maskBits;
    const b2BodyType type = TypeFor(*d);
    // Degrees become radians with the sign flipped: an image angle of 90 gives about -1.57.
    const float angle = -instance->m_imageAngle * PHYSICS_PI / 180.0f;

    if (CPhysicsObject* object = instance->m_pPhysicsObject; object != nullptr && object->m_body != nullptr) {
        b2Body* body = object->m_body;
        // The type is chosen again just when the body has no fixtures left. Otherwise the earlier
        // choice stands, and adding a dense fixture to a static body does not make it dynamic.
        if (body->GetFixtureList() == nullptr) body->SetType(type);
        const b2Vec2 shift = Rotate(b2Vec2(ox * m_scale, oy * m_scale), angle);
        return object->AddFixture(MakeFixtures(body, *d, shift, categoryBits, maskBits));
    }

    b2BodyDef def;
    def.type = type;
    def.angle = angle;
    def.linearDamping = d->m_linearDamping;
    def.angularDamping = d->m_angularDamping;
    def.allowSleep = true;
    def.awake = d->m_awake;
    def.fixedRotation = false;
    def.bullet = false;
    def.enabled = true;
    def.gravityScale = 1.0f;
    // Box2D keeps this as a plain number, so the instance must outlive the body or the pointer
    // goes stale.
    def.userData.pointer = reinterpret_cast<uintptr_t>(instance);
    b2Vec2 shift(0.0f, 0.0f);
    float keepX = 0.0f, keepY = 0.0f;
    // In object mode the offset moves the body and is kept on the object in room units; otherwise
    // the body sits at the instance and the shape is shifted. With x 100, ox 10, angle 0 and scale
    // 0.1, object mode puts the body at 9 m with an unshifted shape, the other mode puts it at 10
    // m with the shape moved by 1 m.
    if (objectMode) {
        const b2Vec2 r = Rotate(b2Vec2(ox, oy), angle);
        def.position.Set((instance->m_x - r.x) * m_scale, (instance->m_y - r.y) * m_scale);
        keepX = ox;
        keepY = oy;
    } else {
        def.position.Set(instance->m_x * m_scale, instance->m_y * m_scale);
        shift = Rotate(b2Vec2(ox * m_scale, oy * m_scale), angle);
    }
    b2Body* body = m_world->CreateBody(&def);
    auto* object = new CPhysicsObject(this, body);
    object->m_offsetX = keepX;
    object->m_offsetY = keepY;
    object->m_category = category;
    instance->m_pPhysicsObject = object;
    const int32_t id = object->AddFixture(MakeFixtures(body, *d, shift, categoryBits, maskBits));
    RefreshFilters();
    return id;
}

void CPhysicsWorld::DestroyBody(CPhysicsObject* object) {
    b2Body* body = object->m_body;
    if (body == nullptr) return;
    // Box2D would free attached joints along with the body, leaving registry entries that point at
    // dead joints. Removing them first goes through DestroyJoint, which clears the entries and any
    // dependent gears.
    DeleteJointsOf(body);
    PurgeBody(body);
    m_world->DestroyBody(body);
    // The object outlives its body here. The null pointer makes later operations return early, and
    // the fixture lists are emptied because their pointers died with the body.
    object->m_body = nullptr;
    object->m_fixtures.clear();
}

void PhysicsBody_SetRotation(CPhysicsObject* object, float degrees) {
    if (object->m_body == nullptr) return;
    if (!std::isfinite(degrees)) {
        ReportError("A physics body's rotation must be finite");
        return;
    }
    // Turns the body about its origin, not its centre of mass. The sign is used as given, whereas
    // BindFixture negates the image angle.
    object->m_body->SetTransform(object->m_body->GetPosition(), degrees * PHYSICS_PI / 180.0f);
    object->m_body->SetAwake(true);
}

void PhysicsBody_SetAngularVelocity(CPhysicsObject* object, float degreesPerSecond) {
    b2Body* body = object->m_body;
    if (body == nullptr) return;
    if (!std::isfinite(degreesPerSecond)) {
        ReportError("A physics body's angular velocity must be finite");
        return;
    }
    // A static body is left static, unlike in SetLinearVelocity, so the value has no effect on it.
    // For the others 180 degrees per second becomes pi.
    if (body->GetType() != b2_staticBody) {
        const float w = degreesPerSecond * PHYSICS_PI / 180.0f;
        if (w != 0.0f) body->SetAwake(true);
        body->SetAngularVelocity(w);
    }
    body->SetAwake(true);
}

void PhysicsBody_SetMassData(CPhysicsObject* object, float mass, float cx, float cy, float inertia) {
    b2Body* body = object->m_body;
    if (body == nullptr) return;
    if (!std::isfinite(mass) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(inertia) || mass < 0.0f) {
        ReportError("physics_mass_properties: the mass, centre and inertia must be finite and the mass 0 or more");
        return;
    }
    // Box2D takes the inertia about the body origin, moves it to the centre of mass and asserts
    // that the rest is positive. With mass 2 and centre (3, 0) it must exceed 2 * 9 = 18. An
    // inertia of 0 skips the test, as does a fixed rotation or a body that isn't dynamic.
    if (inertia > 0.0f && !body->IsFixedRotation() && body->GetType() == b2_dynamicBody) {
        // Box2D replaces a mass of 0 by 1, so the test does the same.
        const float m = mass > 0.0f ? mass : 1.0f;
        if (inertia - m * (cx * cx + cy * cy) <= 0.0f) {
            ReportError("physics_mass_properties: the inertia must exceed the mass times the squared centre distance");
            return;
        }
    }
    b2MassData data;
    data.mass = mass;
    data.center.Set(cx, cy);
    data.I = inertia;
    body->SetMassData(&data);
}

namespace {

// Forces and impulses have no effect on static or kinematic bodies. Testing for that here also
// covers a body that is already gone.
bool Dynamic(CPhysicsObject* object) {
    return object->m_body != nullptr && object->m_body->GetType() == b2_dynamicBody;
}
bool AllFinite(float a, float b, float c, float d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

}  // namespace

void PhysicsBody_ApplyForce(CPhysicsObject* object, float px, float py, float fx, float fy) {
    // Bad numbers are dropped without a message, whereas the setters above report them. A NaN that
    // reached the body would spread into its velocity and position.
    if (!Dynamic(object) || !AllFinite(px, py, fx, fy)) return;
    // The point is in world coordinates, and a force off the centre of mass also turns the body:
    // (0, 2) applied 3 m to the right of it adds a torque of 6. The last argument wakes a sleeping
    // body.
    object->m_body->ApplyForce(b2Vec2(fx, fy), b2Vec2(px, py), true);
}

void PhysicsBody_ApplyImpulse(CPhysicsObject* object, float px, float py, float jx, float jy) {
    if (!Dynamic(object) || !AllFinite(px, py, jx, jy)) return;
    object->m_body->ApplyLinearImpulse(b2Vec2(jx, jy), b2Vec2(px, py), true);
}

void PhysicsBody_ApplyLocalForce(CPhysicsObject* object, float px, float py, float fx, float fy) {
    if (!Dynamic(object) || !AllFinite(px, py, fx, fy)) return;
    b2Body* body = object->m_body;
    // The force is a direction and is just rotated, while the point is rotated and moved. Using
    // GetWorldPoint for the force would add the body's position to it.
    body->ApplyForce(body->GetWorldVector(b2Vec2(fx, fy)), body->GetWorldPoint(b2Vec2(px, py)), true);
}

void PhysicsBody_ApplyLocalImpulse(CPhysicsObject* object, float px, float py, float jx, float jy) {
    if (!Dynamic(object) || !AllFinite(px, py, jx, jy)) return;
    b2Body* body = object->m_body;
    body->ApplyLinearImpulse(body->GetWorldVector(b2Vec2(jx, jy)), body->GetWorldPoint(b2Vec2(px, py)), true);
}

void PhysicsBody_ApplyTorque(CPhysicsObject* object, float torque) {
    if (!Dynamic(object) || !std::isfinite(torque)) return;
    object->m_body->ApplyTorque(torque, true);
}

void PhysicsBody_ApplyAngularImpulse(CPhysicsObject* object, float impulse) {
    if (!Dynamic(object) || !std::isfinite(impulse)) return;
    object->m_body->ApplyAngularImpulse(impulse, true);
}

bool Physics_TestOverlap(CInstance* caller, CInstance* other, float x, float y, float angle) {
    CPhysicsObject* a = caller->m_pPhysicsObject;
    CPhysicsObject* b = other->m_pPhysicsObject;
    if (a == nullptr || b == nullptr || a->m_body == nullptr || b->m_body == nullptr) return false;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(angle)) return false;
    // The caller is tested as if it stood here, with the angle in radians; its body is not moved.
    // The other instance is taken where it is now.
    const b2Transform placed(b2Vec2(x, y), b2Rot(angle));
    const b2Transform& current = b->m_body->GetTransform();
    for (b2Fixture* fa = a->m_body->GetFixtureList(); fa != nullptr; fa = fa->GetNext()) {
        for (b2Fixture* fb = b->m_body->GetFixtureList(); fb != nullptr; fb = fb->GetNext()) {
            // Child index 0 is enough for the circles, edges and polygons that MakeFixtures
            // creates, as these have one child. This is a test of shapes alone, so collision
            // categories play no part.
            if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, placed, current)) return true;
        }
    }
    return false;
}

// Returns false and leaves out untouched when the instance has no body. Values are passed on as
// Box2D holds them, in metres and radians, without applying the world's scale.
bool PhysicsObject_State(CInstance* instance, PhysicsBodyState* out) {
    b2Body* body = instance->m_pPhysicsObject ? instance->m_pPhysicsObject->m_body : nullptr;
    if (body == nullptr) return false;
    const b2Vec2 p = body->GetTransform().p;
    out->angle = body->GetAngle();
    out->x = p.x;
    out->y = p.y;
    out->angularVelocity = body->GetAngularVelocity();
    out->vx = body->GetLinearVelocity().x;
    out->vy = body->GetLinearVelocity().y;
    out->angularDamping = body->GetAngularDamping();
    out->linearDamping = body->GetLinearDamping();
    out->bullet = body->IsBullet();
    out->fixedRotation = body->IsFixedRotation();
    out->active = body->IsEnabled();
    out->awake = body->IsAwake();
    out->type = body->GetType() == b2_dynamicBody     ? PHYSICS_BODY_DYNAMIC
                : body->GetType() == b2_kinematicBody ? PHYSICS_BODY_KINEMATIC
                                                      : PHYSICS_BODY_STATIC;
    b2MassData mass;
    body->GetMassData(&mass);
    out->mass = mass.mass;
    out->localCentreX = mass.center.x;
    out->localCentreY = mass.center.y;
    // GetInertia is taken about the body origin; subtracting mass times squared centre distance
    // gives it about the centre of mass. With mass 2, centre (3, 0) and 20 from Box2D the result
    // is 20 - 18 = 2.
    out->inertia = body->GetInertia() - mass.mass * b2Dot(mass.center, mass.center);
    out->worldCentreX = body->GetWorldCenter().x;
    out->worldCentreY = body->GetWorldCenter().y;
    out->previousX = instance->m_pPhysicsObject->m_previousX;
    out->previousY = instance->m_pPhysicsObject->m_previousY;
    return true;
}
