#pragma once
// What the game flow's state actions reach through StateAction::context<FlowContext>().
#include <functional>
#include <string>
#include <vector>

#include "flow/PanelSelector.h"
#include "platform/engine/Event.h"

namespace engine {
class Engine;
}

// The selections of the panels whose screens have no manager of their own yet; they outlive the
// visits, like the screens' own selections do.
struct FlowSelectors {
  PanelSelector cleared{4, 3};       // 0 restart, 1 undo, 2 best detail, 3 back to the level map
  PanelSelector bestDetail{2, 1};    // 0 replay, 1 back
  PanelSelector askRestart{2, 1};    // 0 yes, 1 no
  PanelSelector quitGame{2, 1};      // 0 yes, 1 no
  PanelSelector inGameOptions{7, 0};
  PanelSelector levelMapOptions{7, 0};
};

struct FlowContext {
  engine::Engine* engine = nullptr;

  // The application's outside requests. Without a handler they are only counted, so a headless
  // run can see that they were made.
  std::function<void()> quitApplication;
  std::function<void(const std::string&)> openUrl;
  int quitRequests = 0;
  std::vector<std::string> openedUrls;

  // Raised by the front end when the application gains (true) or loses (false) focus.
  engine::Event<bool> OnApplicationFocus;

  FlowSelectors selectors;

  void QuitApplication() {
    ++quitRequests;
    if (quitApplication) quitApplication();
  }
  void OpenUrl(const std::string& url) {
    openedUrls.push_back(url);
    if (openUrl) openUrl(url);
  }
};
