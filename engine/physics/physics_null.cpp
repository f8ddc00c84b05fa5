// The null physics world: nothing is simulated and every physics variable
// reads as it does in a room without a world.
#include "engine/physics/physics_null.h"

#include "engine/core/seam_fill.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/instance_variables.h"
#include "engine/room/room_services.h"
#include "engine/value/gc.h"

namespace {
CPhysicsWorld* NoWorld(float, int32_t, float, float) { return nullptr; }
CPhysicsWorld* NoCopy(CPhysicsWorld*) { return nullptr; }
void NoFree(CPhysicsWorld*) {}
void NoBodyOf(ZMObjectBase*) {}
bool NoStep() { return false; }
bool NoScale(CRoom*, float*) { return false; }
void NoFixture(CRoom*, CInstance*, const InstancePhysicsFixture&) {}
void NoBody(CInstance*) {}
PhysicsWorldState NoRoomWorld(float*) { return PhysicsWorldState::NoRoom; }
// The output struct is not written, so callers must test the result before reading it. NoScale,
// NoRoomWorld and NoContact leave their output pointers alone in the same way.
bool NoBodyState(CInstance*, PhysicsBodyState*) { return false; }
void NoPosition(CInstance*, float, float) {}
void NoAngle(CInstance*, float) {}
void NoDamping(CInstance*, bool, float) {}
void NoSwitch(CInstance*, PhysicsBodySwitch, bool) {}
int32_t NoContacts(CInstance*) { return 0; }
bool NoContact(CInstance*, int32_t, float*, float*) { return false; }
void Nothing() {}
}  // namespace

void Physics_InstallNull() {
    RoomServices& room = Room_Services();
    Seam_SetIfEmpty(room.createPhysicsWorld, NoWorld);
    Seam_SetIfEmpty(room.copyPhysicsWorld, NoCopy);
    Seam_SetIfEmpty(room.freePhysicsWorld, NoFree);
    Seam_SetIfEmpty(GC_Services().removePhysics, NoBodyOf);
    Seam_SetIfEmpty(FramePass_Services().physicsStep, NoStep);
    InstanceAssetServices& instance = Instance_AssetServices();
    Seam_SetIfEmpty(instance.physicsWorldScale, NoScale);
    Seam_SetIfEmpty(instance.bindFixture, NoFixture);
    Seam_SetIfEmpty(instance.destroyPhysicsBody, NoBody);
    InstanceVariableServices& variables = InstanceVariable_Services();
    Seam_SetIfEmpty(variables.physicsWorld, NoRoomWorld);
    Seam_SetIfEmpty(variables.physicsBody, NoBodyState);
    Seam_SetIfEmpty(variables.physicsSetPosition, NoPosition);
    Seam_SetIfEmpty(variables.physicsSetAngle, NoAngle);
    Seam_SetIfEmpty(variables.physicsSetLinearVelocity, NoPosition);
    Seam_SetIfEmpty(variables.physicsSetAngularVelocity, NoAngle);
    Seam_SetIfEmpty(variables.physicsSetDamping, NoDamping);
    Seam_SetIfEmpty(variables.physicsSetSwitch, NoSwitch);
    Seam_SetIfEmpty(variables.contactPointCount, NoContacts);
    Seam_SetIfEmpty(variables.contactPoint, NoContact);
    Seam_SetIfEmpty(variables.contactNormal, NoContact);
    Seam_SetIfEmpty(GeneralSettings_Services().installPhysicsAssertHandler, Nothing);
}
