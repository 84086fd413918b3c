#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NameEquals.h"
#include "platform/engine/SpriteRenderer.h"

namespace engine {

namespace {

const std::string kNoName;

// More passes than this in one step are not worth firing one by one; only the latest ones fire.
constexpr std::int64_t kMaxPassesPerStep = 1000;

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  WakeUpdates();
  controller_ = std::move(controller);
  parameters_.clear();
  state_ = -1;
  ++playCount_;
  ++parameterCount_;
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) parameters_.emplace_back(p.name, p.defaultValue);
  if (controller_->defaultState() >= 0) Enter(controller_->defaultState(), 0);
}

const AnimatorStateData* Animator::State() const {
  return controller_ && state_ >= 0 ? &controller_->states()[static_cast<std::size_t>(state_)] : nullptr;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_) return;
  const int index = controller_->FindState(stateName);
  if (index >= 0) Enter(index, normalizedTime);
}

void Animator::Enter(int state, double normalizedTime) {
  state_ = state;
  fresh_ = true;
  ++playCount_;
  const AnimatorStateData& st = *State();
  // An idle Update stays idle in another eventless loop: it would still do nothing undrawn.
  if (!st.loop || !st.events.empty()) WakeUpdates();
  double t = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0) : 0.0;
  if (!st.loop) t = std::min(t, 1.0);
  time_ = t;
}

const std::string& Animator::CurrentStateName() const {
  const AnimatorStateData* st = State();
  return st ? st->name : kNoName;
}

void Animator::SetFloat(std::string_view name, float value) {
  for (auto& p : parameters_) {
    if (NameEquals(p.first, name)) {
      if (!(p.second == value)) ++parameterCount_;
      p.second = value;
      return;
    }
  }
  AddParameter(name, value);
}

// Apart, so the lookup that the rules make twice a turn per object stays a small leaf.
void Animator::AddParameter(std::string_view name, float value) {
  parameters_.emplace_back(std::string(name), value);
  ++parameterCount_;
}

float Animator::GetFloat(std::string_view name) const {
  for (const auto& p : parameters_) {
    if (NameEquals(p.first, name)) return p.second;
  }
  return 0.0f;
}

int Animator::CurrentVariant() const {
  const AnimatorStateData* st = State();
  if (!st || st->variants.empty()) return -1;
  if (variantCache_.state == state_ && variantCache_.parameterCount == parameterCount_) {
    return variantCache_.variant;
  }
  int best = 0;
  float bestDistance = 0;
  for (std::size_t v = 0; v < st->variants.size(); ++v) {
    float distance = 0;
    for (std::size_t k = 0; k < st->variantParameters.size(); ++k) {
      // The controller's parameters come first in parameters_, in the controller's order.
      const float d = parameters_[static_cast<std::size_t>(st->variantParameters[k])].second - st->variants[v].at[k];
      distance += d * d;
    }
    if (v == 0 || distance < bestDistance) {
      best = static_cast<int>(v);
      bestDistance = distance;
    }
  }
  variantCache_ = VariantCache{state_, parameterCount_, best};
  return best;
}

const std::string& Animator::CurrentSprite() const {
  const AnimatorStateData* st = State();
  if (!st) return kNoName;
  const SpriteCache& c = spriteCache_;
  if (c.sprite && c.state == state_ && c.parameterCount == parameterCount_ && time_ >= c.from &&
      time_ < c.until) {
    return *c.sprite;
  }
  const int variant = CurrentVariant();
  const AnimationFrames& frames = variant >= 0 ? st->variants[static_cast<std::size_t>(variant)].frames : st->frames;
  if (frames.sprites.empty()) return kNoName;
  // A loop within rounding of its next pass has wrapped already.
  const double wrap = Clock::kEpsilon / st->length;
  const double pass = st->loop ? std::floor(time_ + wrap) : 0.0;
  const double local = st->loop ? time_ - pass : time_;
  const double frame = (local * st->length + Clock::kEpsilon) * frames.frameRate;
  const auto last = static_cast<double>(frames.sprites.size() - 1);
  const double index = std::clamp(std::floor(frame), 0.0, last);
  const std::string& sprite = frames.sprites[static_cast<std::size_t>(index)];

  // The frame number grows with the time within a pass, so this sprite holds until the time at which
  // the next frame begins or the pass ends; that time is worked out less a margin far above rounding.
  double until = std::numeric_limits<double>::infinity();
  if (index < last) until = pass + ((index + 1.0) / frames.frameRate - Clock::kEpsilon) / st->length;
  if (st->loop) until = std::min(until, pass + 1.0 - wrap);
  if (std::isfinite(until)) until -= 1e-9 * std::max(1.0, std::fabs(until));
  if (!(until > time_)) until = time_;  // no window (a margin wider than the frame): work it out each time
  spriteCache_ = SpriteCache{state_, parameterCount_, time_, until, &sprite};
  return sprite;
}

void Animator::Update() {
  const AnimatorStateData* st = State();
  if (!st) return;
  // A loop without events never leaves its state and fires nothing; only its frame moves, and where
  // nothing is drawn that can wait, until another state or controller is entered.
  if (st->loop && st->events.empty() && !engine().Presented()) {
    IdleWhileUnpresented();
    return;
  }
  const double rate = speed > 0 ? speed : 0.0;
  const bool toEnd = time().InstantMode() && !st->loop && rate > 0;
  Advance(time().DeltaTime() * rate / st->length, toEnd);
}

void Animator::Advance(double deltaNormalized, bool toEnd) {
  const AnimatorStateData& st = controller_->states()[static_cast<std::size_t>(state_)];
  // A receiver of the state's events may swap the controller; without events none runs.
  std::shared_ptr<const AnimatorController> keep;
  if (!st.events.empty()) keep = controller_;
  const double from = time_;
  const bool includeFrom = fresh_;
  fresh_ = false;
  if (st.loop) {
    time_ = from + deltaNormalized;
    FireEvents(st, from, time_, includeFrom);
    return;
  }
  if (from >= 1.0 && !includeFrom) return;  // ended and resting on its last frame
  double to = toEnd ? 1.0 : from + deltaNormalized;
  const bool ends = to + Clock::kEpsilon / st.length >= 1.0;
  if (ends) to = 1.0;
  time_ = to;
  if (!FireEvents(st, from, to, includeFrom)) return;
  if (ends && st.next >= 0) Enter(st.next, 0);
}

bool Animator::FireEvents(const AnimatorStateData& st, double from, double to, bool includeFrom) {
  if (st.events.empty()) return true;
  const double eps = Clock::kEpsilon / st.length;
  std::int64_t firstPass = 0;
  std::int64_t lastPass = 0;
  if (st.loop) {
    firstPass = static_cast<std::int64_t>(std::floor(from));
    lastPass = static_cast<std::int64_t>(std::floor(to + eps));
    firstPass = std::max(firstPass, lastPass - kMaxPassesPerStep);
  }
  for (std::int64_t pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEventData& e : st.events) {
      const double at = static_cast<double>(pass) + e.moment;
      if (at > to + eps) break;  // events are sorted by moment
      const bool reachedBefore = includeFrom ? at + eps < from : at <= from + eps;
      if (reachedBefore) continue;
      if (!Dispatch(e.functionName)) return false;
    }
  }
  return true;
}

bool Animator::Dispatch(const std::string& functionName) {
  const std::uint64_t playCount = playCount_;
  // Index loop: a receiver may add components; those join from the next event.
  const std::size_t count = gameObject().components().size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = gameObject().components()[i].get();
    if (!c->IsDestroyed()) c->OnAnimationEvent(functionName);
  }
  return playCount_ == playCount;
}

void Animator::LateUpdate() {
  if (!engine().Presented()) {
    StopLateUpdates();  // nothing is drawn: the scene stops asking
    return;
  }
  if (!renderer_) renderer_ = gameObject().GetComponent<SpriteRenderer>();
  if (!renderer_) return;
  const std::string& sprite = CurrentSprite();
  if (!sprite.empty() && renderer_->sprite != sprite) renderer_->sprite = sprite;
}

}  // namespace engine
