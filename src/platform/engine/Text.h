#pragma once
// A line of text on the canvas. With a translation key, the localization side fills in the text.
#include <cstdint>
#include <string>

#include "platform/engine/Graphic.h"

namespace engine {

enum class TextAlignment : std::uint8_t { Left, Center, Right };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  std::string translationKey;  // empty: the text is shown as it is
  int fontSize = 16;
  TextAlignment alignment = TextAlignment::Left;
  // The typewriter: only this many characters show (a picture counts as one); negative shows all.
  int visibleCharacters = -1;
};

}  // namespace engine
