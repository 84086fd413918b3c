#pragma once
// The UI view service: named views in categories, shown and hidden with or without their animation.
// It keeps the model only (state and progress of each view); the front end draws from it.
//
// A view that is showing or shown counts as visible; a hiding one no longer does. Showing a view
// activates its root object at once; the root goes inactive when hiding ends. An animation started
// during a frame advances from the next frame on, so a 0.25 s show started in frame k ends in frame
// k + 15. In instant mode every animation ends at the next Advance.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine {

class Button;
class Clock;
class Image;
class Selectable;
class Slider;
class Text;
class RectTransform;
class CanvasGroup;

enum class UIViewState : std::uint8_t { Hidden, Showing, Shown, Hiding };
enum class UIViewBehaviour : std::uint8_t { Show, Hide };
enum class UIViewAnimation : std::uint8_t { None, Fade, Scale };

struct UIViewSettings {
  double showDuration = 0.25;  // seconds of real time; 0 shows at once
  double hideDuration = 0.25;
  UIViewAnimation animation = UIViewAnimation::Fade;
  // While this view animates, the service reports UI interaction as disabled.
  bool disableInteractionWhileAnimating = true;
  // Views with a higher order are drawn above (and take the pointer first); ties go to the later one.
  int sortOrder = 0;
};

class UIView {
 public:
  UIView(std::string category, std::string name, const UIViewSettings& settings, GameObject* root);

  const std::string& category() const { return category_; }
  const std::string& name() const { return name_; }
  const UIViewSettings& settings() const { return settings_; }
  UIViewState state() const { return state_; }
  bool IsVisible() const { return state_ == UIViewState::Showing || state_ == UIViewState::Shown; }
  bool IsAnimating() const { return state_ == UIViewState::Showing || state_ == UIViewState::Hiding; }
  // 0 hidden .. 1 shown, linear in time; the front end eases it as it likes.
  float progress() const { return static_cast<float>(progress_); }
  // What to draw the whole view with: the progress for its own kind of animation, else fully there.
  float Opacity() const;
  float Scale() const;

  GameObject* root() const { return root_.get(); }

  // "Panel/Undo" walks names from the root; a single name is searched anywhere below the root
  // (depth first, inactive objects included, so a hidden view can be bound before it is shown).
  GameObject* Find(std::string_view path) const;
  template <class T>
  T* FindWidget(std::string_view path) const {
    GameObject* go = Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  Button* FindButton(std::string_view path) const;
  Slider* FindSlider(std::string_view path) const;
  Image* FindImage(std::string_view path) const;
  Text* FindText(std::string_view path) const;
  RectTransform* FindRect(std::string_view path) const;
  CanvasGroup* FindCanvasGroup(std::string_view path) const;

 private:
  friend class UIViewService;
  std::string category_;
  std::string name_;
  UIViewSettings settings_;
  ObjectRef root_;
  UIViewState state_ = UIViewState::Hidden;
  double progress_ = 0.0;
  std::uint64_t startFrame_ = 0;
  std::uint64_t advanced_ = 0;  // serial of the last Advance that moved it
  bool removed_ = false;
};

// What the pointer hit: the topmost raycast target, and the widget that takes its events.
struct UIRaycastHit {
  GameObject* target = nullptr;
  Selectable* selectable = nullptr;
};

class UIViewService {
 public:
  explicit UIViewService(const Clock& clock) : clock_(&clock) {}
  UIViewService(const UIViewService&) = delete;
  UIViewService& operator=(const UIViewService&) = delete;

  // Called by Engine::Frame once per frame, right after tweens advance.
  void Advance();

  // Registers a view (replacing one of the same category and name). The root, if any, is set
  // active to match: hidden views have an inactive root.
  UIView& AddView(std::string category, std::string name, const UIViewSettings& settings = {},
                  GameObject* root = nullptr, bool visible = false);
  bool RemoveView(std::string_view category, std::string_view name);
  void Clear();
  UIView* FindView(std::string_view category, std::string_view name) const;
  // In drawing order, bottom first.
  const std::vector<std::unique_ptr<UIView>>& views() const { return views_; }

  // False when there is no such view. Showing a shown view (or hiding a hidden one) does nothing;
  // reversing a view mid-animation carries on from where it is.
  bool Show(std::string_view category, std::string_view name, bool animated = true);
  bool Hide(std::string_view category, std::string_view name, bool animated = true);
  void HideAll(std::string_view category, bool animated = true);
  bool IsVisible(std::string_view category, std::string_view name) const;
  bool IsAnyVisible(std::string_view category) const;
  // True while any view that asks for it is animating.
  bool IsInteractionDisabled() const;

  // The same operations in the screens' terms ("instant" is the opposite of animated).
  void ShowView(std::string_view category, std::string_view name, bool instant) { Show(category, name, !instant); }
  void HideView(std::string_view category, std::string_view name, bool instant) { Hide(category, name, !instant); }
  bool IsViewVisible(std::string_view category, std::string_view name) const { return IsVisible(category, name); }

  // Canvas size in reference pixels for rectangles without a CanvasScaler above them.
  Vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 size) { referenceResolution_ = size; }

  // The topmost raycast target under a point (reference pixels) in the visible views. CanvasGroups
  // that let raycasts through take their whole subtree out; a target that is not interactable
  // still hides what lies beneath it.
  UIRaycastHit Raycast(Vec2 point) const;
  // The button under the point if it is the topmost target and interactable, else null.
  Button* ButtonAt(Vec2 point) const;

  // A show or hide begins (also one done at once).
  Event<const UIView&, UIViewBehaviour> OnViewAction;
  // A show or hide has finished.
  Event<const UIView&> OnViewShown;
  Event<const UIView&> OnViewHidden;

 private:
  void BeginShow(UIView& view, bool animated);
  void BeginHide(UIView& view, bool animated);
  void FinishShow(UIView& view);
  void FinishHide(UIView& view);
  void EraseRemoved();

  const Clock* clock_;
  std::vector<std::unique_ptr<UIView>> views_;
  Vec2 referenceResolution_{240, 426};
  std::uint64_t advanceSerial_ = 0;
  int advancing_ = 0;
};

}  // namespace engine
