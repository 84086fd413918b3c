// Reminders on phones: cancelled on every pause, resume and quit, scheduled on pause and quit with a
// delay by the levels won and the current language's words; nothing on a desktop or a console.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "flow/MainScene.h"
#include "mobile/MobileNotifications.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Localization.h"
#include "platform/engine/MobileServices.h"
#include "play/GameManager.h"

namespace {

// Runs a whole main scene on a chosen platform and reads the reminders from the headless phone
// service inside its engine, whose clock moves only when a test advances it.
class Reminders : public ::testing::Test {
 protected:
  void Launch(Platform platform) {
    // The process id keeps test processes running side by side out of each other's saves, and
    // clearing the folder first gives every launch a fresh start.
    folder = std::filesystem::temp_directory_path() / ("reminders_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    MainScene::Options o;
    o.cataloguePath = std::string(TEST_DATA_DIR) + "/flow/flow_catalogue.json";
    o.saveFolder = folder.string();
    o.platform = platform;
    o.logger = [](std::string_view) {};
    scene = std::make_unique<MainScene>(o);
  }
  void TearDown() override {
    // The scene goes first, so that its save folder is not removed under it.
    scene.reset();
    std::filesystem::remove_all(folder);
  }
  // Looks the service up in the engine on each call, so it follows a replacement made with
  // SetMobile. The cast throws if the engine holds another kind of service.
  engine::HeadlessMobileServices& Phone() { return dynamic_cast<engine::HeadlessMobileServices&>(scene->engine().mobile()); }
  int CallsOf(const std::string& op) {
    int n = 0;
    for (const auto& c : Phone().Calls().Calls()) n += c.op == op;
    return n;
  }

  std::filesystem::path folder;
  std::unique_ptr<MainScene> scene;
};

// Takes both sides of each step: 20 and 21, 50 and 51, 80 and 81, 120 and 121. No value means no
// reminder at all.
TEST(ReminderDelay, ByLevelsWon) {
  const std::pair<int, std::optional<int>> cases[] = {{0, 6},   {20, 6},  {21, 12},          {50, 12},         {51, 24},
                                                      {80, 24}, {81, 48}, {120, 48},         {121, std::nullopt},
                                                      {150, std::nullopt}};
  for (const auto& [won, hours] : cases) EXPECT_EQ(MobileNotifications::ReminderDelayHours(won), hours) << won;
}

TEST_F(Reminders, APauseLeavesOneReminderInTheCurrentLanguageAndComingBackRemovesIt) {
  Launch(Platform::ANDROID);
  ASSERT_TRUE(Phone().IsInitialized());
  // 21 is the lowest count that gives 12 hours, so the delay checked below cannot come from a
  // fresh save's count of 0, which gives 6.
  scene->gameManager().ProgressForSetUp().clearCounts = 21;
  scene->ApplicationPause(true);
  ASSERT_EQ(Phone().PendingNotifications().size(), 1u);
  const engine::LocalNotification n = Phone().PendingNotifications().front();
  EXPECT_EQ(n.fireAt - Phone().Now(), std::chrono::hours(12));
  EXPECT_EQ(n.title, scene->engine().localization().GetTranslation("NotificationTitle"));
  EXPECT_EQ(n.message, scene->engine().localization().GetTranslation("NotificationMessage"));

  // Back within the delay: nothing is ever shown.
  Phone().AdvanceTime(3600);
  scene->ApplicationPause(false);
  EXPECT_TRUE(Phone().PendingNotifications().empty());
  // Well past the 12 hours, so a reminder that survived the resume would have been delivered by
  // now.
  Phone().AdvanceTime(24 * 3600);
  EXPECT_TRUE(Phone().Delivered().empty());

  // In another language, the reminder speaks it; a pause twice leaves one.
  scene->engine().localization().SetCurrentLanguage("Japanese");
  scene->ApplicationPause(true);
  // No resume comes between the two pauses, so the second must cancel the first one's reminder
  // before it schedules its own.
  scene->ApplicationPause(true);
  ASSERT_EQ(Phone().PendingNotifications().size(), 1u);
  EXPECT_EQ(Phone().PendingNotifications().front().title, scene->engine().localization().GetTranslation("NotificationTitle"));
  // Without this, a missing Japanese phrase could go unnoticed.
  EXPECT_NE(Phone().PendingNotifications().front().title, MobileNotifications::kFallbackTitle);
}

TEST_F(Reminders, QuitSchedulesFromTheCachedCountAndNearTheEndNothing) {
  Launch(Platform::IOS);
  scene->gameManager().ProgressForSetUp().clearCounts = 121;
  scene->ApplicationQuit();
  // The old reminder is cancelled even when, as with 121 levels won, no new one follows.
  EXPECT_EQ(CallsOf("CancelAllNotifications"), 1);
  EXPECT_TRUE(Phone().PendingNotifications().empty());
  scene->gameManager().ProgressForSetUp().clearCounts = 0;
  scene->ApplicationQuit();
  ASSERT_EQ(Phone().PendingNotifications().size(), 1u);
  EXPECT_EQ(Phone().PendingNotifications().front().fireAt - Phone().Now(), std::chrono::hours(6));
}

TEST_F(Reminders, PhrasesMissingFallBackToPlainEnglish) {
  Launch(Platform::ANDROID);
  scene->engine().localization().SetCurrentLanguage("Klingon");  // not listed: no phrases at all
  scene->ApplicationPause(true);
  ASSERT_EQ(Phone().PendingNotifications().size(), 1u);
  // Spelled out instead of using kFallbackTitle, so a change to the constant's wording shows up
  // here.
  EXPECT_EQ(Phone().PendingNotifications().front().title, "Let's solve some puzzles!");
  EXPECT_EQ(Phone().PendingNotifications().front().message, "Press to play.");
}

TEST_F(Reminders, DesktopsAndConsolesScheduleNothing) {
  for (Platform p : {Platform::STANDALONE, Platform::SWITCH}) {
    Launch(p);
    scene->ApplicationPause(true);
    scene->ApplicationQuit();
    EXPECT_EQ(CallsOf("ScheduleNotification"), 0);
    EXPECT_EQ(CallsOf("CancelAllNotifications"), 0);
    // The service is not even started on these platforms.
    EXPECT_EQ(CallsOf("Initialize"), 0);
  }
}

TEST_F(Reminders, WithoutAStartedServiceNothingIsAsked) {
  Launch(Platform::ANDROID);
  // Swapped in after Launch, so the scene's start-up ran on the earlier service and not on this
  // one. CallsOf then reads the new service's log.
  scene->engine().SetMobile(std::make_unique<engine::HeadlessMobileServices>(engine::MobileCapabilities{false, true, true}));
  scene->ApplicationPause(true);
  EXPECT_EQ(CallsOf("ScheduleNotification"), 0);
  EXPECT_EQ(CallsOf("CancelAllNotifications"), 0);
}

}  // namespace
