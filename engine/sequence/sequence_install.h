// Sequences and timelines: start-up, builtin registration and shut-down of
// the parts built so far (timelines, animation curves, sequences).
#pragma once

class ISequenceProvider;

// Registers the ACRV, TMLN and SEQN loaders and the table reset at the start
// of a main pass, points the seams of the frame passes (timeline moments and
// sequence events), event dispatch and error texts (timeline names) at the
// timeline, curve and sequence tables, and installs the sequence player's
// provider (sprite sequences, room sequence lists, sequence elements) unless
// one is installed. Seams already set are kept.
void Sequence_Install();
// The sequence player's own provider (what Sequence_Install installs).
ISequenceProvider& Sequence_EngineProvider();
// The frame's sequence passes: the current room's sequences advance by one
// frame; the sprite events the sequences raised this frame are posted.
void Sequence_UpdateRoom();
void Sequence_PostFrameSpriteEvents();
// The timeline_*, animcurve_* and sequence_* builtins.
void Sequence_RegisterBuiltins();
