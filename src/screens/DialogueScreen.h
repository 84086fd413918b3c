#pragma once
// The dialogue's page text: each page the opening or the end dialogue turns to becomes the translation
// key of the "Dialogue" view's "Page" text, so the screen shows it in the current language.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class DialogueScreen : public engine::Component {
 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::EventToken token_ = 0;
  bool subscribed_ = false;
};
