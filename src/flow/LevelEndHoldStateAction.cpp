/*
 * Takes the engine from the flow context at creation and polls for undo each frame; without an
 * engine, or with zero counted actions, a press has no effect.
 */
#include "flow/LevelEndHoldStateAction.h"

#include "core/InputButtonName.h"
#include "flow/FlowContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "play/HistoryManager.h"

void LevelEndHoldStateAction::OnCreated() {
  if (auto* ctx = context<FlowContext>()) engine_ = ctx->engine;
  undoEvent = EventField("undoEvent");
}

void LevelEndHoldStateAction::OnUpdate() {
  if (!engine_) return;
  if (engine_->input().GetButtonDown(0, InputButtonName::Undo) && HistoryManager::GetActionCounts() > 0) Fire(undoEvent);
}
