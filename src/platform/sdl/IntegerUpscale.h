#pragma once
// The fast whole-number enlargement used where only software drawing exists: each source pixel becomes an
// s by s block, each output row is built once and copied s - 1 times. Both buffers hold 32-bit pixels of
// the same format. Pure, no SDL.
#include <cstdint>

namespace sdl {

void IntegerUpscale(const std::uint32_t* src, int srcWidth, int srcHeight, int srcPitchBytes, std::uint32_t* dst,
                    int dstPitchBytes, int scale);

}  // namespace sdl
