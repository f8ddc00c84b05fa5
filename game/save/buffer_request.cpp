// The steps the buffer-path request scripts share.
#include "game/builtin_names.h"
#include "game/save/buffer_request.h"

#include "game/core/game_code.h"

namespace {

constexpr int32_t kBufferGrow = 1;
constexpr int32_t kBufferString = 11;

// Leaves the group open. The caller must queue its load or save next and then end the group, since
// the options apply to the group that is open.
void BeginGroup(ScriptFrame& frame, const BufferRequestTarget& target) {
    frame.call(fn_buffer_async_group_begin, target.group);
    frame.call(fn_buffer_async_group_option, "savepadindex", 0);
    frame.call(fn_buffer_async_group_option, "showdialog", 0);
    frame.call(fn_buffer_async_group_option, "slottitle", target.title);
    if (!target.subtitle.isUndefined()) frame.call(fn_buffer_async_group_option, "subtitle", target.subtitle);
}

// Ends the group and keeps its id. The engine numbers requests from 0 and the
// done markers start at 0: a new id equal to the marker would read as done,
// so the marker moves off it first.
void EndGroup(ScriptFrame& frame, const NameSlot& id, const NameSlot& done) {
    const CValue request = frame.call(fn_buffer_async_group_end);
    if (Global(done).get() == request) Global(done) = -1;
    Global(id) = request;
}

}  // namespace

// The caller owns the returned handle. Alignment 1 packs the written data without padding.
CValue BufferRequest_NewBuffer(ScriptFrame& frame) { return frame.call(fn_buffer_create, 1, kBufferGrow, 1); }

void BufferRequest_Save(ScriptFrame& frame, const BufferRequestTarget& target, const NameSlot& writer,
                        const NameSlot& buffer, const NameSlot& id, const NameSlot& done) {
    BeginGroup(frame, target);
    Global(buffer) = BufferRequest_NewBuffer(frame);
    // The ini is held in memory: the writer's ini calls add to it and ini_close returns the whole
    // text. The writer must therefore not open or close an ini of its own.
    frame.call(fn_ini_open_from_string, "");
    frame.call(writer);
    const CValue text = frame.call(fn_ini_close);
    const CValue handle = Global(buffer).get();
    frame.call(fn_buffer_write, handle, kBufferString, text);
    // The size is asked for after the write, because the buffer starts at one byte and grows with
    // the text. The buffer must outlive this call, as the save runs on asynchronously.
    frame.call(fn_buffer_save_async, handle, target.file, 0, frame.call(fn_buffer_get_size, handle));
    EndGroup(frame, id, done);
}

// Unlike BufferRequest_Load this touches no globals and moves no done marker, so the caller has to
// keep the returned id and match it itself.
CValue BufferRequest_QueueLoad(ScriptFrame& frame, const BufferRequestTarget& target, const CValue& buffer) {
    BeginGroup(frame, target);
    frame.call(fn_buffer_load_async, buffer, target.file, 0, -1);
    return frame.call(fn_buffer_async_group_end);
}

void BufferRequest_Load(ScriptFrame& frame, const BufferRequestTarget& target, const NameSlot& buffer,
                        const NameSlot& id, const NameSlot& done) {
    Global(buffer) = BufferRequest_NewBuffer(frame);
    BeginGroup(frame, target);
    // Only queues the load (-1 asks for the whole file). The buffer may not be read until the
    // request with this id has finished.
    frame.call(fn_buffer_load_async, Global(buffer).get(), target.file, 0, -1);
    EndGroup(frame, id, done);
}
