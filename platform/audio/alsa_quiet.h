// alsa-lib's own error lines ("ALSA lib pcm.c:...") kept off standard error
// (internal to platform/audio).
#pragma once

// Before SDL first tries its ALSA driver: when alsa-lib is present, its
// process-wide error handler is replaced by one that drops the lines (SDL
// loads the same library and reports a failed device on its own). Once;
// safe to call again.
void AudioAlsa_SilenceErrors();
