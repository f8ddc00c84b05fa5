// Sprites that carry a frame sequence of their own: loading it, reading its
// sprite-frames keyframes and advancing its head for sprite elements and
// instances. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class CInstance;
class CLayerSpriteElement;
class CSequence;
class CSequenceBaseTrack;
class CSprite;

// The sequence's first track when it is a sprite-frames track, else null.
CSequenceBaseTrack* SpriteSequence_FramesTrack(const CSequence* sequence);
// Reads the sprite's sequence record (the record at offset + 4), takes the
// sequence's origin as the sprite's and keeps the sequence as a collector
// root; false for a damaged record.
bool SpriteSequence_Load(CSprite* sprite, const uint8_t* file, size_t fileSize, uint32_t offset);
// Keyframes of the sprite's frames track: their count (0 without one), one
// keyframe's position and length, and the first one's position.
int32_t SpriteSequence_FrameKeyCount(int32_t sprite);
bool SpriteSequence_FrameKey(int32_t sprite, int32_t key, float* position, float* length);
bool SpriteSequence_FirstKey(int32_t sprite, float* position);
// The image index the frames track shows at the head; -1 when no keyframe
// holds it or there is no frames track.
float SpriteSequence_FrameAt(const CSequence* sequence, float head);
// One animation step of a sprite element whose sprite has a sequence.
void SpriteSequence_AdvanceElement(CLayerSpriteElement* element, double gameSpeed);
// Moves an instance's sequence head (wrapping by the play mode) and sets its
// image index from it; true when the head wrapped or finished.
bool SpriteSequence_SetInstanceHead(CInstance* instance, float position, bool quiet, double gameSpeed);
// One animation step of an instance whose sprite has a sequence; true when
// Animation End is due.
bool SpriteSequence_AdvanceInstance(CInstance* instance, float gameSpeed);
