#pragma once
// Shows the title picture that fits the screen's shape: the narrow one on tall phones.
#include <string>

#include "platform/engine/Component.h"
#include "play/Display.h"

namespace engine {
class Image;
}

class GameTitleImageSetter : public engine::Component {
 public:
  std::string normalGameLogo = "ui_title";
  std::string narrowGameLogo = "ui_title_narrow";
  engine::Image* image = nullptr;  // taken from this object at the first frame when not set

  ScreenResolution screenSize{};  // set by the front end before the first frame

  void ChangeGameLogo();

 protected:
  void Start() override;
};
