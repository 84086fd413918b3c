/*
 * Keeps the shown string for each Text by address. A localization refresh only raises generation_;
 * Of then remakes an entry the next time that text is asked for.
 */
#include "platform/engine/ShownTexts.h"

#include "platform/engine/Localization.h"
#include "platform/engine/Text.h"

namespace engine {

ShownTexts::ShownTexts(LocalizationService& localization) : localization_(&localization) {
  refresh_ = localization_->OnRefresh().Subscribe([this] { ++generation_; });
}

// The handler captures this, so it must not outlive the object; the localization service has to
// still exist here.
ShownTexts::~ShownTexts() { localization_->OnRefresh().Unsubscribe(refresh_); }

const std::string& ShownTexts::Of(const Text& text) {
  // A new entry has generation 0 while generation_ starts at 1, so it fails the test below and
  // gets filled even when the text's words and key are empty.
  Entry& e = shown_[&text];
  if (e.generation == generation_ && e.source == text.text && e.key == text.translationKey) return e.shown;
  e.source = text.text;
  e.key = text.translationKey;
  e.generation = generation_;
  const bool translated = !e.key.empty() && localization_->HasTranslation(e.key);
  e.shown = translated ? localization_->GetTranslation(e.key) : localization_->SubstituteTokens(e.source);
  return e.shown;
}

}  // namespace engine
