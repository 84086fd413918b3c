#pragma once
// Places in JSON data files are reported as JSON pointers (RFC 6901).
#include <string>
#include <string_view>

namespace engine {

// One part of a pointer: '~' and '/' are escaped as "~0" and "~1".
inline std::string JsonPointerPart(std::string_view part) {
  std::string out;
  for (char c : part) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine
