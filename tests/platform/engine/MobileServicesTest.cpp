#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "platform/engine/MobileServices.h"

using engine::HeadlessMobileServices;
using namespace std::chrono_literals;

namespace {

// Delays are given in seconds, so 6 * kHour has to land on the same instant as adding 6h to the
// clock.
constexpr double kHour = 3600;

}  // namespace

TEST(MobileNotifications, NothingIsScheduledOrCancelledBeforeInitialize) {
  HeadlessMobileServices phone;
  // An id of 0 means that nothing was scheduled, which is why a real id must differ from it.
  EXPECT_EQ(phone.ScheduleNotificationIn("Title", "Body", 6 * kHour), 0);
  EXPECT_TRUE(phone.PendingNotifications().empty());

  phone.Initialize();
  const int id = phone.ScheduleNotificationIn("Title", "Body", 6 * kHour);
  EXPECT_NE(id, 0);
  ASSERT_EQ(phone.PendingNotifications().size(), 1u);
  const engine::LocalNotification n = phone.PendingNotifications()[0];
  EXPECT_EQ(n.id, id);
  EXPECT_EQ(n.title, "Title");
  EXPECT_EQ(n.message, "Body");
  EXPECT_EQ(n.fireAt, HeadlessMobileServices::DefaultStart() + 6h);
  // Index 2, because the refused call and Initialize are recorded before it. The last number is
  // the id that was returned.
  EXPECT_EQ(phone.Calls().Calls()[2], (engine::ServiceCall{"ScheduleNotification", "Title", "Body", 6 * kHour, double(id)}));
}

TEST(MobileNotifications, DeliveredWhenDueUnlessCancelledFirst) {
  HeadlessMobileServices phone;
  phone.Initialize();
  phone.ScheduleNotificationIn("Later", "", 12 * kHour);
  // Scheduled second but due first, and by absolute time where the other uses a delay, so the
  // delivery order cannot come from the order of the calls.
  phone.ScheduleNotification("Sooner", "", phone.Now() + 6h);
  // Stops one second short of the first due time. The next step brings the clock to 18 hours less
  // a second, past both.
  phone.AdvanceTime(6 * kHour - 1);
  EXPECT_TRUE(phone.Delivered().empty());
  phone.AdvanceTime(12 * kHour);
  ASSERT_EQ(phone.Delivered().size(), 2u);
  EXPECT_EQ(phone.Delivered()[0].title, "Sooner") << "delivered in firing order";
  EXPECT_TRUE(phone.PendingNotifications().empty());

  // Leaving and coming back within the delay: the reminder never shows.
  phone.ScheduleNotificationIn("Reminder", "", 6 * kHour);
  phone.AdvanceTime(kHour);
  phone.CancelAllNotifications();
  phone.AdvanceTime(24 * kHour);
  EXPECT_EQ(phone.Delivered().size(), 2u);
}

TEST(MobileNotifications, OddDelays) {
  HeadlessMobileServices phone;
  phone.Initialize();
  // A negative or NaN delay counts as no delay, and these are delivered without the clock being
  // moved.
  phone.ScheduleNotificationIn("negative", "", -5);
  phone.ScheduleNotificationIn("nan", "", std::numeric_limits<double>::quiet_NaN());
  phone.ScheduleNotification("past", "", phone.Now() - 1h);
  EXPECT_EQ(phone.Delivered().size(), 3u) << "a time already past fires at once";
  phone.ScheduleNotificationIn("forever", "", std::numeric_limits<double>::infinity());
  ASSERT_EQ(phone.PendingNotifications().size(), 1u);
  // The bound is ten years of 366 days. An endless delay is shortened to a date the clock can
  // represent and stays pending.
  EXPECT_LT(phone.PendingNotifications()[0].fireAt, phone.Now() + std::chrono::hours(24 * 366 * 10)) << "capped";
}

TEST(MobileServices, PlatformWithoutTheServicesIgnoresTheirCalls) {
  // Capabilities made with empty braces switch the services off. The calls below change no state
  // but still show up in the record.
  HeadlessMobileServices phone(engine::MobileCapabilities{});
  phone.Initialize();
  EXPECT_EQ(phone.ScheduleNotificationIn("T", "M", 60), 0);
  phone.RequestReview();
  phone.ReportAchievement("achievement_0");
  EXPECT_TRUE(phone.PendingNotifications().empty());
  EXPECT_EQ(phone.ReviewRequests(), 0);
  EXPECT_FALSE(phone.IsAchievementUnlocked("achievement_0"));
  EXPECT_EQ(phone.Calls().Ops(), (std::vector<std::string>{"Initialize", "ScheduleNotification", "RequestReview", "ReportAchievement"}));
}

TEST(MobileServices, AchievementsAndReviews) {
  HeadlessMobileServices phone;
  phone.ReportAchievement("achievement_1");
  phone.ReportAchievement("achievement_0");
  phone.ReportAchievement("achievement_1");
  phone.ReportAchievement("");
  EXPECT_EQ(phone.UnlockedAchievements(), (std::vector<std::string>{"achievement_1", "achievement_0"}))
      << "a repeated report is a no-op";
  // Four counts the repeated and the empty report as well, although two achievements were
  // unlocked. The list keeps the order of first report.
  EXPECT_EQ(phone.Calls().Count("ReportAchievement"), 4u);
  phone.ClearAllAchievements();
  EXPECT_TRUE(phone.UnlockedAchievements().empty());

  phone.RequestReview();
  phone.RequestReview();
  EXPECT_EQ(phone.ReviewRequests(), 2);
}
