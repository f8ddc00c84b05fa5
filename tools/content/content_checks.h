// Checks of the content manifest on its own (lint) and against the game's
// code table (every code function has its place in the data and every
// reference to code names an entry of the right kind). Each returns the
// problems found, one line each, empty when all is well.
#pragma once

#include <string>
#include <vector>

#include "tools/content/code_items.h"
#include "tools/content/manifest.h"

namespace content {

std::vector<std::string> Content_Lint(const Manifest& manifest);
// The stage rooms generated from placement tables (part of the lint).
void Content_CheckStages(const Manifest& manifest, std::vector<std::string>* out);
// The ways into the stage rooms and across them by teleporter (part of the
// stage checks): one start for every way in, starts and landings clear of the
// ground, every teleporter's target beside another teleporter on ground, no
// enemy within 160 px of a landing.
void Content_CheckStageWays(const Manifest& manifest, std::vector<std::string>* out);
// The ladders of the stage tables (part of the stage checks): a ladder whose top
// lies beside a ledge stands 1 px beside its edge, its top piece one piece above it,
// with nothing solid over the climb.
void Content_CheckStageLadders(const Manifest& manifest, std::vector<std::string>* out);
// vantor_content_data --rooms: generates the stage rooms, their sizes and the
// stage units' table under `folder`, or, while a table's ways in, teleporters
// or statements break the checks, reports them and writes nothing.
std::vector<std::string> Content_GenerateStageRooms(const std::string& folder);
std::vector<std::string> Content_CheckCode(const Manifest& manifest, const std::vector<CodeItem>& code);

// Object names of fixed roles that the checks rely on.
inline constexpr const char* kInitObject = "o_init";
inline constexpr const char* kControlObject = "o_control";
inline constexpr const char* kBlackObject = "o_ui_black";
inline constexpr const char* kDarknessObject = "o_fx_darkness";
inline constexpr const char* kMenuRoom = "rm_menu";
// Largest side of a stage room, in pixels.
inline constexpr int32_t kStageSideLimit = 8192;
// Largest layer depth either way.
inline constexpr int32_t kLayerDepthLimit = 1000000000;

}  // namespace content
