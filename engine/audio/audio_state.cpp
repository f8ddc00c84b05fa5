// The audio area's one state record.
#include "engine/audio/audio_state.h"

namespace {

AudioState g_audio;

}  // namespace

AudioState& Audio_State() { return g_audio; }
