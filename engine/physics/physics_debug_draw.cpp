// Physics debug drawing: the world through the Box2D drawer, and one
// instance's fixtures and joints in the current draw colour.
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_debug_draw.h"
#include "engine/physics/physics_object.h"

namespace {

// Draws physics shapes as plain lines, ellipses and triangles, turning Box2D's metres into pixels
// on the way. World drawing starts in DrawDebug, which sets the drawer's flags and lets Box2D call
// back into the Draw methods; it then sends the soft-body particles through the same drawer. Those
// callbacks divide by the world's m_scale and put the previous draw colour back.
// PhysicsObject_DrawDebug takes a separate path: it walks one body's fixtures and joints itself,
// multiplies by the caller's factor and leaves the colour alone.
uint32_t Byte(float component) { return static_cast<uint32_t>(static_cast<int32_t>(component * 256.0f)) & 255u; }

// Draws in a colour and puts the previous draw colour (not the alpha) back.
class ColourScope {
public:
    explicit ColourScope(uint32_t colour) : m_saved(GR_Draw_GetColourRGB()) { GR_Draw_SetColour(colour); }
    // Passes through the packed-colour constructor, so the old colour is saved before the new one
    // is set on this path too.
    explicit ColourScope(const b2Color& c) : ColourScope(GR_Colour_MakeRGB(Byte(c.r), Byte(c.g), Byte(c.b))) {}
    ~ColourScope() { GR_Draw_SetColour(m_saved); }
    ColourScope(const ColourScope&) = delete;
    ColourScope& operator=(const ColourScope&) = delete;

private:
    uint32_t m_saved;
};

}  // namespace

void CPhysicsDebugRender::DrawPolygon(const b2Vec2* v, int32 count, const b2Color& colour) {
    ColourScope scope(colour);
    // m_scale is metres per pixel, so its inverse is pixels per metre: a scale of 0.1 gives k =
    // 10, and a vertex at 2.5 metres lands on pixel 25.
    const float k = 1.0f / m_world->m_scale;
    for (int32 i = 0; i < count; ++i) {
        const b2Vec2& a = v[i];
        // The modulo joins the last vertex back to the first; with 4 vertices, i = 3 draws from
        // v[3] to v[0].
        const b2Vec2& b = v[(i + 1) % count];
        GR_Draw_Line(a.x * k, a.y * k, b.x * k, b.y * k);
    }
}

void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* v, int32 count, const b2Color& colour) {
    ColourScope scope(colour);
    const float k = 1.0f / m_world->m_scale;
    // Fills by a fan around v[0], which covers the polygon properly because Box2D polygons are
    // convex. Four vertices give the triangles 0,1,2 and 0,2,3; fewer than three draw nothing.
    for (int32 i = 1; i + 1 < count; ++i) {
        GR_Draw_Triangle(v[0].x * k, v[0].y * k, v[i].x * k, v[i].y * k, v[i + 1].x * k, v[i + 1].y * k, false);
    }
}

void CPhysicsDebugRender::DrawCircle(const b2Vec2& c, float radius, const b2Color& colour) {
    ColourScope scope(colour);
    const float k = 1.0f / m_world->m_scale;
    GR_Draw_Ellipse((c.x - radius) * k, (c.y - radius) * k, (c.x + radius) * k, (c.y + radius) * k, true);
}

// The unnamed axis argument is Box2D's direction mark for the circle; it is ignored, so a spinning
// circle shows no rotation.
void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& c, float radius, const b2Vec2&, const b2Color& colour) {
    ColourScope scope(colour);
    const float k = 1.0f / m_world->m_scale;
    GR_Draw_Ellipse((c.x - radius) * k, (c.y - radius) * k, (c.x + radius) * k, (c.y + radius) * k, false);
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) {
    ColourScope scope(colour);
    const float k = 1.0f / m_world->m_scale;
    GR_Draw_Line(p1.x * k, p1.y * k, p2.x * k, p2.y * k);
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& xf) {
    const float k = 1.0f / m_world->m_scale;
    const b2Vec2 o = xf.p;
    // The axes are 0.4 metres long before scaling, so their length on screen follows the world
    // scale: 4 pixels at 0.1 metres per pixel.
    const b2Vec2 x = o + 0.4f * xf.q.GetXAxis();
    const b2Vec2 y = o + 0.4f * xf.q.GetYAxis();
    {
        // Red sits in the low byte of the colour. The inner block ends this scope before the blue
        // one starts, so the blue one saves the caller's colour and not red.
        ColourScope red(0x0000FFu);
        GR_Draw_Line(o.x * k, o.y * k, x.x * k, x.y * k);
    }
    ColourScope blue(0xFF0000u);
    GR_Draw_Line(o.x * k, o.y * k, y.x * k, y.y * k);
}

void CPhysicsDebugRender::DrawPoint(const b2Vec2&, float, const b2Color&) {}

void CPhysicsDebugRender::DrawParticles(const b2Vec2* centres, float radius, const uint32_t* colours,
                                        int32_t count) {
    // Saved once for the whole batch instead of through a scope per particle; the restore after
    // the loop runs for an empty batch as well.
    const uint32_t saved = GR_Draw_GetColourRGB();
    const float k = 1.0f / m_world->m_scale;
    for (int32_t i = 0; i < count; ++i) {
        // Drops the top byte, leaving the 24 colour bits. Without a colour array the particles
        // take whatever colour is current.
        if (colours != nullptr) GR_Draw_SetColour(colours[i] & 0xFFFFFFu);
        const b2Vec2& c = centres[i];
        GR_Draw_Ellipse((c.x - radius) * k, (c.y - radius) * k, (c.x + radius) * k, (c.y + radius) * k, true);
    }
    GR_Draw_SetColour(saved);
}

void CPhysicsWorld::DrawDebug(uint32_t flags) {
    // The caller's bits are translated one by one because they are a separate numbering from
    // Box2D's: 65 asks for shapes (1) and pairs (64). Bits not tested here, such as 16 and 32,
    // have no effect.
    uint32 library = 0;
    if (flags & 1) library |= b2Draw::e_shapeBit;
    if (flags & 2) library |= b2Draw::e_jointBit;
    if (flags & 4) library |= b2Draw::e_centerOfMassBit;
    if (flags & 8) library |= b2Draw::e_aabbBit;
    if (flags & 64) library |= b2Draw::e_pairBit;
    m_drawer->SetFlags(library);
    m_world->DebugDraw();
    // Soft-body particles are kept outside the Box2D world's own drawing, so they are added here,
    // and only when shapes were asked for.
    if (library & b2Draw::e_shapeBit) {
        const int32_t n = m_softBodies->Count();
        std::vector<b2Vec2> centres(static_cast<size_t>(n));
        std::vector<uint32_t> colours(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const SoftParticleView p = m_softBodies->Particle(i);
            centres[i].Set(p.x, p.y);
            colours[i] = p.colour;  // r | g << 8 | b << 16 is the engine's colour order
        }
        m_drawer->DrawParticles(centres.data(), m_softBodies->m_radius, colours.data(), n);
    }
    m_drawer->SetFlags(0);
}

void PhysicsObject_DrawDebug(CPhysicsObject* object, float factor) {
    if (object == nullptr || object->m_body == nullptr) return;
    b2Body* body = object->m_body;
    const b2Transform& xf = body->GetTransform();
    // Only circles and polygons are drawn; fixtures of other shape types, such as edges, are
    // passed over.
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            const auto* c = static_cast<const b2CircleShape*>(shape);
            // Shape coordinates are local to the body, so they are turned and moved by its
            // transform first. The radius needs no such step, since the transform does not scale.
            const b2Vec2 centre = b2Mul(xf, c->m_p);
            const float r = c->m_radius;
            GR_Draw_Ellipse((centre.x - r) * factor, (centre.y - r) * factor, (centre.x + r) * factor,
                            (centre.y + r) * factor, true);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* p = static_cast<const b2PolygonShape*>(shape);
            for (int32 i = 0; i < p->m_count; ++i) {
                const b2Vec2 a = b2Mul(xf, p->m_vertices[i]);
                const b2Vec2 b = b2Mul(xf, p->m_vertices[(i + 1) % p->m_count]);
                GR_Draw_Line(a.x * factor, a.y * factor, b.x * factor, b.y * factor);
            }
        }
    }
    // A joint is listed on both bodies it connects, so drawing both instances visits it twice.
    for (b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next) {
        b2Joint* joint = edge->joint;
        const b2Vec2 a = factor * joint->GetAnchorA();
        const b2Vec2 b = factor * joint->GetAnchorB();
        switch (joint->GetType()) {
            case e_revoluteJoint:
                // A cross at the anchor, reaching 2 pixels each way whatever the factor, because
                // the offset is added after scaling.
                GR_Draw_Line(a.x - 2, a.y - 2, a.x + 2, a.y + 2);
                GR_Draw_Line(a.x - 2, a.y + 2, a.x + 2, a.y - 2);
                break;
            case e_prismaticJoint: {
                // Runs from anchor A to the origin of the body being drawn, which may be either of
                // the joint's two bodies.
                const b2Vec2 o = factor * body->GetPosition();
                GR_Draw_Line(a.x, a.y, o.x, o.y);
                break;
            }
            case e_distanceJoint: GR_Draw_Line(a.x, a.y, b.x, b.y); break;
            case e_pulleyJoint: {
                auto* pulley = static_cast<b2PulleyJoint*>(joint);
                const b2Vec2 ga = factor * pulley->GetGroundAnchorA();
                const b2Vec2 gb = factor * pulley->GetGroundAnchorB();
                // Draws only the rope on this body's side, then the line between the ground
                // anchors; the other side appears when the other body is drawn.
                if (joint->GetBodyA() == body) {
                    GR_Draw_Line(a.x, a.y, ga.x, ga.y);
                } else {
                    GR_Draw_Line(b.x, b.y, gb.x, gb.y);
                }
                GR_Draw_Line(ga.x, ga.y, gb.x, gb.y);
                break;
            }
            default: break;
        }
    }
}
