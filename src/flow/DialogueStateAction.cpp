#include "flow/DialogueStateAction.h"

#include "audio/GameAudioManager.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/Engine.h"

void DialogueStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  goLevel1Event = EventField("goLevel1Event");
  pages.SetPageCount(IntField("maxDialogueAmount", pages.pageCount()));
}

void DialogueStateAction::OnEnter() {
  ShowView("Dialogue", true);
  pages.Open();
}

void DialogueStateAction::OnUpdate() {
  if (AnyButtonPressed()) Step();
}

void DialogueStateAction::Step() {
  if (!pages.IsEnd()) {
    pages.Next();
    return;
  }
  if (GameAudioManager* audio = engine() ? GameAudioManager::Instance(&engine()->scene()) : nullptr) {
    audio->FadeOutBGMVolume(0.5f);
  } else if (engine()) {
    engine()->audio().StopMusic(0.5f);
  }
  Fire(goLevel1Event);
}
