/*
 * Shows the formatted version in the Text component that Awake finds, if any.
 */
#include "screens/VersionText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

void VersionText::Awake() { text = gameObject().GetComponent<engine::Text>(); }

void VersionText::Start() {
  if (text) text->text = Format(applicationVersion);
}
