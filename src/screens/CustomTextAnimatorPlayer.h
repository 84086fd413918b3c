#pragma once
// The dialogue's typewriter: reveals a text one character at a time into a UI text (through its
// visible character count, so the lines stay those of the whole text and no word jumps as it types).
// Each character waits kCharacterSeconds divided by the speed multiplier before it shows, except the
// one after a line break, which shows at once: line breaks cost no time. A picture is one character.
#include <cstddef>
#include <string>

#include "platform/engine/Event.h"

namespace engine {
class Text;
}

class CustomTextAnimatorPlayer {
 public:
  static constexpr double kCharacterSeconds = 0.035;

  engine::Event<> OnTypewriterStart;
  engine::Event<> OnTextShowed;
  // The character (as its UTF-8 text) that just became visible.
  engine::Event<std::string_view> OnCharacterVisible;

  void SetTarget(engine::Text* target);
  engine::Text* target() const { return target_; }
  // Starts typing `text` from its first character (an empty text is shown at once).
  void ShowText(std::string text);
  // Puts another text in place of the one shown (the same page in another language), keeping how far
  // the typing has come; no start notification, and the shown one only if this ends the typing.
  void ReplaceText(std::string text);
  // Shows the rest at once.
  void SkipTypewriter();
  void SetTypewriterSpeed(double multiplier) { speed_ = multiplier > 0 ? multiplier : 1.0; }
  double speed() const { return speed_; }
  // Advances by a frame's game time.
  void Tick(double deltaSeconds);

  bool IsTyping() const { return typing_; }
  std::size_t VisibleCharacters() const { return visible_; }
  std::size_t CharacterCount() const { return count_; }
  const std::string& text() const { return text_; }

 private:
  void Reveal();
  void Apply();
  // The wait before the next character.
  double WaitBeforeNext() const;

  engine::Text* target_ = nullptr;
  std::string text_;
  std::size_t count_ = 0;
  std::size_t visible_ = 0;
  double waited_ = 0;
  double speed_ = 1.0;
  bool typing_ = false;
};
