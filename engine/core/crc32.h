// CRC-32 (polynomial 0xEDB88320) as the engine uses it for hashing texts.
#pragma once

#include <cstddef>
#include <cstdint>

void CRC32_InitTable();
// Start value 0xFFFFFFFF and no final inversion; 0xFFFFFFFF for a null text.
uint32_t CRC32_String(const char* text);
uint32_t CRC32_Update(uint32_t crc, const void* bytes, size_t length);
