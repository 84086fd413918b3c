#pragma once
// Publishes every text token the screens show, each in its fixed format, and keeps the player's
// language choice in the save file.
//
// The localization service belongs to the engine: the game points the manager at it once at
// start-up (Use). Without a service every operation does nothing.
#include <string>

namespace engine {
class LocalizationService;
}

class LocalizationManager {
 public:
  // Levels behind the completion shares: general levels (the final level included), secret levels, all.
  static constexpr int kGeneralLevelCount = 135;
  static constexpr int kSecretLevelCount = 15;
  static constexpr int kAllLevelCount = 150;

  LocalizationManager() = delete;

  static void Use(engine::LocalizationService& service);
  // Forgets the service (and stops saving its language changes), e.g. before it is destroyed.
  static void Detach();

  // Chooses the language at start: the one already current, else (with isSaveLanguage) the one
  // saved under "CurrentLanguage", else the detected one, else the service's default. With
  // isSaveLanguage the choice and every later change are saved there (in the save cache).
  static void StartLanguage(bool isSaveLanguage = true);

  static void UpdateThisLevelNameToken(const std::string& levelName);
  static void UpdateStandardActionCountsToken(int counts);
  // "-" for 0, a level never won.
  static void UpdatePlayerBestActionCountsToken(int counts);
  static void UpdatePlayerBestActionsDetailToken(const std::string& detail);
  static void UpdateActionCountsToken(int counts);
  static void UpdateCrownSpriteToken(bool hasCrown);
  static void UpdateClearFlagCountsToken(int counts);
  static void UpdateCrownFlagCountsToken(int counts);
  static void UpdateUnlockedSecretLevelNameToken(const std::string& levelName);

  // The dungeon information values.
  static void UpdateClearedLastLevelCheckToken(bool isCleared);
  static void UpdateClearedAllGeneralLevelsCheckToken(int value);
  static void UpdateClearedAllSecretLevelsCheckToken(int value);
  static void UpdateDungeonCompletionCheckToken(int value);
  static void UpdateCrownCollectionCheckToken(int value);
  static void UpdateMoreThanStandardCheckToken(int value);
  static void UpdateEqualToStandardCheckToken(int value);
  static void UpdateLessThanStandardCheckToken(int value);
  static void UpdateTotalScoreRelativeToStandardCheckToken(int value);
};

// count / total × 100 rounded to the nearest integer, in single precision (ties to even).
long long RoundedPercent(int count, int total);
