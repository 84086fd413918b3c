/*
 * Copies each page key the dialogue flow announces into the view's text, from Awake until
 * OnDestroy. The view is looked up afresh for every page, and a missing view or text drops that
 * key.
 */
#include "screens/DialogueScreen.h"

#include "flow/DialoguePages.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIViews.h"

void DialogueScreen::Awake() {
  token_ = DialoguePages::ShowPageAction.Subscribe([this](const std::string& key) {
    engine::UIView* view = engine().ui().FindView("Game", "Dialogue");
    if (engine::Text* page = view ? view->FindText("Page") : nullptr) page->translationKey = key;
  });
  subscribed_ = true;
}

void DialogueScreen::OnDestroy() {
  if (subscribed_) DialoguePages::ShowPageAction.Unsubscribe(token_);
  subscribed_ = false;
}
