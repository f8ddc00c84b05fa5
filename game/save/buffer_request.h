// The steps the buffer-path request scripts share: one asynchronous group
// with its title options, queuing one save of an ini text or one load of a
// whole file, and keeping the group's request id.
#pragma once

#include "engine/code/script_api.h"

struct NameSlot;

// The titles and the file of one request.
struct BufferRequestTarget {
    CValue group;     // "VANTOR_SAVE", "VANTOR_OPTIONS", "VANTOR_MAP"
    CValue title;     // "slottitle"
    CValue subtitle;  // "subtitle"; undefined: not set
    CValue file;
};

// Builds the ini text with `writer` (a script run on the caller), saves it in
// a new buffer (kept in `buffer`) and stores the request id in `id`.
void BufferRequest_Save(ScriptFrame& frame, const BufferRequestTarget& target, const NameSlot& writer,
                        const NameSlot& buffer, const NameSlot& id, const NameSlot& done);
// Loads the whole file into a new buffer (kept in `buffer`) and stores the
// request id in `id`.
void BufferRequest_Load(ScriptFrame& frame, const BufferRequestTarget& target, const NameSlot& buffer,
                        const NameSlot& id, const NameSlot& done);
// A new growing buffer of one byte.
CValue BufferRequest_NewBuffer(ScriptFrame& frame);
// Queues a load of the whole file into `buffer` in a group and returns the group's request id.
CValue BufferRequest_QueueLoad(ScriptFrame& frame, const BufferRequestTarget& target, const CValue& buffer);
