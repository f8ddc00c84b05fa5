// The message popups' queue on the popup object: the object made when there
// is none, a text already waiting not queued again, a sixth message dropped,
// and each message with the number of frames it is shown. A message that must
// outlive its room keeps the popup object through room changes until the
// queue is empty.
#pragma once

#include "engine/code/script_api.h"

namespace hud {

// How long a message shows when its caller asks for nothing else (two seconds).
inline constexpr double kPopupShowFrames = 120;

// Queues the message on every popup object; false when there is none, the
// text is already waiting or the queue is full.
bool Popup_Queue(ScriptFrame& frame, const CValue& text, const CValue& colour, double showFrames = kPopupShowFrames,
                 bool keepAcrossRooms = false);

}  // namespace hud
