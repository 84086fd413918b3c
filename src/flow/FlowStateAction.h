#pragma once
// Common ground of the game flow's state actions: the engine, input player 0, the platform flags,
// the "Game" UI views and the button listeners a state binds on entry and removes on exit.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Platform.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StateAction.h"

namespace engine {
class Engine;
class InputService;
class UIViewService;
}  // namespace engine
class GameManager;
struct FlowContext;

class FlowStateAction : public engine::StateAction {
 public:
  static constexpr std::string_view kCategory = "Game";

  engine::InputService* playerInput = nullptr;

  void OnCreated() override;

 protected:
  engine::Engine* engine() const { return engine_; }
  FlowContext* flow() const { return flowContext_; }
  GameManager* Manager() const;

  static bool IsStandalone();
  static bool IsSwitch();
  // Keyboard and pad platforms: the selector and the input hints are used.
  static bool HasSelector() { return IsStandalone() || IsSwitch(); }

  bool Pressed(const std::string& action) const;
  bool Held(const std::string& action) const;
  float Axis(const std::string& action) const;
  bool AnyButtonPressed() const;
  // Touches that ended in this frame (a finger lifted).
  int EndedTouches() const;

  // The "Game" views; a missing view makes these do nothing (the screen is not part of this scene).
  bool HasView(std::string_view view) const;
  bool IsViewVisible(std::string_view view) const;
  void ShowView(std::string_view view, bool instant = false) const;
  void HideView(std::string_view view, bool instant = false) const;

  // Listeners on a button of a view, found by name below its root; kept until UnbindButtons.
  void BindClick(std::string_view view, std::string_view button, std::function<void()> handler);
  void BindPointerDown(std::string_view view, std::string_view button, std::function<void()> handler);
  void UnbindButtons();

  static void PlayClickSound();
  // This action's state is the active one (a trigger earlier in the frame may have left it).
  bool IsActive() const;

 private:
  struct Binding {
    engine::ObjectRef object;
    engine::EventToken token = 0;
    bool pointerDown = false;
  };
  void Bind(std::string_view view, std::string_view button, std::function<void()> handler, bool pointerDown);

  engine::Engine* engine_ = nullptr;
  FlowContext* flowContext_ = nullptr;
  std::vector<Binding> bindings_;
};
