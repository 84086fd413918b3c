/*
 * Adds the eleven menu screen managers to one object as components.
 */
#include "screens/MenuScreens.h"

#include "platform/engine/GameObject.h"
#include "screens/AskRestartUIManager.h"
#include "screens/BestDetailUIManager.h"
#include "screens/ClearedUIManager.h"
#include "screens/CreditsUIManager.h"
#include "screens/DungeonInfoUIManager.h"
#include "screens/FinalMessageUIManager.h"
#include "screens/InGameOptionsUIManager.h"
#include "screens/LevelMapOptionsUIManager.h"
#include "screens/QuitGameUIManager.h"
#include "screens/SpecialMessageUIManager.h"
#include "screens/UnlockInfoUIManager.h"

// Nothing here checks whether main already carries a manager, so call it once for each main
// object.
void MenuScreens::Attach(engine::GameObject& main) {
  main.AddComponent<ClearedUIManager>();
  main.AddComponent<BestDetailUIManager>();
  main.AddComponent<AskRestartUIManager>();
  main.AddComponent<QuitGameUIManager>();
  main.AddComponent<DungeonInfoUIManager>();
  main.AddComponent<CreditsUIManager>();
  main.AddComponent<SpecialMessageUIManager>();
  main.AddComponent<FinalMessageUIManager>();
  main.AddComponent<UnlockInfoUIManager>();
  main.AddComponent<InGameOptionsUIManager>();
  // Its Awake binds the setting rows and gives the sliders their triggers; if the view is not
  // bound by then, Start tries again.
  main.AddComponent<LevelMapOptionsUIManager>();
}
