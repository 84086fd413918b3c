#pragma once
// The opening dialogue: each input completes the page being typed or turns to the next; the input
// on the last page, once it is complete, fades the music out and leads to the first level.
#include "flow/FlowStateAction.h"

class DialogueManager;

class DialogueStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* goLevel1Event = nullptr;
  int maxDialogueAmount = 5;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;

  void Step();

 private:
  DialogueManager* Dialogue() const;
};
