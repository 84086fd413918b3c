#pragma once
// The program's version in a corner of the cover: "v" followed by the version string.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace engine {
class Text;
}

class VersionText : public engine::Component {
 public:
#ifdef GAME_VERSION
  static constexpr std::string_view kApplicationVersion = GAME_VERSION;
#else
  static constexpr std::string_view kApplicationVersion = "0.1.0";
#endif

  engine::Text* text = nullptr;  // taken from this object when created
  std::string applicationVersion{kApplicationVersion};

  static std::string Format(std::string_view version) { return "v" + std::string(version); }

 protected:
  void Awake() override;
  void Start() override;
};
