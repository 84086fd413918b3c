#pragma once
// The closing dialogue after the final level's first win: each input (or lifted finger) completes
// the page being typed or turns to the next; the input on the complete last page sends "FINISHED".
#include "flow/FlowStateAction.h"

class DialogueManager;

class EndDialogueStateAction : public FlowStateAction {
 public:
  int maxEndDialogueAmount = 4;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void Step();

 private:
  DialogueManager* Dialogue() const;
};
