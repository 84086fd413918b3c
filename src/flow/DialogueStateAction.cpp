/*
 * Steps through the opening dialogue, at most one step per frame however many buttons are pressed.
 * The page state lives in the DialogueManager; this action sets its page count on entry and asks
 * it to go on.
 */
#include "flow/DialogueStateAction.h"

#include "audio/GameAudioManager.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "screens/DialogueManager.h"

void DialogueStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  goLevel1Event = EventField("goLevel1Event");
  maxDialogueAmount = IntField("maxDialogueAmount", maxDialogueAmount);
}

DialogueManager* DialogueStateAction::Dialogue() const {
  return engine() ? DialogueManager::Instance(&engine()->scene()) : DialogueManager::Instance();
}

void DialogueStateAction::OnEnter() {
  ShowView("Dialogue", true);
  if (DialogueManager* dm = Dialogue()) {
    // A count below 1 in the data, such as 0, becomes 1.
    dm->maxDialogueAmount = maxDialogueAmount < 1 ? 1 : maxDialogueAmount;
    dm->ShowDialogueFrame();
  }
}

void DialogueStateAction::OnUpdate() {
  if (AnyButtonPressed()) Step();
}

void DialogueStateAction::Step() {
  DialogueManager* dm = Dialogue();
  // Without a manager there are no pages to wait for, so the first input goes on to the level.
  if (dm && !dm->IsEndOfDialogue()) {
    dm->TryShowNextDialogue();
    return;
  }
  if (GameAudioManager* audio = engine() ? GameAudioManager::Instance(&engine()->scene()) : nullptr) {
    audio->FadeOutBGMVolume(0.5f);
  } else if (engine()) {
    engine()->audio().StopMusic(0.5f);
  }
  Fire(goLevel1Event);
}
