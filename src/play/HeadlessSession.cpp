/*
 * Runs the turn loop without a player at the controls: it sets up an engine, scene and flow,
 * builds a level into them and turns text tokens into input presses. Loading parses a level, hands
 * it to LevelBuilder and runs frames until the flow rests in its in-game state. From then on each
 * token goes through PlayToken() to an equipment switch or a pressed action, and WaitForRest()
 * runs frames until the turn is over. The flow's active state name is the single source for
 * whether play goes on, is won or is lost. Failures to load collect in errors_, while failures to
 * play come back in the message argument.
 */
#include "play/HeadlessSession.h"

#include "core/InputButtonName.h"
#include "dungeon/HistoryParticipant.h"
#include "dungeon/Player.h"
#include "flow/TurnLoopStateActions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SilentAudioMixer.h"
#include "platform/engine/StateActionRegistry.h"
#include "platform/engine/StateMachine.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"
#include "play/LevelBuilder.h"
#include "play/TurnLoopScene.h"
#include "play/WorldGrid.h"

namespace {

// Compared letter for letter with the flow's active state name, the spelling of "Cleard" included.
// If a name here and in the flow differ, a finished level reads as still playing and waits run to
// their frame limit.
constexpr std::string_view kInGame = "InGame";
constexpr std::string_view kCleared = "Cleard";
constexpr std::string_view kFailed = "Failed";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string_view LevelResultName(LevelResult result) {
  switch (result) {
    case LevelResult::Playing: return "playing";
    case LevelResult::Won: return "won";
    case LevelResult::Failed: return "failed";
  }
  return "playing";
}

std::string HeadlessSession::DefaultFlowPath() { return std::string(GAME_ASSETS_DIR) + "/flow/turn_loop.json"; }

HeadlessSession::HeadlessSession() : HeadlessSession(Options{}) {}

// The seed is read from options_ and not from the moved-from parameter, which works because
// options_ is declared before engine_ and so is initialized first.
HeadlessSession::HeadlessSession(Options options) : options_(std::move(options)), engine_(std::make_unique<engine::Engine>(options_.seed)) {
  engine::Engine& e = *engine_;
  e.clock().SetInstantMode(!options_.realtime);
  e.SetPresented(options_.presented);
  if (!options_.presented) e.SetAudio(std::make_unique<engine::SilentAudioMixer>());
  const TurnLoopScene parts = BuildTurnLoopScene(e, options_.platform);
  history_ = parts.history;
  gameManager_ = parts.gameManager;

  engine::StateActionRegistry registry;
  RegisterTurnLoopStateActions(registry);
  if (options_.configureRegistry) options_.configureRegistry(registry);
  flowContext_.engine = &e;
  flow_ = engine::StateMachine::Load(options_.flowPath, registry, &flowContext_);
  errors_ = flow_->errors();
  // Settled once, here. Level errors are added to errors_ later, but they do not make the session
  // unready, so another level can still be loaded.
  ready_ = errors_.empty();
  gameManager_->gameStateControllerFSM = flow_.get();
  e.AddStateMachine(flow_.get());
}

HeadlessSession::~HeadlessSession() {
  // The engine and the game manager both hold a plain pointer to the flow, so both let go of it
  // before anything is torn down.
  engine_->RemoveStateMachine(flow_.get());
  if (gameManager_) gameManager_->gameStateControllerFSM = nullptr;
  // The scene goes first: its components leave the static callbacks before the flow's actions go.
  engine_.reset();
  // This slot is static and would otherwise outlive the session, leaving its callback behind for
  // the next one on this thread.
  GameManager::ExecuteInAction = nullptr;
}

// The cast is to a reference, so an input service of another type throws std::bad_cast instead of
// giving null.
engine::ScriptedInput& HeadlessSession::input() { return dynamic_cast<engine::ScriptedInput&>(engine_->input()); }

Player* HeadlessSession::hero() const { return gameManager_->Hero(); }

bool HeadlessSession::LoadLevel(const std::string& path) {
  LevelFileResult r = LoadLevelFile(path);
  // A file that fails to parse returns before level_ is touched, so the level built earlier stays
  // playable.
  if (!r.ok()) {
    for (const auto& e : r.errors) errors_.push_back(e.ToString());
    return false;
  }
  level_ = std::move(r.level);
  return Build();
}

bool HeadlessSession::LoadLevelText(std::string_view text, std::string sourceName) {
  LevelFileResult r = ParseLevelFile(text, std::move(sourceName));
  if (!r.ok()) {
    for (const auto& e : r.errors) errors_.push_back(e.ToString());
    return false;
  }
  level_ = std::move(r.level);
  return Build();
}

bool HeadlessSession::Build() {
  if (!ready_) return false;
  std::vector<std::string> problems;
  GameManager* gm = gameManager_;
  // Once the starting snapshot is taken, the callback sends the finished event to the flow; the
  // wait below then runs frames until the in-game state is reached.
  LevelBuilder::Build(*gm, level_, [gm] { gm->SendEventToSelfFSM(engine::StateMachine::kFinished); }, problems);
  // Moving the strings out leaves the vector's size unchanged, so problems.empty() below still
  // tells whether the build had problems.
  for (auto& p : problems) errors_.push_back(std::move(p));
  if (!problems.empty() || !hero()) {
    if (!hero()) errors_.push_back(level_.sourceName + ": the hero could not be built");
    return false;
  }
  if (!engine_->RunUntil([this] { return IsInGame(); }, options_.maxFramesPerTurn)) {
    errors_.push_back(level_.sourceName + ": the level never became ready to play");
    return false;
  }
  return true;
}

bool HeadlessSession::IsInGame() const { return flow_->ActiveStateName() == kInGame; }

LevelResult HeadlessSession::Result() const {
  const std::string& state = flow_->ActiveStateName();
  if (state == kCleared) return LevelResult::Won;
  if (state == kFailed) return LevelResult::Failed;
  // Every other state counts as playing, including those in the middle of a turn, so this alone
  // does not mean that input is awaited.
  return LevelResult::Playing;
}

bool HeadlessSession::WaitForRest() {
  return engine_->RunUntil([this] { return IsInGame() || Result() != LevelResult::Playing; }, options_.maxFramesPerTurn);
}

bool HeadlessSession::InputAction(const std::string& action, float axis) {
  input().Press(action, axis);
  // The flow gets one frame to take the press before the wait begins. Until then it is still in
  // the in-game state, and the wait could end before the turn had started.
  engine_->Frame();
  return WaitForRest();
}

bool HeadlessSession::InputDirection(Direction direction) {
  switch (direction) {
    case Direction::Up: return InputAction(InputButtonName::Vertical, 1.0f);
    case Direction::Down: return InputAction(InputButtonName::Vertical, -1.0f);
    case Direction::Left: return InputAction(InputButtonName::Horizontal, -1.0f);
    case Direction::Right: return InputAction(InputButtonName::Horizontal, 1.0f);
  }
  return false;
}

bool HeadlessSession::InputUndo() { return InputAction(InputButtonName::Undo); }

// Acts on the game manager directly, without a press or a frame, and is refused unless the flow is
// in its in-game state.
bool HeadlessSession::SwitchEquip(EquipType equip) { return IsInGame() && gameManager_->ExecuteSwitchEquip(equip); }

bool HeadlessSession::SwitchEquip(bool toNext) { return IsInGame() && gameManager_->ExecuteSwitchEquip(toNext); }

bool HeadlessSession::PlayToken(std::string_view token, std::string& message) {
  if (!hero()) {
    message = "no level is loaded";
    return false;
  }
  // Undo is handled before the check for a finished level, so it can be tried after a win or a
  // loss, when moves are refused.
  if (token == "undo") {
    if (!InputUndo()) {
      message = "the undo did not finish";
      return false;
    }
    return true;
  }
  // For "2R", the '2' gives the equipment and the 'R' gives Right, which is pressed as Horizontal
  // with +1. Any other length leaves both empty and ends in the unknown-token message.
  const std::optional<EquipType> equip = token.size() == 2 ? EquipFromDigit(token[0]) : std::nullopt;
  const std::optional<Direction> direction = token.size() == 2 ? DirectionFromLetter(token[1]) : std::nullopt;
  if (!equip || !direction) {
    message = "unknown token \"" + std::string(token) + "\" (expected 1-5 followed by U, D, L or R, or \"undo\")";
    return false;
  }
  if (Result() != LevelResult::Playing) {
    message = "\"" + std::string(token) + "\": the level has already been " + (Result() == LevelResult::Won ? "won" : "lost");
    return false;
  }
  Player* h = hero();
  // Equipment already in hand skips the switch. After a refused switch the direction is not
  // pressed, so no turn is spent with the wrong equipment.
  if (h->currentEquip != *equip && !SwitchEquip(*equip)) {
    message = "\"" + std::string(token) + "\": the switch to " + std::string(EquipTypeName(*equip)) + " is refused";
    return false;
  }
  if (!InputDirection(*direction)) {
    message = "\"" + std::string(token) + "\": the turn did not end";
    return false;
  }
  return true;
}

bool HeadlessSession::PlayActions(std::string_view actions, std::string& message) {
  if (Trim(actions).empty()) return true;
  int position = 0;
  std::size_t start = 0;
  // The bound includes the end of the text, so a trailing comma yields one more, empty token:
  // "1U," plays 1U and then fails at token 2. Tokens played before a failure are not taken back.
  while (start <= actions.size()) {
    std::size_t end = actions.find(',', start);
    if (end == std::string_view::npos) end = actions.size();
    ++position;
    const std::string_view token = Trim(actions.substr(start, end - start));
    std::string why;
    if (!PlayToken(token, why)) {
      message = "token " + std::to_string(position) + ": " + why;
      return false;
    }
    start = end + 1;
  }
  return true;
}

std::vector<std::string> HeadlessSession::DrawGrid() const {
  const engine::GameObject* root = gameManager_->CurrentLevelObject();
  if (!root) return {};
  return DrawLevelGrid(engine_->scene(), *root, level_);
}

std::string HeadlessSession::Report() const {
  std::string out;
  out += "result: " + std::string(LevelResultName(Result())) + "\n";
  out += "actions: " + std::to_string(history_->actionCounts) + "\n";
  out += "record: " + history_->actionRecorder + "\n";
  const Player* h = hero();
  // Without a hero the report still has all its lines, with the Empty equipment's name here and
  // "-" for what is held.
  out += "equip: " + std::string(EquipTypeName(h ? h->currentEquip : EquipType::Empty)) + "\n";
  std::string has;
  if (h) {
    const std::pair<bool, const char*> kinds[] = {
        {h->hasSword, "sword"}, {h->hasBow, "bow"}, {h->hasArrow, "arrow"}, {h->hasShield, "shield"}, {h->hasGlove, "glove"}};
    for (const auto& [held, name] : kinds) {
      if (!held) continue;
      if (!has.empty()) has += ' ';
      has += name;
    }
  }
  out += "has: " + (has.empty() ? std::string("-") : has) + "\n";
  out += "grid:\n";
  for (const std::string& row : DrawGrid()) out += row + "\n";
  return out;
}

std::vector<const HistoryParticipant*> HeadlessSession::Participants() const {
  std::vector<const HistoryParticipant*> out;
  for (const auto& obj : engine_->scene().objects()) {
    for (const auto& c : obj->components()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* p = dynamic_cast<const HistoryParticipant*>(c.get())) out.push_back(p);
    }
  }
  return out;
}
