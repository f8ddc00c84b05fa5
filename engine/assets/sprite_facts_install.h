// The asset area's answer to the sprite facts of the code below it
// (engine/code/sprite_facts_provider.h). SpriteFacts_InstallProvider
// installs it at start-up.
#pragma once

class ISpriteFactsProvider;

ISpriteFactsProvider& SpriteFacts_EngineProvider();
void SpriteFacts_InstallProvider();
