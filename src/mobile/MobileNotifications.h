#pragma once
// The reminder a phone leaves when the player leaves the game: cancelled whenever the game is paused,
// resumed or quit, and scheduled anew on pause and quit, sooner for players who have won few levels
// and not at all near the end. Desktops and consoles schedule nothing.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class MobileNotifications : public engine::Component {
 public:
  static constexpr const char* kFallbackTitle = "Let's solve some puzzles!";
  static constexpr const char* kFallbackMessage = "Press to play.";
  // Above this many levels won no reminder is left.
  static constexpr int kLastRemindedCount = 120;

  // The levels won, kept from the game manager as it goes, for a quit after it is gone.
  static inline thread_local int CacheCounts = 0;

  // Hours until the reminder for that many levels won; none past kLastRemindedCount.
  static std::optional<int> ReminderDelayHours(int clearCounts);

  // The phone's notification service is there and started.
  bool InitCheck() const;
  void CancelAllPendingLocalNotifications();
  void ScheduleLocalNotification();

  // From the front end: the application went to the background (true) or came back (false); it quits.
  void OnApplicationPause(bool isPaused);
  void OnApplicationQuit();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string Phrase(const char* key, const char* fallback) const;

  engine::EventToken cacheToken_ = 0;
  bool subscribed_ = false;
};
