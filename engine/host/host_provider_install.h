// The program's host provider (engine/datafile/host_provider.h): the
// start-up's global object, the deferred-change flush and the frame step's
// pieces. Host_InstallProvider installs it at start-up unless a test put its
// own provider in place.
#pragma once

class IHostProvider;

// The global object and the root container, made while the main pass loads
// (everything made then belongs to the oldest generation), with a variable
// block for every user variable the game names and the collector's thread.
// Nothing when the global object exists.
void Host_CreateGlobalObject();

IHostProvider& Host_EngineProvider();
void Host_InstallProvider();
