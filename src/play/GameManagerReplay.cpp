// Replay of the stored best solution, one step per pass of the turn loop. The history's action count
// picks the step, so the replay always follows what has really been counted.
#include "platform/engine/Engine.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"

namespace {

// "<digit 1-5><U|D|L|R>"; false for anything else.
bool ParseStep(const std::string& entry, EquipType& equip, Direction& direction) {
  if (entry.size() != 2 || entry[0] < '1' || entry[0] > '5') return false;
  switch (entry[1]) {
    case 'U': direction = Direction::Up; break;
    case 'D': direction = Direction::Down; break;
    case 'L': direction = Direction::Left; break;
    case 'R': direction = Direction::Right; break;
    default: return false;
  }
  equip = static_cast<EquipType>(entry[0] - '1');
  return true;
}

}  // namespace

void GameManager::SetIsOnReplay(bool value) {
  const bool changed = value != isOnReplay;
  isOnReplay = value;
  if (value) lastAutoRunStep_ = -1;
  if (changed) OnReplayChanged.Invoke(value);
}

void GameManager::ExecuteAutoRun() {
  if (autoRunStep) {
    autoRunStep();
    return;
  }
  StartCoroutine(ExecuteAutoRunCoroutine());
}

void GameManager::StopReplayAtThisStep() {
  SetIsOnReplay(false);
  SendEventToSelfFSM(kGoInGame);
}

engine::Routine GameManager::ExecuteAutoRunCoroutine() {
  const int k = HistoryManager::GetActionCounts();
  if (k == 0) {
    actionDetailSeparateList.clear();
    std::size_t start = 0;
    const std::string& detail = currentPlayerBestActionsDetail;
    while (!detail.empty() && start <= detail.size()) {
      std::size_t end = detail.find(',', start);
      if (end == std::string::npos) end = detail.size();
      actionDetailSeparateList.push_back(detail.substr(start, end - start));
      start = end + 1;
    }
  }
  EquipType equip = EquipType::Empty;
  Direction direction = Direction::Up;
  // A step whose action was not counted would come round for ever: the solution does not fit.
  const bool stuck = k == lastAutoRunStep_;
  if (stuck || k < 0 || static_cast<std::size_t>(k) >= actionDetailSeparateList.size() ||
      !ParseStep(actionDetailSeparateList[k], equip, direction)) {
    StopReplayAtThisStep();
    co_return;
  }
  lastAutoRunStep_ = k;
  ExecuteSwitchEquip(equip);
  co_await engine::WaitForSeconds(0.1);
  ExecuteDirectionInput(direction);
}
