#pragma once
// Holds the build's platform flags for the whole run; a second instance destroys its object at once.
#include <optional>

#include "core/Platform.h"
#include "platform/engine/Component.h"

class PlatformManager : public engine::Component {
 public:
  // The registered instance, or null.
  static PlatformManager* Instance();
  // The registered instance's platform; the run's default when there is none or none was set.
  static Platform GetPlatform();
  // The run's platform where no instance says otherwise (an executable sets its build's at start).
  static void SetDefault(Platform value) { default_ = value; }
  static Platform Default() { return default_; }
  void SetPlatform(Platform value) { platform = value; }

  std::optional<Platform> platform;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline thread_local PlatformManager* instance_ = nullptr;
  static inline thread_local Platform default_ = Platform::STANDALONE;
};
