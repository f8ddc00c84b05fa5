// The community button addresses of this build.
#include "game/services/platform/community_links.h"

CommunityLinks& Community_Links() {
    static CommunityLinks links;
    return links;
}
