// Milestones reported to the achievements hook, and the store's rating prompt after chosen first wins.
// Reports repeat on every start and win; the receiving service treats a repeat as a no-op.
#include "platform/engine/Engine.h"
#include "platform/engine/MobileServices.h"
#include "play/GameManager.h"

namespace {

// Turns progress totals into achievement reports and decides when the rating prompt appears. Both
// trigger methods test fields of progress_ and send each met condition through one helper to
// UnlockAchievementAction. The total counts are matched by equality, so progress_ must be up to
// date before either runs; the general and secret limits add up to the overall one, 135 + 15 =
// 150.
constexpr int kAllLevels = 150;
constexpr int kGeneralLevels = 135;
constexpr int kSecretLevels = 15;
constexpr int kRatingFromLevelIndex = 222;

void Report(bool condition, std::string_view id) {
  if (condition && GameManager::UnlockAchievementAction.HasListeners()) GameManager::UnlockAchievementAction.Invoke(id);
}

}  // namespace

void GameManager::TryToTriggerAchievementAtGameStart() {
  Report(progress_.clearCounts > 0, "achievement_0");
  Report(progress_.crownCounts > 0, "achievement_1");
  Report(progress_.hasDiscoverSecretLevel, "achievement_2");
  Report(progress_.wasClearedLastLevel, "achievement_3");
  Report(progress_.generalClearCounts == kGeneralLevels, "achievement_4");
  Report(progress_.secretClearCounts == kSecretLevels, "achievement_5");
  Report(progress_.clearCounts == kAllLevels, "achievement_6");
  Report(progress_.crownCounts == kAllLevels, "achievement_7");
  Report(progress_.actionsLessThanStandardCounts > 0, "achievement_8");
}

// achievement_8 is not tested here: the win path raises it in UpdateBestActionsRecord from the
// count just played.
void GameManager::TryToTriggerAchievement() {
  Report(progress_.clearCounts > 0, "achievement_0");
  Report(progress_.crownCounts > 0, "achievement_1");
  Report(progress_.wasClearedLastLevel, "achievement_3");
  Report(progress_.generalClearCounts == kGeneralLevels, "achievement_4");
  Report(progress_.secretClearCounts == kSecretLevels, "achievement_5");
  Report(progress_.clearCounts == kAllLevels, "achievement_6");
  Report(progress_.crownCounts == kAllLevels, "achievement_7");
}

engine::Routine GameManager::TryToAskRatingCoroutine() {
  // Names "20" and "55" qualify at any index, other levels only from 222 on: index 221 is passed
  // over, 222 is asked.
  const bool chosen = currentLevelName == "20" || currentLevelName == "55" || currentLevelIndex >= kRatingFromLevelIndex;
  if (!isFirstClear || !chosen) co_return;
  engine().mobile().RequestReview();
  co_await engine::WaitForSeconds(0.5);
}
