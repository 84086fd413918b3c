#pragma once
// The opening dialogue: one input, one page; the input on the last page fades the music out and
// leads to the first level.
#include "flow/DialoguePages.h"
#include "flow/FlowStateAction.h"

class DialogueStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* goLevel1Event = nullptr;
  DialoguePages pages{"Dialogue", 5};

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;

  void Step();
};
