// The networking area's state record and its reset.
#include "engine/net/net_state.h"

#include "engine/net/http/http_request.h"
#include "engine/net/reliable_udp.h"
#include "engine/net/socket.h"
#include "engine/net/wallpaper/wallpaper_config.h"

namespace {
// Holds the area's single state record, which Net_State hands out by reference and Net_ResetState
// resets in place.
NetState g_state;
}  // namespace

NetState& Net_State() { return g_state; }

void Net_ResetState() {
    NetState& s = g_state;
    Rollback_ResetAll();
    s.wallpaperLink.reset();
    Wallpaper_ClearConfig();
    // Goes through the whole table, not just the slots below slotsEnd.
    for (int32_t i = 0; i < kSocketSlots; ++i) Socket_Free(i);
    Rely_Forget(-1);
    s.relyNextSequence = 1;
    s.interfaces.clear();
    s.interfacesReadUs = -1;
    s.settings = NetworkSettings{};
    Http_Shutdown();
}
