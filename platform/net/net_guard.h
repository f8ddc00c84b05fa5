// The loopback guard of test programs: while it is on, the socket layer and
// the HTTP transport refuse every destination outside this machine's
// loopback range (127.0.0.0/8, ::1) and report each refusal.
//
// Conventions
// - Only the support code of tests, benchmarks and fuzz targets switches the
//   guard on; the program never does, and with the guard off every check
//   below allows everything.
// - A refused send fails as the system would refuse it (errno EACCES); the
//   caller's own error path runs and nothing leaves the machine.
// - Each refusal is recorded as "<path> to <destination>" and handed to the
//   report function (on the thread that tried the send).
#pragma once

#include <string>
#include <vector>

#include "platform/net/net_socket.h"

using NetGuardReport = void (*)(const std::string& refusal);

void NetGuard_Enable(NetGuardReport report);
// For whole programs (benchmarks, fuzz runs): broadcast and all-nodes traffic
// goes to loopback, and the first refusal prints "<who> tried to reach beyond
// loopback: <refusal>" and aborts. `who` must outlive the program.
void NetGuard_EnableAborting(const char* who);
void NetGuard_Disable();
bool NetGuard_On();

// 127.0.0.0/8 (plain or mapped) and ::1.
bool NetAddr_IsLoopback(const NetAddress& address);
// "localhost" or a numeric loopback address.
bool NetAddr_IsLoopbackName(const char* host);

// False (after recording and reporting "<path> to <address>") when the guard
// is on and the address lies outside loopback.
bool NetGuard_Allow(const char* path, const NetAddress& to);
// The same for a host name (no look-up is made).
bool NetGuard_AllowHost(const char* path, const char* host);
// The same for a destination only the caller can describe (an interface).
bool NetGuard_AllowIf(bool loopback, const char* path, const std::string& destination);

// The refusals recorded since the last call, oldest first.
std::vector<std::string> NetGuard_TakeRefusals();
