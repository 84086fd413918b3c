/*
 * Checks the text that LocalizationManager writes into the localization service's tokens, and
 * which language it starts in and saves. The manager is called through static functions, so it
 * works on whichever service was last handed to Use until Detach is called. Most tests therefore
 * choose a language, call an update function, then read the token back from a headless service.
 * The start language tests also go through SaveDataManager, which is attached to a store in
 * memory, so a saved choice can be planted before the call and inspected after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "localization/LocalizationManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Localization.h"
#include "platform/engine/SaveStore.h"

using LM = LocalizationManager;

namespace {

// English and French with the two phrases the manager translates itself; French is current.
class LocalizationManagerTest : public ::testing::Test {
 protected:
  // Both fakes take a callback for text; these drop whatever they are given.
  LocalizationManagerTest() : service([](std::string_view) {}), store([](std::string_view) {}) {}
  // Sets only the default language. A test picks the current one itself, through StartIn or
  // LM::StartLanguage. Portuguese is listed without phrases on purpose, for the test of missing
  // translations.
  void SetUp() override {
    service.AddLanguage({"English", {"en"}});
    service.AddLanguage({"French", {"fr"}});
    service.AddLanguage({"Portuguese", {"pt"}});
    service.SetPhrase("English", "Achieved", "Achieved");
    service.SetPhrase("English", "AllCleared", "All cleared");
    service.SetPhrase("French", "Achieved", "Accompli");
    service.SetPhrase("French", "AllCleared", "Tout est fini");
    // The names inside the tags must match the manager's token names letter for letter, CONUTS
    // included, or the numbers would not be filled in.
    service.SetPhrase("French", "Moves", "Coups : {[THIS_ACTION_CONUTS]} / {[STANDARD_ACTION_COUNTS]}");
    service.SetDefaultLanguage("English");
    SaveDataManager::Use(store, [](std::string_view) {});
    LM::Use(service);
  }
  // Both managers are detached while service and store still exist, since the fixture's members
  // are destroyed only after TearDown.
  void TearDown() override {
    LM::Detach();
    SaveDataManager::Detach();
  }
  // A failed ASSERT in a helper returns from the helper alone, so the calling test would carry on
  // in the wrong language, though marked as failed.
  void StartIn(const char* language) { ASSERT_TRUE(service.SetCurrentLanguage(language)); }

  engine::HeadlessLocalizationService service;
  engine::MemorySaveStore store;
};

// One row of a table: run update, then compare the named token with expected. Rows share one
// service, so where a token comes up in consecutive rows their expected texts differ, and a value
// left from the row before cannot pass.
struct TokenCase {
  const char* token;
  std::function<void()> update;
  const char* expected;
};

}  // namespace

// Zero is where the formats part: a best count of 0 shows "-", a current count of 0 shows "0", and
// a total level with the standard shows "+0", with the sign.
TEST_F(LocalizationManagerTest, EachTokenInItsFormat) {
  StartIn("French");
  const TokenCase cases[] = {
      {"THIS_LEVEL_INDEX", [] { LM::UpdateThisLevelNameToken("12"); }, "12"},
      {"STANDARD_ACTION_COUNTS", [] { LM::UpdateStandardActionCountsToken(17); }, "17"},
      {"BEST_ACTION_COUNTS", [] { LM::UpdatePlayerBestActionCountsToken(0); }, "-"},
      {"BEST_ACTION_COUNTS", [] { LM::UpdatePlayerBestActionCountsToken(7); }, "7"},
      {"BEST_ACTIONS_DETAIL", [] { LM::UpdatePlayerBestActionsDetailToken("1R,2U,5L"); }, "1R,2U,5L"},
      {"THIS_ACTION_CONUTS", [] { LM::UpdateActionCountsToken(0); }, "0"},
      {"THIS_ACTION_CONUTS", [] { LM::UpdateActionCountsToken(103); }, "103"},
      {"CROWN_SPRITE", [] { LM::UpdateCrownSpriteToken(true); }, "<sprite=4>"},
      {"CROWN_SPRITE", [] { LM::UpdateCrownSpriteToken(false); }, "<sprite=16>"},
      {"CLEAR_FLAG_COUNTS", [] { LM::UpdateClearFlagCountsToken(42); }, "42"},
      {"CROWN_FLAG_COUNTS", [] { LM::UpdateCrownFlagCountsToken(0); }, "0"},
      {"UNLOCKED_SECRET_LEVEL_NAME", [] { LM::UpdateUnlockedSecretLevelNameToken("S3"); }, "S3"},
      {"ClearedLastLevelCheck", [] { LM::UpdateClearedLastLevelCheckToken(true); }, "Accompli"},
      {"ClearedLastLevelCheck", [] { LM::UpdateClearedLastLevelCheckToken(false); }, "-"},
      {"MoreThanStandardCheck", [] { LM::UpdateMoreThanStandardCheckToken(3); }, "3"},
      {"EqualToStandardCheck", [] { LM::UpdateEqualToStandardCheckToken(0); }, "0"},
      {"LessThanStandardCheck", [] { LM::UpdateLessThanStandardCheckToken(12); }, "12"},
      {"TotalScoreRelativeToStandardCheck", [] { LM::UpdateTotalScoreRelativeToStandardCheckToken(0); }, "+0"},
      {"TotalScoreRelativeToStandardCheck", [] { LM::UpdateTotalScoreRelativeToStandardCheckToken(5); }, "+5"},
      {"TotalScoreRelativeToStandardCheck", [] { LM::UpdateTotalScoreRelativeToStandardCheckToken(-3); }, "-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.token) + " = " + c.expected);
    c.update();
    EXPECT_EQ(service.GetToken(c.token), c.expected);
  }
}

// Shares are rounded to the nearest whole percent; a complete share of a group shows "AllCleared".
TEST_F(LocalizationManagerTest, SharesRoundToTheNearestPercent) {
  // The expected values follow from totals of 135 general levels, 15 secret ones and 150 together:
  // 50 of 135 is 37.04, so "37%", and 67 of 150 is 44.67, so "45% (67)". The two checks over all
  // 150 keep their number when complete, "100% (150)", where the group checks change to the
  // phrase.
  StartIn("French");
  const TokenCase cases[] = {
      {"ClearedAllGeneralLevelsCheck", [] { LM::UpdateClearedAllGeneralLevelsCheckToken(135); }, "Tout est fini"},
      {"ClearedAllGeneralLevelsCheck", [] { LM::UpdateClearedAllGeneralLevelsCheckToken(134); }, "99%"},
      {"ClearedAllGeneralLevelsCheck", [] { LM::UpdateClearedAllGeneralLevelsCheckToken(67); }, "50%"},
      {"ClearedAllGeneralLevelsCheck", [] { LM::UpdateClearedAllGeneralLevelsCheckToken(50); }, "37%"},
      {"ClearedAllGeneralLevelsCheck", [] { LM::UpdateClearedAllGeneralLevelsCheckToken(1); }, "1%"},
      {"ClearedAllGeneralLevelsCheck", [] { LM::UpdateClearedAllGeneralLevelsCheckToken(0); }, "0%"},
      {"ClearedAllSecretLevelsCheck", [] { LM::UpdateClearedAllSecretLevelsCheckToken(15); }, "Tout est fini"},
      {"ClearedAllSecretLevelsCheck", [] { LM::UpdateClearedAllSecretLevelsCheckToken(14); }, "93%"},
      {"ClearedAllSecretLevelsCheck", [] { LM::UpdateClearedAllSecretLevelsCheckToken(7); }, "47%"},
      {"ClearedAllSecretLevelsCheck", [] { LM::UpdateClearedAllSecretLevelsCheckToken(1); }, "7%"},
      {"DungeonCompletionCheck", [] { LM::UpdateDungeonCompletionCheckToken(75); }, "50% (75)"},
      {"DungeonCompletionCheck", [] { LM::UpdateDungeonCompletionCheckToken(1); }, "1% (1)"},
      {"DungeonCompletionCheck", [] { LM::UpdateDungeonCompletionCheckToken(149); }, "99% (149)"},
      {"DungeonCompletionCheck", [] { LM::UpdateDungeonCompletionCheckToken(150); }, "100% (150)"},
      {"CrownCollectionCheck", [] { LM::UpdateCrownCollectionCheckToken(0); }, "0% (0)"},
      {"CrownCollectionCheck", [] { LM::UpdateCrownCollectionCheckToken(67); }, "45% (67)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.token) + " = " + c.expected);
    c.update();
    EXPECT_EQ(service.GetToken(c.token), c.expected);
  }
}

TEST_F(LocalizationManagerTest, TranslationsFollowTheCurrentLanguage) {
  StartIn("English");
  // The token is updated under each language in turn, as the phrase is looked up for the language
  // current at the update.
  LM::UpdateClearedAllSecretLevelsCheckToken(15);
  EXPECT_EQ(service.GetToken("ClearedAllSecretLevelsCheck"), "All cleared");
  // Portuguese has neither phrase: the key shows rather than an empty cell.
  StartIn("Portuguese");
  LM::UpdateClearedLastLevelCheckToken(true);
  LM::UpdateClearedAllSecretLevelsCheckToken(15);
  EXPECT_EQ(service.GetToken("ClearedLastLevelCheck"), "Achieved");
  // This is the line that tells the key from the default language's phrase: English has "All
  // cleared" with a space, while its "Achieved" reads the same as the key.
  EXPECT_EQ(service.GetToken("ClearedAllSecretLevelsCheck"), "AllCleared");
}

TEST_F(LocalizationManagerTest, TokensReachTheTranslatedTexts) {
  StartIn("French");
  LM::UpdateActionCountsToken(4);
  LM::UpdateStandardActionCountsToken(9);
  EXPECT_EQ(service.GetTranslation("Moves"), "Coups : 4 / 9");
}

// Uses no fixture, so the service's call log holds just what this test causes. Attaching first
// makes sure that Detach really lets go of a service.
TEST(LocalizationManagerDetached, LeavesTheServiceAlone) {
  engine::HeadlessLocalizationService service([](std::string_view) {});
  service.AddLanguage({"English", {}});
  LM::Use(service);
  LM::Detach();
  LM::UpdateActionCountsToken(3);
  LM::UpdateClearedAllGeneralLevelsCheckToken(135);
  LM::UpdateClearedLastLevelCheckToken(true);
  LM::StartLanguage();
  // Counting calls catches a write of any value, even one that would leave a token looking
  // unchanged.
  EXPECT_EQ(service.Calls().Count("SetToken"), 0u);
  EXPECT_EQ(service.CurrentLanguage(), "");
}

// The result is not clamped: 300 of 150 gives 200 and -3 of 150 gives -2. A total of 0 gives 0
// instead of dividing by it.
TEST(RoundedPercent, SinglePrecisionShares) {
  struct Case {
    int count, total;
    long long expected;
  } cases[] = {{67, 135, 50}, {1, 150, 1}, {149, 150, 99}, {134, 135, 99}, {2, 15, 13}, {0, 15, 0},
               {300, 150, 200}, {-3, 150, -2}, {5, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundedPercent(c.count, c.total), c.expected) << c.count << " of " << c.total;
  }
}

// The language at start and every later change are kept under "CurrentLanguage" in the save cache.
TEST_F(LocalizationManagerTest, StartLanguageRestoresTheSavedChoice) {
  SaveDataManager::SaveCurrentLanguageData("French");
  LM::StartLanguage();
  EXPECT_EQ(service.CurrentLanguage(), "French");

  // Steps from French to the next language in the order SetUp added them, Portuguese. The manager
  // has to notice the change by itself, as nothing here calls it.
  service.SwitchLanguage(true);
  EXPECT_EQ(SaveDataManager::LoadCurrentLanguageData(), "Portuguese");
  EXPECT_EQ(store.WriteCount(), 0) << "the choice reaches the file with the next write";

  LM::Detach();
  service.SwitchLanguage(true);
  EXPECT_EQ(SaveDataManager::LoadCurrentLanguageData(), "Portuguese") << "no saving once detached";
}

// Tries the ways to a start language when the saved name does not settle it. "Klingon" is not in
// the list, so the culture "fr-FR" decides and French replaces the bad name in the cache. With
// isSaveLanguage false, the saved French is neither used nor overwritten: the game starts in
// English and French stays saved.
TEST_F(LocalizationManagerTest, StartLanguageWithoutASavedChoice) {
  struct Case {
    const char* name;
    const char* saved;
    const char* culture;
    bool isSaveLanguage;
    const char* expected;
    const char* savedAfter;
  } cases[] = {
      {"detected", "", "pt-BR", true, "Portuguese", "Portuguese"},
      {"default", "", "", true, "English", "English"},
      {"unlisted saved name", "Klingon", "fr-FR", true, "French", "French"},
      {"saving off", "French", "", false, "English", "French"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a service with no language chosen yet, because StartLanguage keeps one that
    // is already current.
    engine::HeadlessLocalizationService fresh([](std::string_view) {});
    for (const auto& language : service.Languages()) fresh.AddLanguage(language);
    fresh.SetDefaultLanguage("English");
    fresh.SetDetection(engine::LanguageDetection::CurrentCulture);
    fresh.SetPlatformLocale({"", c.culture, ""});
    SaveDataManager::SaveCurrentLanguageData(c.saved);
    LM::Use(fresh);
    LM::StartLanguage(c.isSaveLanguage);
    EXPECT_EQ(fresh.CurrentLanguage(), c.expected);
    EXPECT_EQ(SaveDataManager::LoadCurrentLanguageData(), c.savedAfter);
    // Detached before fresh goes out of scope at the end of the row. TearDown detaches once more,
    // so Detach has to accept being called when nothing is attached.
    LM::Detach();
  }
}

TEST_F(LocalizationManagerTest, StartLanguageKeepsALanguageAlreadyChosen) {
  StartIn("Portuguese");
  // Saved after StartIn, so that French is what the cache holds when StartLanguage runs. The
  // Portuguese read back at the end must then have been written by StartLanguage.
  SaveDataManager::SaveCurrentLanguageData("French");
  LM::StartLanguage();
  EXPECT_EQ(service.CurrentLanguage(), "Portuguese");
  EXPECT_EQ(SaveDataManager::LoadCurrentLanguageData(), "Portuguese");
}
