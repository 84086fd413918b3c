#pragma once
#include <cstdint>

// The main screen that was last up.
enum class UIViewName : std::int32_t { Cover = 0, InGame = 1, Cleared = 2 };
