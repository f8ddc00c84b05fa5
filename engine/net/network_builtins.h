// The network builtins (sockets, servers, sends, resolve, destroy, timeouts
// and settings) and the network's calls from the engine host.
#pragma once

// Clears the socket table and registers the builtins.
void Network_RegisterSocketBuiltins();
