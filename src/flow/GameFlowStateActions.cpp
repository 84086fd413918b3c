/*
 * Fills the given registry with pairs of a name and a state action class. The turn loop's types
 * are added first through their own function, then the screens and transitions of the flow, and
 * last the generic actions. Nothing is kept here; the registry passed in receives all of it. The
 * name is the key an action is registered under, so renaming a class means changing its string and
 * whatever uses that name.
 */
#include "flow/GameFlowStateActions.h"

#include "flow/AskRestartStateAction.h"
#include "flow/BestDetailStateAction.h"
#include "flow/ClearedStateAction.h"
#include "flow/CloseLevelStateAction.h"
#include "flow/CoverStateAction.h"
#include "flow/CreditsStateAction.h"
#include "flow/CustomApplicationQuit.h"
#include "flow/DetailStateAction.h"
#include "flow/DialogueStateAction.h"
#include "flow/DungeonInfoStateAction.h"
#include "flow/EndDialogueStateAction.h"
#include "flow/FadeToLevelMapStateAction.h"
#include "flow/FailedStateAction.h"
#include "flow/InGameOptionsStateAction.h"
#include "flow/InputEventAction.h"
#include "flow/MessagePanelAction.h"
#include "flow/LevelClearedTweenStateAction.h"
#include "flow/LevelMapOptionsStateAction.h"
#include "flow/LevelMapStateAction.h"
#include "flow/LoadLevel1StateAction.h"
#include "flow/LoadLevelStateAction.h"
#include "flow/OnApplicationFocusAction.h"
#include "flow/OnApplicationPauseAction.h"
#include "flow/OpenUrlAction.h"
#include "flow/PrepareReplayStateAction.h"
#include "flow/QuitGameStateAction.h"
#include "flow/RequestRatingStateAction.h"
#include "flow/RestartStateAction.h"
#include "flow/ShowViewAction.h"
#include "flow/SpecialMessageStateAction.h"
#include "flow/TransitCoverToLevelMapStateAction.h"
#include "flow/TransitToDialogueStateAction.h"
#include "flow/TurnLoopStateActions.h"
#include "flow/UiOnPointerEnterActionTrigger.h"
#include "flow/WaitAction.h"
#include "platform/engine/StateActionRegistry.h"

void RegisterGameFlowStateActions(engine::StateActionRegistry& registry) {
  // InGameStateAction and InActionStateAction are not in the list below; an action of the turn
  // loop belongs behind this call.
  RegisterTurnLoopStateActions(registry);
  // A new action needs its header included above, its class as the template argument and the same
  // spelling in the string. The compiler checks the first two, but a mistyped string still
  // compiles and registers the class under the wrong name.
  registry.Register<CoverStateAction>("CoverStateAction");
  registry.Register<TransitToDialogueStateAction>("TransitToDialogueStateAction");
  registry.Register<DialogueStateAction>("DialogueStateAction");
  registry.Register<LoadLevel1StateAction>("LoadLevel1StateAction");
  registry.Register<TransitCoverToLevelMapStateAction>("TransitCoverToLevelMapStateAction");
  registry.Register<LevelMapStateAction>("LevelMapStateAction");
  registry.Register<LoadLevelStateAction>("LoadLevelStateAction");
  registry.Register<RestartStateAction>("RestartStateAction");
  registry.Register<FailedStateAction>("FailedStateAction");
  registry.Register<LevelClearedTweenStateAction>("LevelClearedTweenStateAction");
  registry.Register<ClearedStateAction>("ClearedStateAction");
  registry.Register<BestDetailStateAction>("BestDetailStateAction");
  registry.Register<PrepareReplayStateAction>("PrepareReplayStateAction");
  registry.Register<DetailStateAction>("DetailStateAction");
  registry.Register<AskRestartStateAction>("AskRestartStateAction");
  registry.Register<InGameOptionsStateAction>("InGameOptionsStateAction");
  registry.Register<CloseLevelStateAction>("CloseLevelStateAction");
  registry.Register<FadeToLevelMapStateAction>("FadeToLevelMapStateAction");
  registry.Register<EndDialogueStateAction>("EndDialogueStateAction");
  registry.Register<LevelMapOptionsStateAction>("LevelMapOptionsStateAction");
  registry.Register<CreditsStateAction>("CreditsStateAction");
  registry.Register<QuitGameStateAction>("QuitGameStateAction");
  registry.Register<DungeonInfoStateAction>("DungeonInfoStateAction");
  registry.Register<SpecialMessageStateAction>("SpecialMessageStateAction");
  registry.Register<RequestRatingStateAction>("RequestRatingStateAction");
  // Generic actions.
  registry.Register<CustomApplicationQuit>("CustomApplicationQuit");
  // The endings vary from here on (Action, Trigger, or Quit above), because the key copies the
  // class name exactly and follows no naming pattern.
  registry.Register<OnApplicationFocusAction>("OnApplicationFocusAction");
  registry.Register<OnApplicationPauseAction>("OnApplicationPauseAction");
  registry.Register<UiOnPointerEnterActionTrigger>("UiOnPointerEnterActionTrigger");
  registry.Register<WaitAction>("WaitAction");
  registry.Register<InputEventAction>("InputEventAction");
  registry.Register<MessagePanelAction>("MessagePanelAction");
  registry.Register<ShowViewAction>("ShowViewAction");
  registry.Register<OpenUrlAction>("OpenUrlAction");
}
