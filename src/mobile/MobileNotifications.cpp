/*
 * Keeps a phone reminder in step with pause, resume and quit. Awake starts the notification
 * service where needed and subscribes to the game manager's count, which is copied into
 * CacheCounts. Scheduling takes the live count or that copy, turns it into a delay and picks
 * translated or fallback text.
 */
#include "mobile/MobileNotifications.h"

#include "core/PlatformManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Localization.h"
#include "platform/engine/MobileServices.h"
#include "play/GameManager.h"

namespace {
bool OnPhone() {
  const Platform p = PlatformManager::GetPlatform();
  return HasFlag(p, Platform::IOS) || HasFlag(p, Platform::ANDROID);
}
}  // namespace

// Upper bounds are inclusive: 20 wins give 6 hours, 21 give 12, 81 to 120 give 48, and 121 gives
// none. The tests rely on their ascending order.
std::optional<int> MobileNotifications::ReminderDelayHours(int clearCounts) {
  if (clearCounts > kLastRemindedCount) return std::nullopt;
  if (clearCounts <= 20) return 6;
  if (clearCounts <= 50) return 12;
  if (clearCounts <= 80) return 24;
  return 48;
}

void MobileNotifications::Awake() {
  if (OnPhone() && !engine().mobile().IsInitialized()) engine().mobile().Initialize();
  cacheToken_ = GameManager::CacheCountsAction.Subscribe([](int counts) { CacheCounts = counts; });
  subscribed_ = true;
}

void MobileNotifications::OnDestroy() {
  // The flag tells whether the token came from a subscription, so a component that never woke
  // unsubscribes nothing.
  if (subscribed_) GameManager::CacheCountsAction.Unsubscribe(cacheToken_);
  subscribed_ = false;
}

bool MobileNotifications::InitCheck() const {
  const engine::MobileServices& m = engine().mobile();
  return OnPhone() && m.Capabilities().notifications && m.IsInitialized();
}

void MobileNotifications::CancelAllPendingLocalNotifications() {
  if (InitCheck()) engine().mobile().CancelAllNotifications();
}

std::string MobileNotifications::Phrase(const char* key, const char* fallback) const {
  const engine::LocalizationService& l = engine().localization();
  return l.HasTranslation(key) ? l.GetTranslation(key) : std::string(fallback);
}

void MobileNotifications::ScheduleLocalNotification() {
  if (!InitCheck()) return;
  const GameManager* gm = GameManager::Instance(&scene());
  // Without a game manager in the scene, the last count it published stands in.
  const int counts = gm ? gm->Progress().clearCounts : CacheCounts;
  const std::optional<int> hours = ReminderDelayHours(counts);
  if (!hours) return;
  // The delay is passed in seconds: 6 hours become 21600.
  engine().mobile().ScheduleNotificationIn(Phrase("NotificationTitle", kFallbackTitle),
                                           Phrase("NotificationMessage", kFallbackMessage), *hours * 3600.0);
}

void MobileNotifications::OnApplicationPause(bool isPaused) {
  CancelAllPendingLocalNotifications();
  if (isPaused) ScheduleLocalNotification();
}

void MobileNotifications::OnApplicationQuit() {
  // A pause may already have left a reminder, so it is cancelled before the new one is scheduled.
  CancelAllPendingLocalNotifications();
  ScheduleLocalNotification();
}
