/*
 * Four input kinds with fixed 32-bit values; a zero-initialized one is None.
 */
#pragma once
#include <cstdint>

enum class BufferInputType : std::int32_t { None = 0, Direction = 1, SwitchEquipToNear = 2, SwitchEquipDirectly = 3 };
