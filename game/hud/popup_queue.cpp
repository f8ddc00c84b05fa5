// The message popups' queue (see popup_queue.h).
#include "game/hud/popup_queue.h"

#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace hud {
namespace {

// Finds or creates the popup object, then puts the message into the first entry with an empty text
// on each instance. Text, colour and frame count share one index, and the popup's Draw GUI event
// shows entry 0, so messages appear in queue order.
constexpr int32_t kEntries = 5;
constexpr double kPopupDepth = -990000;

}  // namespace

bool Popup_Queue(ScriptFrame& frame, const CValue& text, const CValue& colour, double showFrames,
                 bool keepAcrossRooms) {
    if (!frame.call(fn_scrInstanceExists, obj::o_text_popup).truth())
        frame.call(fn_scr_create_depth, 0, 0, kPopupDepth, obj::o_text_popup);
    if (!frame.call(fn_instance_exists, obj::o_text_popup).truth()) return false;
    bool queued = false;
    for (ZMObjectBase* popup : frame.with(obj::o_text_popup)) {
        const CValue texts = Var(popup, v_pBufferTxt).get();
        bool waiting = false;
        for (int32_t i = 0; i < kEntries; ++i) waiting = waiting || texts[i] == text;
        // The message on screen counts as waiting too, since it stays in entry 0 until its time is
        // up. An empty text matches any free entry, so it is never queued.
        if (waiting) continue;
        for (int32_t i = 0; i < kEntries; ++i) {
            if (texts[i] == CValue("")) {
                Var(popup, v_pBufferTxt)[i] = text;
                Var(popup, v_pBufferCol)[i] = colour;
                Var(popup, v_pBufferTime)[i] = showFrames;
                // Only ever raised here, so a later message without the flag does not cancel it;
                // Draw GUI clears it once entry 0 is empty.
                if (keepAcrossRooms) Builtin(popup, b_persistent) = true;
                queued = true;
                break;
            }
        }
    }
    return queued;
}

}  // namespace hud
