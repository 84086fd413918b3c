#pragma once
// Reading UTF-8 one code point at a time; broken sequences read as U+FFFD so text never stops drawing.
#include <cstddef>
#include <string_view>

namespace sdl {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point at pos and moves pos past it (at least one byte).
char32_t NextCodePoint(std::string_view s, std::size_t& pos);

}  // namespace sdl
