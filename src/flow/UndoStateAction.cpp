/*
 * Undoes one action through the GameManager of the engine's scene, or through the default instance
 * when there is no engine.
 */
#include "flow/UndoStateAction.h"

#include "flow/FlowContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "play/GameManager.h"

void UndoStateAction::OnCreated() {
  if (auto* ctx = context<FlowContext>()) engine_ = ctx->engine;
}

void UndoStateAction::OnEnter() {
  GameManager* gm = engine_ ? GameManager::Instance(&engine_->scene()) : GameManager::Instance();
  if (!gm) return;
  // Cleared first, so input buffered before the undo is not left over after it.
  gm->inputBuffer.Clear();
  gm->Undo();
}
