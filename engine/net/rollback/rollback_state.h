// The rollback game state's instance block: writing the managed instances of
// the room (Rollback::SaveInstances) and bringing the room back to a saved
// block (Rollback::LoadInstances), plus single values in the same encoding.
// Layout of one record and of values: see rollback_state_writer.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/net/rollback/rollback_bytes.h"

struct RValue;
class CInstance;
class ZMObjectBase;

namespace Rollback {

// Object reference headers of the value encoding.
enum ReferenceKind : uint8_t { kRefNew = 0, kRefExisting = 1, kRefSelf = 2, kRefUnnumbered = 3 };

// Managed instances that a state holds: managed, neither destroyed nor
// deferred-destroyed, in the order of the room's iteration of all instances.
std::vector<CInstance*> ManagedInstances();

// Writes the count and one record per managed instance; `ids` receives their
// ids in record order.
bool SaveInstances(ByteWriter& out, std::vector<int32_t>* ids);
// Brings the room's managed instances to the block at the reader: instances
// not listed are destroyed (without their Destroy event), listed ones are
// overwritten in place or created again. Null ids: the block's own count of
// new instances. False, with nothing changed, when the block is damaged
// (`checked`: the caller has already found it whole with BlockSize).
bool LoadInstances(ByteReader& in, const std::vector<int32_t>* ids, bool checked = false);
// Bytes of the whole block at the reader (the reader is not moved); 0 when
// the block is damaged: cut short, a count or length beyond the bytes left,
// a text without end or nesting too deep.
size_t BlockSize(const ByteReader& at, const std::vector<int32_t>* ids);
// Whether one value at the reader is whole (the reader is not moved).
bool ValueIsWhole(const ByteReader& at);
// Reads a block into new instances outside the room (the caller deletes them
// with DeleteDetached). False when the block is damaged.
bool ReadDetachedInstances(ByteReader& in, std::vector<CInstance*>* out);
void DeleteDetached(std::vector<CInstance*>& instances);

// One value with instance mapping off.
void WriteSingleValue(ByteWriter& out, const RValue* value);
// False (out undefined) when the bytes are damaged.
bool ReadSingleValue(ByteReader& in, RValue* out);

}  // namespace Rollback
