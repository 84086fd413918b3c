/*
 * Types a text by raising the number of visible characters as time passes. ShowText loads the text
 * and resets the count, Tick adds frame time and pays for characters out of it, and Reveal shows
 * one and announces it. Typing ends with the last character, a skip or a replacement no longer
 * than what is shown, and OnTextShowed follows once the target is up to date.
 */
#include "screens/CustomTextAnimatorPlayer.h"

#include <algorithm>

#include "platform/engine/LineBreak.h"
#include "platform/engine/Text.h"

void CustomTextAnimatorPlayer::SetTarget(engine::Text* target) {
  target_ = target;
  Apply();
}

void CustomTextAnimatorPlayer::ShowText(std::string text) {
  text_ = std::move(text);
  count_ = engine::TextUnitCount(text_);
  visible_ = 0;
  waited_ = 0;
  typing_ = count_ > 0;
  if (target_) {
    target_->translationKey.clear();
    target_->text = text_;
  }
  Apply();
  if (typing_) {
    OnTypewriterStart.Invoke();
  } else {
    OnTextShowed.Invoke();
  }
}

void CustomTextAnimatorPlayer::ReplaceText(std::string text) {
  text_ = std::move(text);
  count_ = engine::TextUnitCount(text_);
  if (target_) {
    target_->translationKey.clear();
    target_->text = text_;
  }
  // Compared before visible_ is clamped: with 12 shown of 20, a replacement of 10 ends the typing
  // with all 10 visible.
  const bool ends = typing_ && visible_ >= count_;
  if (ends) typing_ = false;
  visible_ = std::min(visible_, count_);
  Apply();
  if (ends) OnTextShowed.Invoke();
}

void CustomTextAnimatorPlayer::SkipTypewriter() {
  if (!typing_) return;
  visible_ = count_;
  typing_ = false;
  Apply();
  OnTextShowed.Invoke();
}

double CustomTextAnimatorPlayer::WaitBeforeNext() const {
  if (visible_ > 0) {
    // Looks at the character already shown, so the wait is dropped after a break, not before it.
    const std::size_t last = engine::TextUnitOffset(text_, visible_ - 1);
    const char c = text_[last];
    if (c == '\n' || c == '\r') return 0;
  }
  return kCharacterSeconds / speed_;
}

void CustomTextAnimatorPlayer::Tick(double deltaSeconds) {
  if (!typing_) return;
  waited_ += deltaSeconds;
  // Several characters may show in one frame; a line break's follower takes no wait of its own.
  while (typing_) {
    const double wait = WaitBeforeNext();
    // The small tolerance keeps rounding from delaying a character by a frame. Time left over
    // stays in waited_: 0.1 seconds at speed 1 shows two characters and carries 0.03.
    if (waited_ + 1e-9 < wait) break;
    waited_ -= wait;
    Reveal();
  }
}

void CustomTextAnimatorPlayer::Reveal() {
  const std::size_t begin = engine::TextUnitOffset(text_, visible_);
  ++visible_;
  const std::size_t end = engine::TextUnitOffset(text_, visible_);
  const bool done = visible_ >= count_;
  if (done) typing_ = false;
  Apply();
  const std::string_view shown(text_.data() + begin, end - begin);
  // Spaces and line breaks show without being announced. The view points into text_ and holds only
  // until the text changes.
  if (shown != "\n" && shown != "\r" && shown != " ") OnCharacterVisible.Invoke(shown);
  if (done) OnTextShowed.Invoke();
}

void CustomTextAnimatorPlayer::Apply() {
  if (!target_) return;
  target_->visibleCharacters = typing_ ? static_cast<int>(visible_) : -1;
}
