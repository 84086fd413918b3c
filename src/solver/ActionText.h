#pragma once
// The actions detail string ("1R,2U,3L") from the history's action record ("1R2U3L").
#include <string>
#include <string_view>

std::string ActionsDetailFromRecord(std::string_view record);
