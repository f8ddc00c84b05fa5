// Secure map save and load: a map's JSON text in base64 behind an 80-character
// tag derived from the machine identifier, so it loads only where it was saved.
#pragma once

#include <cstdint>
#include <string>

// The machine identifier (the system's machine id, or "NOT SUPPORTED");
// tests may set their own (null restores the system's).
const char* DsSecure_MachineId();
void DsSecure_SetMachineId(const char* id);
// The 80 lower-case hexadecimal characters bound to a machine identifier.
std::string DsSecure_MachineTag(const char* machineId);

// The saved bytes of a map (tag, then base64 of its JSON text and a zero byte).
std::string DsSecure_Save(int32_t map);
// A new map from saved bytes: its index; -1 (reported on the debug console)
// when the tag is not this machine's or the data does not decode.
int32_t DsSecure_Load(const uint8_t* bytes, size_t size);

void DsSecure_RegisterBuiltins();
