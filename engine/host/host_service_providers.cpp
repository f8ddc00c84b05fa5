// The provider slots of the host's platform services: dialogs, the clipboard
// and starting programs.
#include "engine/host/clipboard_provider.h"
#include "engine/host/dialog_provider.h"
#include "engine/host/spawn_provider.h"

namespace {
// Keeps one slot per service, each pairing an interface with its null provider type, and forwards
// the calls below to it. constinit has the slots initialized at compile time, so static
// constructors in other files can use them whatever order they run in.
constinit ProviderSlot<IDialogProvider, CNullDialogProvider> g_dialogSlot;
constinit ProviderSlot<IClipboardProvider, CNullClipboardProvider> g_clipboardSlot;
constinit ProviderSlot<ISpawnProvider, CNullSpawnProvider> g_spawnSlot;
}  // namespace

// Returns a reference, so callers have no pointer to test.
IDialogProvider& Dialog_Provider() { return g_dialogSlot.Get(); }
IDialogProvider* Dialog_SetProvider(IDialogProvider* provider) { return g_dialogSlot.Set(provider); }
bool Dialog_ProviderIsNull() { return g_dialogSlot.IsNull(); }

IClipboardProvider& Clipboard_Provider() { return g_clipboardSlot.Get(); }
IClipboardProvider* Clipboard_SetProvider(IClipboardProvider* provider) { return g_clipboardSlot.Set(provider); }
bool Clipboard_ProviderIsNull() { return g_clipboardSlot.IsNull(); }

ISpawnProvider& Spawn_Provider() { return g_spawnSlot.Get(); }
ISpawnProvider* Spawn_SetProvider(ISpawnProvider* provider) { return g_spawnSlot.Set(provider); }
bool Spawn_ProviderIsNull() { return g_spawnSlot.IsNull(); }
