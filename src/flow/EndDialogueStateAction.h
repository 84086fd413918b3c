#pragma once
// The closing dialogue after the final level's first win: one input (or lifted finger), one page;
// the input on the last page sends "FINISHED".
#include "flow/DialoguePages.h"
#include "flow/FlowStateAction.h"

class EndDialogueStateAction : public FlowStateAction {
 public:
  DialoguePages pages{"EndDialogue", 4};

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void Step();
};
