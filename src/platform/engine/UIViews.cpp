/*
 * Keeps a list of views sorted by drawing order and moves each through Hidden, Showing, Shown and
 * Hiding. Show and Hide start a transition, Advance moves its progress by unscaled time, and the
 * Finish methods settle the end state before they notify listeners. Listeners may call back into
 * the service, so removal during Advance only marks a view and the erase waits until the outermost
 * Advance ends. Raycast walks the same list backwards, then each object tree from the last child
 * up, to find what lies on top.
 */
#include "platform/engine/UIViews.h"

#include <algorithm>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Clock.h"
#include "platform/engine/UIWidgets.h"

namespace engine {
namespace {

// A child's whole subtree is searched before its next sibling, so with duplicate names a deep
// match under the first child beats a direct second child. A destroyed child hides its subtree
// from the search.
GameObject* FindByName(GameObject& go, std::string_view name) {
  for (GameObject* child : go.transform().children()) {
    if (child->IsDestroyed()) continue;
    if (child->name == name) return child;
    if (GameObject* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

// The RectTransform check comes first because TopmostTarget dereferences that component once this
// returns true. An enabled Selectable is enough by itself, even with no Graphic beside it.
bool IsRaycastTarget(const GameObject& go) {
  if (!go.GetComponent<RectTransform>()) return false;
  for (const auto& c : go.components()) {
    if (!c->enabled() || c->IsDestroyed()) continue;
    if (dynamic_cast<const Selectable*>(c.get())) return true;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
  }
  return false;
}

// Children are drawn after (above) their parent, later siblings above earlier ones.
GameObject* TopmostTarget(GameObject& go, Vec2 point) {
  if (!go.activeSelf() || go.IsDestroyed()) return nullptr;
  // Returning before the loop is what takes the descendants out along with the object itself.
  if (auto* group = go.GetComponent<CanvasGroup>(); group && group->enabled() && !group->blocksRaycasts) return nullptr;
  const auto& children = go.transform().children();
  for (std::size_t i = children.size(); i-- > 0;) {
    if (GameObject* hit = TopmostTarget(*children[i], point)) return hit;
  }
  // The object's own rectangle is tested only after its children, and it does not clip them: a
  // child lying outside its parent can still be hit.
  if (IsRaycastTarget(go) && go.GetComponent<RectTransform>()->WorldRect().Contains(point)) return &go;
  return nullptr;
}

// Climbs from the hit object to the nearest enabled Selectable, so a hit on a label inside a
// button yields the button. Interactability is not looked at here; ButtonAt checks it.
Selectable* HandlerOf(GameObject& target) {
  for (GameObject* o = &target; o; o = o->transform().parent()) {
    for (const auto& c : o->components()) {
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled() && !s->IsDestroyed()) return s;
    }
  }
  return nullptr;
}

}  // namespace

UIView::UIView(std::string category, std::string name, const UIViewSettings& settings, GameObject* root)
    : category_(std::move(category)), name_(std::move(name)), settings_(settings), root_(root) {}

float UIView::Opacity() const {
  if (state_ == UIViewState::Hidden) return 0.0f;
  return settings_.animation == UIViewAnimation::Fade ? progress() : 1.0f;
}

float UIView::Scale() const {
  if (state_ == UIViewState::Hidden) return 0.0f;
  return settings_.animation == UIViewAnimation::Scale ? progress() : 1.0f;
}

GameObject* UIView::Find(std::string_view path) const {
  GameObject* at = root();
  if (!at || path.empty()) return nullptr;
  if (path.find('/') == std::string_view::npos) return FindByName(*at, path);
  // Each step looks at direct children only and takes the first live match, without going back to
  // try a later sibling of the same name. For "Panel/Undo" the first pass finds Panel and leaves
  // "Undo"; a missing part makes the result null.
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    GameObject* next = nullptr;
    for (GameObject* child : at->transform().children()) {
      if (!child->IsDestroyed() && child->name == part) {
        next = child;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

Button* UIView::FindButton(std::string_view path) const { return FindWidget<Button>(path); }
Slider* UIView::FindSlider(std::string_view path) const { return FindWidget<Slider>(path); }
Image* UIView::FindImage(std::string_view path) const { return FindWidget<Image>(path); }
Text* UIView::FindText(std::string_view path) const { return FindWidget<Text>(path); }
RectTransform* UIView::FindRect(std::string_view path) const { return FindWidget<RectTransform>(path); }
CanvasGroup* UIView::FindCanvasGroup(std::string_view path) const { return FindWidget<CanvasGroup>(path); }

UIView& UIViewService::AddView(std::string category, std::string name, const UIViewSettings& settings,
                               GameObject* root, bool visible) {
  RemoveView(category, name);
  auto view = std::make_unique<UIView>(std::move(category), std::move(name), settings, root);
  if (visible) {
    view->state_ = UIViewState::Shown;
    view->progress_ = 1.0;
  }
  if (root) root->SetActive(visible);
  UIView& ref = *view;
  // Kept in drawing order: after every view of the same or a lower order.
  auto at = std::upper_bound(views_.begin(), views_.end(), settings.sortOrder,
                             [](int order, const std::unique_ptr<UIView>& v) { return order < v->settings_.sortOrder; });
  // With orders 0, 0, 5, a new view of order 0 goes in at index 2, so Raycast tries it before the
  // two older ones of its order.
  views_.insert(at, std::move(view));
  return ref;
}

bool UIViewService::RemoveView(std::string_view category, std::string_view name) {
  UIView* view = FindView(category, name);
  if (!view) return false;
  // The mark alone makes FindView, Raycast and Advance pass over the view; the object stays alive
  // while an Advance may still hold a reference to it.
  view->removed_ = true;
  if (advancing_ == 0) EraseRemoved();
  return true;
}

void UIViewService::Clear() {
  for (auto& v : views_) v->removed_ = true;
  if (advancing_ == 0) EraseRemoved();
}

void UIViewService::EraseRemoved() {
  std::erase_if(views_, [](const std::unique_ptr<UIView>& v) { return v->removed_; });
}

UIView* UIViewService::FindView(std::string_view category, std::string_view name) const {
  for (const auto& v : views_) {
    if (!v->removed_ && v->category_ == category && v->name_ == name) return v.get();
  }
  return nullptr;
}

bool UIViewService::Show(std::string_view category, std::string_view name, bool animated) {
  UIView* view = FindView(category, name);
  if (!view) return false;
  BeginShow(*view, animated);
  return true;
}

bool UIViewService::Hide(std::string_view category, std::string_view name, bool animated) {
  UIView* view = FindView(category, name);
  if (!view) return false;
  BeginHide(*view, animated);
  return true;
}

void UIViewService::HideAll(std::string_view category, bool animated) {
  // Index loop: a listener may add views.
  for (std::size_t i = 0; i < views_.size(); ++i) {
    UIView& v = *views_[i];
    if (!v.removed_ && v.category_ == category) BeginHide(v, animated);
  }
}

bool UIViewService::IsVisible(std::string_view category, std::string_view name) const {
  const UIView* view = FindView(category, name);
  return view && view->IsVisible();
}

bool UIViewService::IsAnyVisible(std::string_view category) const {
  return std::any_of(views_.begin(), views_.end(), [&](const std::unique_ptr<UIView>& v) {
    return !v->removed_ && v->category_ == category && v->IsVisible();
  });
}

bool UIViewService::IsInteractionDisabled() const {
  // Hiding views count as well as showing ones. UIPointer asks this on each update and treats the
  // pointer as over nothing while it is true.
  return std::any_of(views_.begin(), views_.end(), [](const std::unique_ptr<UIView>& v) {
    return !v->removed_ && v->IsAnimating() && v->settings_.disableInteractionWhileAnimating;
  });
}

void UIViewService::BeginShow(UIView& view, bool animated) {
  if (view.state_ == UIViewState::Shown) return;
  if (view.state_ == UIViewState::Showing) {
    if (!animated) FinishShow(view);
    return;
  }
  // Progress is deliberately left as it is: a hide reversed at 0.4 climbs from 0.4, so a 0.25 s
  // show needs only 0.15 s more.
  view.state_ = UIViewState::Showing;
  view.startFrame_ = clock_->FrameCount();
  if (GameObject* root = view.root()) root->SetActive(true);
  OnViewAction(view, UIViewBehaviour::Show);
  if (view.state_ != UIViewState::Showing) return;  // a listener changed its mind
  if (!animated || view.settings_.showDuration <= 0) FinishShow(view);
}

void UIViewService::BeginHide(UIView& view, bool animated) {
  if (view.state_ == UIViewState::Hidden) return;
  if (view.state_ == UIViewState::Hiding) {
    if (!animated) FinishHide(view);
    return;
  }
  // From here IsVisible is false and Raycast skips the view, though its root stays active until
  // FinishHide so it can still be drawn fading out.
  view.state_ = UIViewState::Hiding;
  view.startFrame_ = clock_->FrameCount();
  OnViewAction(view, UIViewBehaviour::Hide);
  if (view.state_ != UIViewState::Hiding) return;
  if (!animated || view.settings_.hideDuration <= 0) FinishHide(view);
}

void UIViewService::FinishShow(UIView& view) {
  view.state_ = UIViewState::Shown;
  view.progress_ = 1.0;
  OnViewShown(view);
}

void UIViewService::FinishHide(UIView& view) {
  view.state_ = UIViewState::Hidden;
  view.progress_ = 0.0;
  // Done before the event, so OnViewHidden listeners find the root already inactive.
  if (GameObject* root = view.root()) root->SetActive(false);
  OnViewHidden(view);
}

void UIViewService::Advance() {
  ++advancing_;
  const std::uint64_t serial = ++advanceSerial_;
  const double dt = clock_->UnscaledDeltaTime();
  // Views are removed only by listeners while this runs; with none called there is nothing to erase.
  bool notified = false;
  // Index loop: listeners may add views; each view moves at most once per Advance.
  for (std::size_t i = 0; i < views_.size(); ++i) {
    UIView& v = *views_[i];
    // A listener that adds a view with a lower order shifts the current one to the next index; the
    // serial stops it from moving twice in this pass.
    if (v.removed_ || !v.IsAnimating() || v.advanced_ == serial) continue;
    v.advanced_ = serial;
    const bool instant = clock_->InstantMode();
    // The frame that started the animation does not count towards it, except in instant mode.
    if (!instant && v.startFrame_ == clock_->FrameCount()) continue;
    if (v.state_ == UIViewState::Showing) {
      const double d = v.settings_.showDuration;
      // The division needs a positive duration; BeginShow finishes views with zero or less at
      // once, so they do not wait here.
      v.progress_ = instant ? 1.0 : std::min(1.0, v.progress_ + dt / d);
      // Compared in seconds with a small tolerance, since fifteen steps of 1/60 s may add up to
      // slightly under 0.25 and would otherwise cost a sixteenth frame.
      if (v.progress_ * d + Clock::kEpsilon >= d) {
        notified = true;
        FinishShow(v);
      }
    } else {
      const double d = v.settings_.hideDuration;
      v.progress_ = instant ? 0.0 : std::max(0.0, v.progress_ - dt / d);
      if (v.progress_ * d <= Clock::kEpsilon) {
        notified = true;
        FinishHide(v);
      }
    }
  }
  // A nested Advance leaves the count above zero, so only the outermost one erases.
  if (--advancing_ == 0 && notified) EraseRemoved();
}

UIRaycastHit UIViewService::Raycast(Vec2 point) const {
  for (std::size_t i = views_.size(); i-- > 0;) {
    const UIView& v = *views_[i];
    GameObject* root = v.root();
    if (v.removed_ || !v.IsVisible() || !root || !root->activeInHierarchy()) continue;
    // The first view with a target ends the search, even when no Selectable handles it and the
    // second field is null.
    if (GameObject* target = TopmostTarget(*root, point)) return {target, HandlerOf(*target)};
  }
  return {};
}

Button* UIViewService::ButtonAt(Vec2 point) const {
  auto* button = dynamic_cast<Button*>(Raycast(point).selectable);
  // A disabled button on top gives null, not the button beneath it.
  return button && button->IsInteractable() ? button : nullptr;
}

}  // namespace engine
