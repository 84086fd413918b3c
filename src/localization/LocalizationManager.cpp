/*
 * Turns game values into text for the localization service: each Update method formats its value
 * and hands it through Set to the service as a named token. Tokens that show a whole phrase look
 * it up first through Translation. The service pointer and the subscription that saves language
 * changes live in one per-thread State. Use has to come before StartLanguage and the updates, and
 * Detach ends both the pointer and the subscription.
 */
#include "localization/LocalizationManager.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "persistence/SaveDataManager.h"
#include "platform/engine/Localization.h"

namespace {

// The token holds a value only while a subscription on this same service is active, so the two
// fields have to change together.
struct State {
  engine::LocalizationService* service = nullptr;
  std::optional<engine::EventToken> languageSaving;  // listening to the service's language changes
};

// One state per thread: a service set by Use on one thread is not seen by calls from another.
State& S() {
  static thread_local State state;
  return state;
}

// Has to run while the pointer still names the service that issued the token, so Use and Detach
// call it before they change the pointer.
void StopLanguageSaving() {
  State& s = S();
  if (s.service && s.languageSaving) s.service->OnLanguageChanged().Unsubscribe(*s.languageSaving);
  s.languageSaving.reset();
}

void Set(std::string_view token, const std::string& value) {
  if (S().service) S().service->SetToken(token, value);
}

// A phrase missing from the current language shows its key rather than nothing.
std::string Translation(std::string_view key) {
  // Dereferences the service without a check, so callers return early when there is none.
  const engine::LocalizationService& service = *S().service;
  return service.HasTranslation(key) ? service.GetTranslation(key) : std::string(key);
}

// The share of a group of levels, or the translation of "AllCleared" when it is complete.
void SetShareOrAllCleared(std::string_view token, int value, int total) {
  // Set has its own check, but its argument is built first and may call Translation, which needs
  // the service.
  if (!S().service) return;
  // Rounding cannot reach 100 early with the totals used here: 134 of 135 is 99.26 and shows
  // "99%".
  const long long p = RoundedPercent(value, total);
  Set(token, p == 100 ? Translation("AllCleared") : std::to_string(p) + "%");
}

// "{0}% ({1})": the rounded share of all levels and the raw count.
void SetShareOfAll(std::string_view token, int value) {
  // For example, 75 of 150 levels gives "50% (75)".
  Set(token, std::to_string(RoundedPercent(value, LocalizationManager::kAllLevelCount)) + "% (" +
                 std::to_string(value) + ")");
}

}  // namespace

// A total of zero or less gives 0 instead of a division by zero. Ties go to the even number: 1 of
// 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38. The result is not capped, so a count above
// the total gives more than 100.
long long RoundedPercent(int count, int total) {
  if (total <= 0) return 0;
  const float share = static_cast<float>(count) / static_cast<float>(total) * 100.0f;
  return std::llrint(share);
}

void LocalizationManager::Use(engine::LocalizationService& service) {
  StopLanguageSaving();
  S().service = &service;
}

void LocalizationManager::Detach() {
  StopLanguageSaving();
  S().service = nullptr;
}

// Drops the earlier subscription first, so a repeated call does not save each change twice, and a
// call with isSaveLanguage false also ends the saving. SaveDataManager needs its store by now, or
// nothing is loaded or saved.
void LocalizationManager::StartLanguage(bool isSaveLanguage) {
  State& s = S();
  if (!s.service) return;
  StopLanguageSaving();
  if (s.service->CurrentLanguage().empty()) {
    s.service->StartLanguage(isSaveLanguage ? SaveDataManager::LoadCurrentLanguageData() : std::string());
  }
  if (!isSaveLanguage) return;
  // The subscription starts only below, so the language chosen at start is saved here explicitly.
  SaveDataManager::SaveCurrentLanguageData(s.service->CurrentLanguage());
  s.languageSaving = s.service->OnLanguageChanged().Subscribe(
      [](const std::string& name) { SaveDataManager::SaveCurrentLanguageData(name); });
}

void LocalizationManager::UpdateThisLevelNameToken(const std::string& levelName) { Set("THIS_LEVEL_INDEX", levelName); }

void LocalizationManager::UpdateStandardActionCountsToken(int counts) {
  Set("STANDARD_ACTION_COUNTS", std::to_string(counts));
}

void LocalizationManager::UpdatePlayerBestActionCountsToken(int counts) {
  Set("BEST_ACTION_COUNTS", counts == 0 ? std::string("-") : std::to_string(counts));
}

void LocalizationManager::UpdatePlayerBestActionsDetailToken(const std::string& detail) {
  Set("BEST_ACTIONS_DETAIL", detail);
}

void LocalizationManager::UpdateActionCountsToken(int counts) { Set("THIS_ACTION_CONUTS", std::to_string(counts)); }

void LocalizationManager::UpdateCrownSpriteToken(bool hasCrown) {
  Set("CROWN_SPRITE", hasCrown ? "<sprite=4>" : "<sprite=16>");
}

void LocalizationManager::UpdateClearFlagCountsToken(int counts) { Set("CLEAR_FLAG_COUNTS", std::to_string(counts)); }

void LocalizationManager::UpdateCrownFlagCountsToken(int counts) { Set("CROWN_FLAG_COUNTS", std::to_string(counts)); }

void LocalizationManager::UpdateUnlockedSecretLevelNameToken(const std::string& levelName) {
  Set("UNLOCKED_SECRET_LEVEL_NAME", levelName);
}

void LocalizationManager::UpdateClearedLastLevelCheckToken(bool isCleared) {
  // Translation needs a service, and it runs before the check inside Set.
  if (!S().service) return;
  Set("ClearedLastLevelCheck", isCleared ? Translation("Achieved") : std::string("-"));
}

void LocalizationManager::UpdateClearedAllGeneralLevelsCheckToken(int value) {
  SetShareOrAllCleared("ClearedAllGeneralLevelsCheck", value, kGeneralLevelCount);
}

void LocalizationManager::UpdateClearedAllSecretLevelsCheckToken(int value) {
  SetShareOrAllCleared("ClearedAllSecretLevelsCheck", value, kSecretLevelCount);
}

void LocalizationManager::UpdateDungeonCompletionCheckToken(int value) { SetShareOfAll("DungeonCompletionCheck", value); }

void LocalizationManager::UpdateCrownCollectionCheckToken(int value) { SetShareOfAll("CrownCollectionCheck", value); }

void LocalizationManager::UpdateMoreThanStandardCheckToken(int value) {
  Set("MoreThanStandardCheck", std::to_string(value));
}

void LocalizationManager::UpdateEqualToStandardCheckToken(int value) {
  Set("EqualToStandardCheck", std::to_string(value));
}

void LocalizationManager::UpdateLessThanStandardCheckToken(int value) {
  Set("LessThanStandardCheck", std::to_string(value));
}

void LocalizationManager::UpdateTotalScoreRelativeToStandardCheckToken(int value) {
  // Negative numbers bring their own sign; the others get a plus, so 3 shows "+3" and 0 shows
  // "+0".
  Set("TotalScoreRelativeToStandardCheck", value < 0 ? std::to_string(value) : "+" + std::to_string(value));
}
