/*
 * Gives libFuzzer targets a view of their raw input as text, and a check that prints the broken
 * rule and its place before it stops the process.
 */
#pragma once
// Helpers shared by the fuzz targets. A failed check aborts, so libFuzzer keeps the input as a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// The do/while makes the check one statement, so it can be the body of an unbraced for or if.
#define FUZZ_CHECK(cond, what)                                                             \
  do {                                                                                     \
    if (!(cond)) {                                                                         \
      std::fprintf(stderr, "fuzz check failed: %s [%s] at %s:%d\n", what, #cond, __FILE__, \
                   __LINE__);                                                              \
      std::abort();                                                                        \
    }                                                                                      \
  } while (0)

namespace fuzz {

// Borrows the bytes without a terminating zero; the view is valid only while data is.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// substr stops at the end of s, so a text shorter than the prefix compares unequal.
inline bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace fuzz
