// The replicator beam's five jitter offsets, drawn anew on the caller.
#pragma once

class ScriptFrame;
class ZMObjectBase;

// rnx[4] down to rnx[0] from their own small ranges, in that order.
void replicator_draw_jitter(ScriptFrame& frame, ZMObjectBase* self);
