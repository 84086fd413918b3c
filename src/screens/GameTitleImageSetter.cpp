/*
 * Chooses between the two title sprites from the screen size at Start; a size set later takes
 * effect only when ChangeGameLogo is called again.
 */
#include "screens/GameTitleImageSetter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ScreenShapeRules.h"

void GameTitleImageSetter::Start() {
  if (!image) image = gameObject().GetComponent<engine::Image>();
  ChangeGameLogo();
}

void GameTitleImageSetter::ChangeGameLogo() {
  if (!image) return;
  image->sprite = ScreenShapeRules::UsesNarrowTitle(screenSize.width, screenSize.height) ? narrowGameLogo : normalGameLogo;
}
