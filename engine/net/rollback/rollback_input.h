// Rollback inputs: the definition of the inputs a rollback game reads, the
// bit records this machine packs each frame, the per-player records of the
// frame being simulated and the struct rollback_get_input gives.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RValue;
class ZMObjectBase;

struct RollbackInputDef {
    std::string label;
    int32_t code;
};

struct RollbackInputState {
    std::vector<RollbackInputDef> definition;  // sorted by code
    int32_t bitCount = 0;
    int32_t recordSize = 0;
    std::vector<std::pair<int32_t, std::vector<RollbackInputDef>>> mocks;  // per player id
    std::vector<uint8_t> local, combined, last;
    std::vector<std::vector<uint8_t>> current, previous;
    int32_t players = 0;
};

// Bits a code occupies in a record.
int32_t RollbackInput_Width(int32_t code);
void RollbackInput_Define(ZMObjectBase* definition);
void RollbackInput_DefineMock(int32_t player, ZMObjectBase* definition);
// Installs the default definition when none exists.
void RollbackInput_Finalize();
// Packs this machine's inputs; the record is Net_State().rollbackInput.local.
const std::vector<uint8_t>& RollbackInput_PackLocal();
void RollbackInput_Resize(int32_t players);
void RollbackInput_Shift();
// result := the player's input struct.
void RollbackInput_GetStruct(RValue* result, int32_t player, bool syncTest);
void RollbackInput_Reset();

// Bit fields of a record: value written from its most significant bit at
// rising bit numbers, from bit `at`.
void RollbackInput_PutBits(std::vector<uint8_t>& record, int32_t at, int32_t width, uint32_t value);
uint32_t RollbackInput_GetBits(const std::vector<uint8_t>& record, int32_t at, int32_t width);
