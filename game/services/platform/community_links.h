// The addresses the main menu's community buttons open: a feedback form page
// and a community invite page. They are settings of this build, fixed in the
// code and never taken from outside input; an empty address opens nothing.
// Both are empty in this build.
#pragma once

#include <string>

struct CommunityLinks {
    std::string feedbackForm;
    std::string communityInvite;
};

// The settings in use (tests may set them).
CommunityLinks& Community_Links();
