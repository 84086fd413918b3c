/*
 * Turns relative delays into absolute fire times and runs an in-memory phone on a clock that moves
 * only through AdvanceTime. Accepted notifications wait in pending_ until DeliverDue, which runs
 * after each successful schedule and each clock advance, moves the due ones to delivered_. Refused
 * calls are still logged. Scheduling and cancelling need Initialize first; achievements and review
 * requests depend on capabilities alone.
 */
#include "platform/engine/MobileServices.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// About 3.15e8 seconds, or 3.15e17 nanoseconds, so the cast to clock ticks fits 64 bits.
constexpr double kMaxDelaySeconds = 10.0 * 365 * 24 * 3600;

WallClock::duration Seconds(double s) {
  if (!(s > 0)) s = 0;  // NaN too
  if (s > kMaxDelaySeconds) s = kMaxDelaySeconds;
  return std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

int MobileServices::ScheduleNotificationIn(std::string_view title, std::string_view message, double secondsFromNow) {
  return ScheduleNotification(title, message, Now() + Seconds(secondsFromNow));
}

WallTime HeadlessMobileServices::DefaultStart() {
  return std::chrono::sys_days{std::chrono::year{2024} / std::chrono::January / 1};
}

void HeadlessMobileServices::Initialize() {
  calls_.Add("Initialize");
  initialized_ = true;
}

int HeadlessMobileServices::ScheduleNotification(std::string_view title, std::string_view message, WallTime fireAt) {
  const double inSeconds = std::chrono::duration<double>(fireAt - now_).count();
  // A refused request uses up no id, so accepted ones stay consecutive from 1.
  const int id = capabilities_.notifications && initialized_ ? nextId_++ : 0;
  calls_.Add("ScheduleNotification", title, message, inSeconds, id);
  if (id == 0) return 0;
  pending_.push_back({id, std::string(title), std::string(message), fireAt});
  DeliverDue();
  return id;
}

void HeadlessMobileServices::CancelAllNotifications() {
  calls_.Add("CancelAllNotifications");
  if (initialized_) pending_.clear();
}

void HeadlessMobileServices::RequestReview() {
  calls_.Add("RequestReview");
  if (capabilities_.storeReview) ++reviewRequests_;
}

void HeadlessMobileServices::ReportAchievement(std::string_view id) {
  calls_.Add("ReportAchievement", id);
  if (!capabilities_.achievements || id.empty() || IsAchievementUnlocked(id)) return;
  unlocked_.emplace_back(id);
}

void HeadlessMobileServices::ClearAllAchievements() {
  calls_.Add("ClearAllAchievements");
  unlocked_.clear();
}

bool HeadlessMobileServices::IsAchievementUnlocked(std::string_view id) const {
  return std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end();
}

void HeadlessMobileServices::AdvanceTime(double seconds) {
  // Seconds turns a negative or NaN step into 0, so the clock cannot run backwards.
  now_ += Seconds(seconds);
  DeliverDue();
}

void HeadlessMobileServices::DeliverDue() {
  // Waiting entries stay in front in scheduling order; one with fireAt equal to now_ is already
  // due.
  auto due = std::stable_partition(pending_.begin(), pending_.end(), [this](const LocalNotification& n) { return n.fireAt > now_; });
  std::vector<LocalNotification> fired(std::make_move_iterator(due), std::make_move_iterator(pending_.end()));
  pending_.erase(due, pending_.end());
  // Stable, so notifications with equal times are delivered in the order they were scheduled.
  std::stable_sort(fired.begin(), fired.end(), [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
  for (auto& n : fired) delivered_.push_back(std::move(n));
  // Only the latest are kept: a long headless run must not grow the record without end.
  if (delivered_.size() > kKeptDelivered) {
    // With 300 delivered, the oldest 44 go and 256 remain.
    delivered_.erase(delivered_.begin(), delivered_.end() - static_cast<std::ptrdiff_t>(kKeptDelivered));
  }
}

}  // namespace engine
