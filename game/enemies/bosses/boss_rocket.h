// The boss rockets' shared events: the two rockets differ only in the values
// their Create gives and in the vertical rocket's launch effect and Destroy.
#pragma once

#include <cstdint>

class ZMObjectBase;
class ScriptFrame;

// Launch sound, rise (animated when `animated`), hit points, launch count of
// `object` and light.
void BossRocket_Launch(ScriptFrame& frame, ZMObjectBase* self, int32_t object, double hp, bool animated);
// The freeze set-up that ends the Create.
void BossRocket_Ready(ScriptFrame& frame);
void BossRocket_Step(ScriptFrame& frame);
void BossRocket_Draw(ScriptFrame& frame);
