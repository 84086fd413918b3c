#pragma once
// Phone services: local notifications, the store's rating prompt and achievements.
// Platforms without one of them report it in Capabilities and ignore its calls.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ServiceCall.h"

namespace engine {

using WallClock = std::chrono::system_clock;
using WallTime = WallClock::time_point;

struct MobileCapabilities {
  bool notifications = false;
  bool storeReview = false;
  bool achievements = false;
};

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string message;
  WallTime fireAt;
};

class MobileServices {
 public:
  virtual ~MobileServices() = default;

  virtual MobileCapabilities Capabilities() const = 0;

  // Notifications need the runtime started first; Initialize may be called again harmlessly.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual WallTime Now() const = 0;
  // Returns the notification's id, or 0 when nothing was scheduled (no notifications here, or not
  // initialised). A time already past fires at once.
  virtual int ScheduleNotification(std::string_view title, std::string_view message, WallTime fireAt) = 0;
  // Negative or NaN delays fire at once; delays are capped at ten years.
  int ScheduleNotificationIn(std::string_view title, std::string_view message, double secondsFromNow);
  // Does nothing unless initialised.
  virtual void CancelAllNotifications() = 0;
  virtual std::vector<LocalNotification> PendingNotifications() const = 0;

  // Asks the store to show its rating prompt; whether it appears is the platform's decision.
  virtual void RequestReview() = 0;

  // Repeated reports of an unlocked achievement are no-ops.
  virtual void ReportAchievement(std::string_view id) = 0;
  virtual void ClearAllAchievements() = 0;
};

// A phone without a phone: keeps its own wall clock, moved by AdvanceTime, delivers due
// notifications into Delivered(), and records calls.
// Recorded: "Initialize"; "ScheduleNotification" (name = title, text = message, value = seconds
// from now, value2 = the id or 0); "CancelAllNotifications"; "RequestReview";
// "ReportAchievement" (name = id); "ClearAllAchievements".
class HeadlessMobileServices : public MobileServices {
 public:
  static WallTime DefaultStart();  // 2024-01-01 00:00 UTC: tests need a fixed date

  explicit HeadlessMobileServices(MobileCapabilities capabilities = {true, true, true}, WallTime start = DefaultStart())
      : capabilities_(capabilities), now_(start) {}

  MobileCapabilities Capabilities() const override { return capabilities_; }
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  WallTime Now() const override { return now_; }
  int ScheduleNotification(std::string_view title, std::string_view message, WallTime fireAt) override;
  void CancelAllNotifications() override;
  std::vector<LocalNotification> PendingNotifications() const override { return pending_; }
  void RequestReview() override;
  void ReportAchievement(std::string_view id) override;
  void ClearAllAchievements() override;

  // Moves the clock on and delivers what has come due, in firing order.
  void AdvanceTime(double seconds);
  // The latest kKeptDelivered delivered notifications, in firing order.
  static constexpr std::size_t kKeptDelivered = 256;
  const std::vector<LocalNotification>& Delivered() const { return delivered_; }
  int ReviewRequests() const { return reviewRequests_; }
  bool IsAchievementUnlocked(std::string_view id) const;
  // In the order first reported.
  const std::vector<std::string>& UnlockedAchievements() const { return unlocked_; }
  const CallLog& Calls() const { return calls_; }
  CallLog& Calls() { return calls_; }

 private:
  void DeliverDue();

  MobileCapabilities capabilities_;
  WallTime now_;
  bool initialized_ = false;
  int nextId_ = 1;
  std::vector<LocalNotification> pending_;
  std::vector<LocalNotification> delivered_;
  int reviewRequests_ = 0;
  std::vector<std::string> unlocked_;
  CallLog calls_;
};

}  // namespace engine
