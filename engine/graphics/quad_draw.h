// Textured quads: the primitives sprites, surfaces, backgrounds, sprite fonts
// and particles end in. Each writes six vertices of the 24-byte format (or a
// grid of tiles) into the vertex batch; the texture-id variants take a
// texture-table id, the texture-page variants a texture-page entry (a
// trimmed frame image on a page). Angles are radians. All return false when
// the texture or entry is missing or not ready.
#pragma once

#include <cstdint>

struct TPageEntry;
struct GpuTexture;

bool GR_Texture_Draw(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale, float angle,
                     uint32_t colour, float alpha);
bool GR_TPE_Draw(TPageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                 float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, float angle, uint32_t colour, float alpha);
bool GR_TPE_DrawPart(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                            float alpha);
bool GR_TPE_DrawGeneral(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                        float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                        float alpha);
bool GR_TPE_DrawPos(TPageEntry* entry, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                    uint32_t colour, float alpha);
bool GR_Texture_DrawSimple(int32_t id, float x, float y);
bool GR_TPE_DrawSimple(TPageEntry* entry, float x, float y);
bool GR_Texture_DrawTiled(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                          bool htiled, bool vtiled, float areaLeft, float areaTop, float areaWidth, float areaHeight,
                          uint32_t colour, float alpha);
bool GR_TPE_DrawTiled(TPageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                      bool htiled, bool vtiled, float areaLeft, float areaTop, float areaWidth, float areaHeight,
                      uint32_t colour, float alpha);

// Six vertices of two triangles (corners 1, 2, 3 and 3, 4, 1) at the drawing
// depth; corner 1 takes (left, top), 2 (right, top), 3 (right, bottom), 4
// (left, bottom).
void GR_WriteQuad(GpuTexture* texture, const float xs[4], const float ys[4], float left, float top, float right,
                  float bottom, const uint32_t colours[4]);
