// Drawing one instance's physics fixtures and joints (world drawing is
// CPhysicsWorld::DrawDebug).
#pragma once

class CPhysicsObject;

// Circles and polygons, then the joint marks, in the current draw colour;
// factor turns metres into pixels.
void PhysicsObject_DrawDebug(CPhysicsObject* object, float factor);
