// Linear and potential motion planning: stepping an instance towards a goal
// around obstacles, or filling a path with the route it would take (the
// instance is put back afterwards).
#pragma once

#include <cstdint>

class CInstance;
class CPath;

// Target value of the plain builtins: test against solid instances (or all
// instances with check-all) instead of one target.
constexpr int32_t kMPTargetPlain = -3;

struct MPPotentialSettings {
    float maxTurn = 30.0f;
    float turnStep = 10.0f;
    float lookAhead = 3.0f;
    bool turnOnSpot = true;
};
MPPotentialSettings& MP_PotentialSettings();

bool MP_LinearStep(CInstance* instance, float gx, float gy, float speed, int32_t target, bool checkAll);
bool MP_LinearPath(CInstance* instance, CPath* path, float gx, float gy, float step, int32_t target, bool checkAll);
bool MP_PotentialStep(CInstance* instance, float gx, float gy, float speed, int32_t target, bool checkAll);
bool MP_PotentialPath(CInstance* instance, CPath* path, float gx, float gy, float step, float factor,
                      int32_t target, bool checkAll);

