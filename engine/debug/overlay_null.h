// The debug overlay until it is built: its timing bars and text draw nothing.
#pragma once

// Fills the host's overlay bar entries and the texture-group display's text.
void Overlay_InstallNull();
