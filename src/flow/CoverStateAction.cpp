#include "flow/CoverStateAction.h"

#include "audio/GameAudioManager.h"
#include "core/InputButtonName.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "play/GameManager.h"

void CoverStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  goDialogueEvent = EventField("goDialogueEvent");
  goLevelMapEvent = EventField("goLevelMapEvent");
}

void CoverStateAction::OnEnter() {
  if (GameManager* gm = Manager()) gm->lastViewName = UIViewName::Cover;
  if (GameAudioManager* audio = engine() ? GameAudioManager::Instance(&engine()->scene()) : nullptr) {
    audio->PlayBGM(MusicName::MapEarly, true, 2.0f);
  } else if (engine()) {
    engine()->audio().PlayMusic("MapEarly", 2.0f);
  }
}

void CoverStateAction::OnUpdate() {
  // The held reset key does nothing here, so it is never the key that leaves the title; the language
  // keys switch the title's language, so they do not leave it either (else no language could be seen
  // before the next screen).
  if (AnyButtonPressed() && !Pressed(InputButtonName::Reset) && !Pressed(InputButtonName::PreviousLanguage) &&
      !Pressed(InputButtonName::NextLanguage)) {
    Advance();
  }
  if (IsSwitch()) return;
  // Each advance after the first meets a state without that event and is ignored.
  for (int i = EndedTouches(); i > 0; --i) Advance();
}

void CoverStateAction::Advance() {
  if (SaveDataManager::LoadHasShowedDialogue()) {
    PlayClickSound();
    HideView("Cover");
    Fire(goLevelMapEvent);
    return;
  }
  // Reaches the file with its next write; a game closed before that shows the dialogue again.
  SaveDataManager::SaveHasShowedDialogue(true);
  PlayClickSound();
  Fire(goDialogueEvent);
}
