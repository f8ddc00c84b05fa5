// Variable access by target: reading and writing a variable of self's
// neighbours through a target id (all, noone, global, an object index, an
// instance id) or a target value (an instance or struct, or a number naming a
// target), with the rules of which instances take part and the messages when
// nothing is found. Every access ends in Variable_GetOnObject /
// Variable_SetOnObject (engine/code/builtin_variables.h) or a raw slot store.
// Global variables themselves are engine/code/globals.h.
//
// Conventions
// - Nothing here throws on a missing variable by itself: the routines return
//   false and, for the reporting forms, report through ReportError (which
//   throws a script exception once the variable names are loaded).
// - Instances, objects and the room are reached through
//   InstanceLookup_Provider() (engine/code/instance_lookup_provider.h).
// - Main thread only. The error state (no-instance flag) is process-wide.
#pragma once

#include <cstdint>

struct RValue;
class ZMObjectBase;
class CInstance;

// Target ids.
constexpr int32_t VARIABLE_TARGET_SELF = -1;
constexpr int32_t VARIABLE_TARGET_OTHER = -2;
constexpr int32_t VARIABLE_TARGET_ALL = -3;
constexpr int32_t VARIABLE_TARGET_NOONE = -4;
constexpr int32_t VARIABLE_TARGET_GLOBAL = -5;
// 0 .. 99999 an object index; from here on an instance id.
constexpr int32_t VARIABLE_TARGET_INSTANCE_BASE = 100000;

// Instance flag bits (CInstance::m_instanceFlags) that keep an instance out:
// destroyed (bit 0), deactivated (bit 1), destroyed under rollback (bit 20).
// Reached through its id, a deactivated instance still takes part.
constexpr uint32_t VARIABLE_EXCLUDE_MASK = 0x100003;
constexpr uint32_t VARIABLE_EXCLUDE_MASK_BY_ID = 0x100001;

// --- reads -------------------------------------------------------------------------
// prepareWrite and grow mean what they mean for Variable_GetOnObject.

// First taking-part object of a target id (all, an object index, an instance
// id); no messages. Clears the no-instance flag first and sets it whenever
// nothing was found (any other target included).
bool Variable_GetByTargetNoError(int32_t target, int32_t id, int32_t arrayIndex, RValue* result,
                                 bool prepareWrite = false, bool grow = false);
// The object-index case: the object's instance list, then the instances whose
// object changed this frame, then those reactivated this frame.
bool Variable_GetFirstOfObject(int32_t objectIndex, int32_t id, int32_t arrayIndex, RValue* result,
                               bool prepareWrite = false, bool grow = false);
// Read with messages. An object index or instance id with no taking-part
// instance gives true with result untouched; noone gives undefined.
bool Variable_GetByTarget(int32_t target, int32_t id, int32_t arrayIndex, RValue* result, bool prepareWrite = false,
                          bool grow = false);
// Variable_GetFirstOfObject, except that no taking-part instance gives true
// with result untouched (no flag).
bool Variable_GetFirstOfObjectOrNone(int32_t objectIndex, int32_t id, int32_t arrayIndex, RValue* result,
                                     bool prepareWrite = false, bool grow = false);
// Read from a target value (an object value, else a number naming a target),
// with messages.
bool Variable_GetByValue(const RValue* target, int32_t id, int32_t arrayIndex, RValue* result,
                         bool prepareWrite = false, bool grow = false);
// Read from a target value in which -1 and -2 stand for self and other;
// failures are reported by Variable_GetOrReport. Other kinds read nothing.
bool Variable_GetByValueSelfOther(const RValue* target, int32_t id, int32_t arrayIndex, RValue* result,
                                  ZMObjectBase* self, ZMObjectBase* other);

// --- writes ------------------------------------------------------------------------
// Every taking-part instance of a target, with messages; the result of the last
// Variable_SetOnObject (false when none ran).
bool Variable_SetByTarget(int32_t target, int32_t id, int32_t arrayIndex, RValue* value);
// Numbers: Variable_SetByTarget; an object value: Variable_SetOnObject; other
// kinds: false.
bool Variable_SetByValue(const RValue* target, int32_t id, int32_t arrayIndex, RValue* value);
// Raw stores into each taking-part instance's own slot (no builtin setter, no
// prototype): true for all, object indexes and instance ids, false otherwise.
bool Variable_SetByTargetNoError(int32_t target, int32_t id, int32_t arrayIndex, RValue* value);
// An object value: Variable_SetOnObject; anything else: the raw stores above.
bool Variable_SetByValueNoError(const RValue* target, int32_t id, int32_t arrayIndex, RValue* value);

// --- error state ---------------------------------------------------------------------
// The last target-based access found no instance (cleared only by
// Variable_GetByTargetNoError and by the reporting reads when they begin).
bool Variable_NoInstanceFlag();
void Variable_SetNoInstanceFlag(bool set);

// --- the calling interface's view ------------------------------------------------------
// Target reads and stores of compiled code; target -5 reads and writes the
// global object (Variable_GetGlobal / Variable_SetGlobal). A read answers
// false on failure and leaves the report to the caller; a store answers true
// when the target is one this layer handles (it stored, or reported, or had
// nothing to do by its rules).
bool Variable_GetForCalls(int32_t target, int32_t id, int32_t arrayIndex, RValue* out);
bool Variable_SetForCalls(int32_t target, int32_t id, int32_t arrayIndex, const RValue* value);
// The object's name, null when there is none; the id of the running
// interpreter frame's self instance (-1 without one), for messages.
const char* Variable_ObjectName(int32_t objectIndex);
int32_t Variable_InterpreterSelfId();

