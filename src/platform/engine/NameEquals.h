#pragma once
// Equality of short names (actions, animator states and parameters) without a library call: most
// names are 4 to 16 bytes, which two overlapping word loads per side cover whole.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

namespace name_equals_detail {
template <class Word>
inline Word Load(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
}  // namespace name_equals_detail

inline bool NameEquals(std::string_view a, std::string_view b) {
  using name_equals_detail::Load;
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (Load<std::uint64_t>(p + i) != Load<std::uint64_t>(q + i)) return false;
    }
    return Load<std::uint64_t>(p + n - 8) == Load<std::uint64_t>(q + n - 8);
  }
  if (n >= 4) {
    return ((Load<std::uint32_t>(p) ^ Load<std::uint32_t>(q)) | (Load<std::uint32_t>(p + n - 4) ^ Load<std::uint32_t>(q + n - 4))) == 0;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] != q[i]) return false;
  }
  return true;
}

// A hash of a name for small lookup tables, from the same word loads (names that match hash alike).
inline std::uint64_t NameHash(std::string_view s) {
  using name_equals_detail::Load;
  const std::size_t n = s.size();
  const char* p = s.data();
  std::uint64_t h = n;
  if (n >= 8) {
    h ^= Load<std::uint64_t>(p) ^ (Load<std::uint64_t>(p + n - 8) * 0x9E3779B97F4A7C15ull);
  } else if (n >= 4) {
    h ^= Load<std::uint32_t>(p) | (static_cast<std::uint64_t>(Load<std::uint32_t>(p + n - 4)) << 32);
  } else {
    for (std::size_t i = 0; i < n; ++i) h = h * 131 + static_cast<unsigned char>(p[i]);
  }
  h *= 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 31);
}

}  // namespace engine
