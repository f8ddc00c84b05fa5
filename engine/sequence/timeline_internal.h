// Shared between the timeline files: the loader replaces the whole table.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTimeLine;

void TimeLine_ReplaceTable(std::vector<std::unique_ptr<CTimeLine>> timelines,
                           std::vector<std::optional<std::string>> names);
