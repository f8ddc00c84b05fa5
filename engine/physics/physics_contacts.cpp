// Collision categories from the game's collision events, the contact records
// the listener fills during a step, and their dispatch as collision events.
#include <cstring>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_object.h"
#include "engine/value/instance.h"

namespace {

// Partners of an object in the collision pair set (the other side of each
// pair that holds it; a pair with itself gives the object).
std::vector<int32_t> Partners(int32_t objectIndex) {
    // The callback captures nothing, so the object searched for and the result list travel through
    // the context pointer.
    struct Walk {
        int32_t object;
        std::vector<int32_t> partners;
    } walk{objectIndex, {}};
    ColPairs_ForEach(
        [](int64_t key, void* context) {
            auto* w = static_cast<Walk*>(context);
            // A key packs two object indices, one in each 32-bit half. The unsigned cast keeps the
            // shift from dragging in sign bits. For the pair (3, 7), object 7 matches the low half
            // and gets partner 3.
            const auto hi = static_cast<int32_t>(static_cast<uint64_t>(key) >> 32);
            const auto lo = static_cast<int32_t>(static_cast<uint64_t>(key) & 0xFFFFFFFFu);
            int32_t other = -1;
            // The high half is tested first and the low half only otherwise, so a pair of an
            // object with itself adds one partner, not two.
            if (hi == w->object) {
                other = lo;
            } else if (lo == w->object) {
                other = hi;
            } else {
                return;
            }
            if (other != -1) w->partners.push_back(other);
        },
        &walk);
    return walk.partners;
}

}  // namespace

// Returns the index of the category slot used by the object, or -1 when it has no collision
// partners or no slot is left. Slots are scarce, so an object shares the slot of an ancestor where
// it can, and masks are linked from both sides as partners get their slots.
int32_t CPhysicsWorld::AssignCollisionCategory(int32_t objectIndex) {
    const std::vector<int32_t> partners = Partners(objectIndex);
    if (partners.empty()) return -1;
    int32_t reached = objectIndex;
    // Climbs while the parent has the same number of partners as the object itself. If object 7
    // has parent 3 and both have 2 partners, 7 uses the slot of 3; with 3 partners on the parent,
    // the climb stops at 7. The guard ends the walk if the parent links form a loop.
    for (int32_t guard = 0; guard < 10000; ++guard) {
        const CObject* object = Object_GetByIndex(reached);
        if (object == nullptr || object->m_parentIndex < 0 || !Object_Exists(object->m_parentIndex)) break;
        if (Partners(object->m_parentIndex).size() != partners.size()) break;
        reached = object->m_parentIndex;
    }
    int32_t entry = -1;
    // An existing slot must be looked for before a free one is claimed, or one object would take
    // up several slots.
    for (int32_t i = 0; i < PHYSICS_CATEGORY_COUNT; ++i) {
        if (m_categories[i].objectIndex == reached) {
            entry = i;
            break;
        }
    }
    if (entry < 0) {
        for (int32_t i = 0; i < PHYSICS_CATEGORY_COUNT; ++i) {
            if (m_categories[i].objectIndex != -1) continue;
            entry = i;
            // The slot number picks the bit, so slot 5 has category bit 32 and no two slots share
            // a bit. The mask starts empty and is filled by the partner loop below.
            m_categories[i] = PhysicsCategory{reached, 1u << i, 0};
            break;
        }
    }
    if (entry < 0) {
        const char* name = Object_GetName(reached);
        ReportError(
            "Unable to assign a collision category for object %s.\nConsider using parenting to reduce collision "
            "overheads where possible.",
            name ? name : "<undefined>");
        return -1;
    }
    // Only partners that already hold a slot can be linked. One that gets its slot later runs this
    // same loop and sets both masks then, so the order of assignment does not matter. Fixtures
    // made earlier still carry the old mask until RefreshFilters runs.
    for (int32_t partner : partners) {
        for (PhysicsCategory& other : m_categories) {
            if (other.objectIndex != partner || other.objectIndex == -1) continue;
            m_categories[entry].maskBits |= other.categoryBits;
            other.maskBits |= m_categories[entry].categoryBits;
        }
    }
    return entry;
}

// Category and mask live packed in the fixture's user data, not in the b2Filter. Box2D does not
// notice a change there, so Refilter is needed to have existing contacts filtered again.
void PhysicsFilter_Set(b2Fixture* fixture, uint32_t category, uint32_t mask) {
    fixture->GetUserData().pointer = PhysicsFilter_Pack(category, mask);
    fixture->Refilter();
}

bool CPhysicsContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    // A shared non-zero group decides alone: positive always collides, negative never does.
    // Otherwise both sides must accept each other: category 1 with mask 2 against category 2 with
    // mask 0 does not collide, because the second mask lacks bit 1.
    if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
    return (PhysicsFilter_Mask(a) & PhysicsFilter_Category(b)) != 0 &&
           (PhysicsFilter_Mask(b) & PhysicsFilter_Category(a)) != 0;
}

// Brings fixtures up to date with the category table after masks have grown. The entry is the slot
// index stored on the physics object.
void CPhysicsWorld::RefreshFilters() {
    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        CInstance* instance = PhysicsBody_Instance(body);
        if (instance == nullptr || instance->m_pPhysicsObject == nullptr) continue;
        const int32_t entry = instance->m_pPhysicsObject->m_category;
        // An object without a category holds -1, which must not index the table; its fixtures keep
        // the filter they have.
        if (entry < 0 || entry >= PHYSICS_CATEGORY_COUNT) continue;
        const PhysicsCategory& c = m_categories[entry];
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            // Only changed fixtures are set again, which spares the rest the cost of a refilter.
            if (PhysicsFilter_Category(f) != c.categoryBits || PhysicsFilter_Mask(f) != c.maskBits) {
                PhysicsFilter_Set(f, c.categoryBits, c.maskBits);
            }
        }
    }
}

// Box2D never solves sensor contacts, so PostSolve is not called for them and they have to be
// recorded when they begin. Solid contacts are left to PostSolve, which keeps them from being
// recorded twice.
void CRunnerContactListener::BeginContact(b2Contact* contact) {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) m_world->RecordContact(contact);
}

void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) { m_world->RecordContact(contact); }

// Returns the new top record with its count and fixtures reset, since slots are reused after a
// dispatch. Capacity grows 0, 10, 20, 30, 45, 67. The pointer is valid only until the next growth.
PhysicsContactRecord* CPhysicsWorld::PushRecord() {
    if (m_contactCount == m_contactCapacity) {
        // Half as much again (at least 10 records): a pile of thousands of
        // contacts is reached in a few copies, not hundreds.
        const int32_t capacity = m_contactCapacity + (m_contactCapacity / 2 > 10 ? m_contactCapacity / 2 : 10);
        auto* grown = new PhysicsContactRecord[static_cast<size_t>(capacity)];
        for (int32_t i = 0; i < m_contactCount; ++i) grown[i] = m_contacts[i];
        delete[] m_contacts;
        m_contacts = grown;
        m_contactCapacity = capacity;
    }
    PhysicsContactRecord* record = &m_contacts[m_contactCount++];
    record->count = 0;
    record->fixtureA = nullptr;
    record->fixtureB = nullptr;
    return record;
}

// Keeps one record per fixture pair, so a pair reported several times before the dispatch adds
// manifolds to its record instead of raising more events.
void CPhysicsWorld::RecordContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    PhysicsWorldManifold world{wm.normal, {wm.points[0], wm.points[1]}};
    // The two addresses are put in a fixed order for the lookup, so A with B and B with A find the
    // same record. The record itself keeps the order of the first contact.
    const void* first = a < b ? static_cast<const void*>(a) : static_cast<const void*>(b);
    const void* second = a < b ? static_cast<const void*>(b) : static_cast<const void*>(a);
    const int32_t found = m_recordOf.Find(first, second);
    if (found >= 0) {
        PhysicsContactRecord& r = m_contacts[found];
        // Once the record is full, further manifolds are dropped with a warning; the pair still
        // gets its events.
        if (r.count >= PHYSICS_MAX_MANIFOLDS) {
            DebugConsole->Output("WARNING: Too many manifolds in collision\n");
            return;
        }
        r.manifolds[r.count] = PhysicsContactManifold{*contact->GetManifold(), world};
        ++r.count;
        return;
    }
    // The count before the push is the index the new record will get, so the insert has to come
    // before PushRecord raises it.
    m_recordOf.Insert(first, second, m_contactCount);
    // The stack may move while growing: the current contact is only set
    // during the dispatch, when nothing is recorded.
    PhysicsContactRecord* r = PushRecord();
    r->count = 1;
    r->fixtureA = a;
    r->fixtureB = b;
    r->manifolds[0] = PhysicsContactManifold{*contact->GetManifold(), world};
}

void CPhysicsWorld::PurgeFixture(b2Fixture* fixture) {
    // A later fixture at the same address must not find the purged record.
    m_recordOf.EraseWith(fixture);
    // Records are blanked, not removed, because removal would shift the indices held by the
    // lookup. The dispatch skips a record with a null fixture.
    for (int32_t i = 0; i < m_contactCount; ++i) {
        if (m_contacts[i].fixtureA == fixture) m_contacts[i].fixtureA = nullptr;
        if (m_contacts[i].fixtureB == fixture) m_contacts[i].fixtureB = nullptr;
    }
    if (m_currentContact != nullptr) {
        if (m_currentContact->fixtureA == fixture) m_currentContact->fixtureA = nullptr;
        if (m_currentContact->fixtureB == fixture) m_currentContact->fixtureB = nullptr;
    }
}

// Must run while the body still has its fixture list, so before the body is destroyed.
void CPhysicsWorld::PurgeBody(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) PurgeFixture(f);
}

void CPhysicsWorld::DispatchContacts() {
    // Popping records makes the stored indices stale, so the lookup is emptied first and the next
    // step starts with fresh pairs. Records are then handled last to first.
    m_recordOf.Clear();
    while (m_contactCount > 0) {
        // Events run on the record where it lies: records are added only
        // during the library step, so the stack neither grows nor moves here,
        // and the purges of bodies destroyed meanwhile reach it through the
        // current-contact pointer (the loop below the count no longer sees it).
        PhysicsContactRecord& record = m_contacts[--m_contactCount];
        if (record.fixtureA == nullptr || record.fixtureB == nullptr) continue;
        b2Body* bodyA = record.fixtureA->GetBody();
        b2Body* bodyB = record.fixtureB->GetBody();
        if (bodyA == nullptr || bodyB == nullptr) continue;
        CInstance* a = PhysicsBody_Instance(bodyA);
        CInstance* b = PhysicsBody_Instance(bodyB);
        if (a == nullptr || b == nullptr) continue;
        constexpr uint32_t kGone = INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DESTRUCTION_DEFERRED;
        if ((a->m_instanceFlags & kGone) || (b->m_instanceFlags & kGone)) continue;
        m_currentContact = &record;
        // Both object indices are read before any event runs, so the second event uses the index
        // from before the first, whatever the first event did to the instance. Each instance gets
        // the event for the other's object.
        const int32_t objectA = a->m_objectIndex, objectB = b->m_objectIndex;
        Event_Perform(a, b, EVENT_COLLISION, objectB);
        // A body destroyed by the first event has purged this record.
        if (record.fixtureA != nullptr && record.fixtureB != nullptr) Event_Perform(b, a, EVENT_COLLISION, objectA);
        m_currentContact = nullptr;
    }
}

namespace {

// Succeeds only while a collision event is being dispatched, and only for one of the two instances
// in that contact. A fixture purged by the event also makes it fail. The outputs are written only
// on success.
bool ContactOf(CInstance* instance, const PhysicsContactRecord** out, float* scale) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (world == nullptr || world->CurrentContact() == nullptr) return false;
    const PhysicsContactRecord* r = world->CurrentContact();
    if (r->fixtureA == nullptr || r->fixtureB == nullptr) return false;
    if (PhysicsBody_Instance(r->fixtureA->GetBody()) != instance &&
        PhysicsBody_Instance(r->fixtureB->GetBody()) != instance) {
        return false;
    }
    *out = r;
    *scale = world->m_scale;
    return true;
}

// The manifold holding point n and the point's index in it; false past the total.
bool FindPoint(const PhysicsContactRecord& r, int32_t n, int32_t* manifold, int32_t* point) {
    // With manifolds of 2 and 1 points, n = 2 passes the first (total 2) and lands in the second
    // as point 2 - 2 = 0; n = 3 returns false.
    if (n < 0) return false;
    int32_t total = 0;
    for (int32_t m = 0; m < r.count; ++m) {
        const int32_t before = total;
        total += r.manifolds[m].local.pointCount;
        if (n < total) {
            *manifold = m;
            *point = n - before;
            return true;
        }
    }
    return false;
}

}  // namespace

// Sums the points over all manifolds of the pair, so valid indices for the two getters below run
// from 0 to the result minus 1. A sensor contact has no manifold points and gives 0.
int32_t PhysicsContact_GetPointCount(CInstance* instance) {
    const PhysicsContactRecord* r = nullptr;
    float scale = 1;
    if (!ContactOf(instance, &r, &scale)) return 0;
    int32_t total = 0;
    for (int32_t m = 0; m < r->count; ++m) total += r->manifolds[m].local.pointCount;
    return total;
}

// Dividing by the scale converts Box2D units to room units: at a scale of 0.1, a coordinate of 5
// becomes 50. On false, x and y are left untouched.
bool PhysicsContact_GetPoint(CInstance* instance, int32_t n, float* x, float* y) {
    const PhysicsContactRecord* r = nullptr;
    float scale = 1;
    int32_t m = 0, p = 0;
    if (!ContactOf(instance, &r, &scale) || !FindPoint(*r, n, &m, &p)) return false;
    *x = r->manifolds[m].world.points[p].x / scale;
    *y = r->manifolds[m].world.points[p].y / scale;
    return true;
}

// The normal is a direction, so it is not divided by the scale. Points of the same manifold share
// one normal.
bool PhysicsContact_GetNormal(CInstance* instance, int32_t n, float* x, float* y) {
    const PhysicsContactRecord* r = nullptr;
    float scale = 1;
    int32_t m = 0, p = 0;
    if (!ContactOf(instance, &r, &scale) || !FindPoint(*r, n, &m, &p)) return false;
    *x = r->manifolds[m].world.normal.x;
    *y = r->manifolds[m].world.normal.y;
    return true;
}
