// The teleport rules of the world-map screen, run as the controller: the
// readiness shown, the confirm input, the request for the selected stage,
// the panel in the lower right corner and the hold feedback.
#pragma once

#include <cstdint>

#include "engine/code/script_api.h"

// Readiness shown by the state icon.
enum TeleportState : int {
    kTeleportFree = 0,       // beside a teleporter
    kTeleportReady = 1,      // energy at least the cost
    kTeleportNoEnergy = 2,   // energy below the cost
    kTeleportInDanger = 3,   // global.inDanger set
    kTeleportOffline = 4,    // the planet's teleporter is off, or BETAVERSE
};

struct TeleportView {
    bool near = false;       // a teleporter within 80 px
    int state = kTeleportReady;
    CValue confirm;          // above 0 while a confirm input is held
    CValue nameColour;       // colour of the current stage's name
};

// Readiness before the map is drawn: nearness, the confirm value and the energy test.
TeleportView Teleport_Begin(ScriptFrame& frame);
// The overrides after the explored text: offline planet, then danger.
void Teleport_Overrides(ZMObjectBase* self, TeleportView* view);
// The request for selected stage `stage`, run during the stage pass.
void Teleport_Request(ScriptFrame& frame, ZMObjectBase* self, int32_t stage, const TeleportView& view);
// The state icon or hold ring, the cost and the confirm glyph.
void Teleport_Panel(ScriptFrame& frame, ZMObjectBase* self, const TeleportView& view);
// iCircle and iCircleProg for the controller's interface drawing.
void Teleport_HoldFeedback(ZMObjectBase* self);
