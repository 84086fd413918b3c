#pragma once
// What the game flow's state actions reach through StateAction::context<FlowContext>().
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace engine {
class Engine;
}

struct FlowContext {
  engine::Engine* engine = nullptr;

  // The application's outside requests. Without a handler they are only counted, so a headless
  // run can see that they were made. openUrl answers whether the platform took the page.
  std::function<void()> quitApplication;
  std::function<bool(const std::string&)> openUrl;
  int quitRequests = 0;
  std::vector<std::string> openedUrls;

  // Raised by the front end when the application gains (true) or loses (false) focus.
  engine::Event<bool> OnApplicationFocus;

  void QuitApplication() {
    ++quitRequests;
    if (quitApplication) quitApplication();
  }
  bool OpenUrl(const std::string& url) {
    openedUrls.push_back(url);
    return openUrl && openUrl(url);
  }
};
