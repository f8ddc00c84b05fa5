// Paths: the path record (control points and the computed curve with its
// cumulative lengths), the global path table that names paths by index, the
// PATH chunk loader and the path builtins.
//
// Every change of the points, the kind, the closed flag or the precision
// rebuilds the curve at once, so readers never see a stale curve. Instances
// hold path indexes, never pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PathPoint {
    float x = 0.0f, y = 0.0f;
    float speed = 100.0f;  // percent of the nominal speed
};

struct PathCurvePoint {
    float x = 0.0f, y = 0.0f, speed = 100.0f;
    float l = 0.0f;  // length of the curve from its first point to this one
};

class CPath {
public:
    // Returns the new point's index.
    int32_t AddPoint(float x, float y, float speed);
    // Nothing when index < 0 or index > point count.
    void InsertPoint(int32_t index, float x, float y, float speed);
    // Nothing when index is outside [0, point count).
    void ChangePoint(int32_t index, float x, float y, float speed);
    void DeletePoint(int32_t index);
    // Drops every point; kind, closed flag and precision stay.
    void Clear();
    void Assign(const CPath& source);
    // Adds a copy of the source's points after this path's points.
    void Append(const CPath* source);
    void Shift(float dx, float dy);
    // Centre of the points' bounding box; (0, 0) without points.
    void GetCentre(float* cx, float* cy) const;
    // Counter-clockwise on screen, around the centre.
    void Rotate(float angle);
    void Rescale(float sx, float sy);
    void Mirror();
    void Flip();
    void Reverse();
    // Kind 0 (straight) or 1 (smooth); any other value becomes 0.
    void SetKind(int32_t kind);
    void SetClosed(bool closed);
    // Clamped into [0, 8].
    void SetPrecision(int32_t precision);

    // Point and speed factor at fraction t of the length (t clamped to [0, 1]).
    PathCurvePoint GetPosition(float t) const;
    float GetX(float t) const { return GetPosition(t).x; }
    float GetY(float t) const { return GetPosition(t).y; }
    float GetSpeed(float t) const { return GetPosition(t).speed; }
    // The control point, or the constant point (0, 0, speed 1) out of range.
    const PathPoint& GetPoint(int32_t index) const;

    float GetLength() const { return m_length; }
    int32_t GetNumber() const { return static_cast<int32_t>(m_points.size()); }
    int32_t GetKind() const { return m_kind; }
    bool GetClosed() const { return m_closed; }
    int32_t GetPrecision() const { return m_precision; }
    const std::vector<PathCurvePoint>& Curve() const { return m_curve; }

    // Fills the path from its stored form: kind and closed flag as stored,
    // precision clamped like the setter, then the curve.
    void Load(int32_t kind, bool closed, int32_t precision, std::vector<PathPoint> points);

private:
    void ComputeCurve();
    void Subdivide(int32_t depth, const PathCurvePoint& p0, const PathCurvePoint& p1, const PathCurvePoint& p2);

    std::vector<PathPoint> m_points;
    std::vector<PathCurvePoint> m_curve;
    int32_t m_kind = 0;
    bool m_closed = true;
    int32_t m_precision = 4;
    float m_length = 0.0f;
};

// --- the path table ---------------------------------------------------------------
// Appends a slot with a new empty path named "__newpath<index>".
int32_t Path_Add();
// -1 when index is not a valid path.
int32_t Path_Duplicate(int32_t index);
// False for a missing source, a destination outside the table, or dest == src
// (reported).
bool Path_Assign(int32_t dest, int32_t src);
CPath* Path_Get(int32_t index);
bool Path_Exists(int32_t index);
bool Path_Delete(int32_t index);
// Lowest index whose name matches exactly, or -1.
int32_t Path_Find(const char* name);
// "<undefined>" for an index that is not a valid path; "" for a path without a name.
const char* Path_GetName(int32_t index);
int32_t Path_GetCount();
int32_t Path_CountUsed();
// The PATH chunk's main-pass loader (chunk_loaders.h signature).
bool Path_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);

// Registers the path, path following and motion planning builtins.
void Path_RegisterBuiltins();
// Registers the PATH loader and the path step of the motion pass (once at start-up).
void Path_Install();
