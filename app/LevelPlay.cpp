/*
 * Builds the turn loop's scene once, then plays one level file at a time in it by stopping and
 * starting a single flow. Load closes the current level, parses and builds the next, and starts
 * the flow only if the build produced a hero. Close stops the flow before taking the level down.
 * Won and Lost compare the name of the flow's active state, which State gives only while loaded_
 * is set.
 */
#include "LevelPlay.h"

#include "flow/TurnLoopStateActions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/StateActionRegistry.h"
#include "platform/engine/StateMachine.h"
#include "play/GameManager.h"
#include "play/HeadlessSession.h"
#include "play/HistoryManager.h"
#include "play/LevelBuilder.h"
#include "play/TurnLoopScene.h"

namespace dungeon_app {
namespace {

// State returns a reference, so its answer for a closed level must outlive the call.
const std::string kNoState;

}  // namespace

LevelPlay::LevelPlay(engine::Engine& engine, Platform platform, const std::string& flowPath) : engine_(&engine) {
  gameManager_ = BuildTurnLoopScene(engine, platform).gameManager;

  engine::StateActionRegistry registry;
  RegisterTurnLoopStateActions(registry);
  flowContext_.engine = &engine;
  flow_ = engine::StateMachine::Load(flowPath.empty() ? HeadlessSession::DefaultFlowPath() : flowPath, registry, &flowContext_);
  errors_ = flow_->errors();
  gameManager_->gameStateControllerFSM = flow_.get();
  // The flow rests until a level is loaded.
  engine.AddStateMachine(flow_.get());
  flow_->Start();
  flow_->Stop();
}

LevelPlay::~LevelPlay() {
  // The engine and the manager hold raw pointers to the flow, so both must let go before flow_
  // frees it.
  flow_->Stop();
  engine_->RemoveStateMachine(flow_.get());
  if (gameManager_) gameManager_->gameStateControllerFSM = nullptr;
  // This is static and would otherwise outlast the object.
  GameManager::ExecuteInAction = nullptr;
}

bool LevelPlay::Load(const std::string& path, std::vector<std::string>& messages) {
  Close();
  // Kept before parsing, so Reload tries the same file again even after a failed load.
  path_ = path;
  if (!errors_.empty()) {
    messages.insert(messages.end(), errors_.begin(), errors_.end());
    return false;
  }
  LevelFileResult r = LoadLevelFile(path);
  if (!r.ok()) {
    for (const auto& e : r.errors) messages.push_back(e.ToString());
    return false;
  }
  level_ = std::move(r.level);
  std::vector<std::string> problems;
  GameManager* gm = gameManager_;
  gm->SetLevelIdentity(level_.name, level_.type, level_.exit);
  LevelBuilder::Build(*gm, level_, [gm] { gm->SendEventToSelfFSM(engine::StateMachine::kFinished); }, problems);
  // Build problems are passed on but do not fail the load by themselves; a missing hero does.
  messages.insert(messages.end(), problems.begin(), problems.end());
  if (!gm->Hero()) {
    messages.push_back(path + ": the level has no hero to play");
    // loaded_ is still false here, so a later Close would not remove what was just built.
    LevelBuilder::TakeDown(*gm);
    return false;
  }
  flow_->Start();
  loaded_ = true;
  return true;
}

void LevelPlay::Close() {
  flow_->Stop();
  // The flag makes a second Close, or one after a failed Load, skip the takedown.
  if (loaded_) LevelBuilder::TakeDown(*gameManager_);
  GameManager::ExecuteInAction = nullptr;
  loaded_ = false;
}

const std::string& LevelPlay::State() const { return loaded_ ? flow_->ActiveStateName() : kNoState; }
bool LevelPlay::Won() const { return State() == "Cleard"; }
bool LevelPlay::Lost() const { return State() == "Failed"; }
int LevelPlay::ActionCount() const { return HistoryManager::GetActionCounts(); }
Player* LevelPlay::Hero() const { return gameManager_->Hero(); }

}  // namespace dungeon_app
