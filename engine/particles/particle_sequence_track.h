// The particle systems of sequence particle tracks: made from the active
// keyframe's asset when the track is drawn, stepped and moved with the
// track's transform during the sequence update, destroyed with the instance.
#pragma once

#include <cstdint>

class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;

// The update step: while no keyframe with a key covers the head, the held
// system follows `world` and steps once (with the emitters' delays drawn
// again, and due bursts fired, when the instance wrapped).
void ParticleTrack_Apply(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence, float head,
                         const float world[16]);
// The draw step: makes (or remakes, when the keyframe's asset changed) the
// track's system, with automatic update and draw off, and draws it under the
// current world matrix with the given blend.
void ParticleTrack_Draw(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence, float head,
                        uint32_t colour, float alpha);
// The system held for the track (-1 none) and the asset last drawn (-1 none).
int32_t ParticleTrack_System(const CSequenceInstance* instance, int32_t trackId);
int32_t ParticleTrack_Asset(const CSequenceInstance* instance, int32_t trackId);
// Destroys the systems the instance holds.
void ParticleTrack_FreeInstance(CSequenceInstance* instance);
