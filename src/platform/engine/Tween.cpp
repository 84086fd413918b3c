/*
 * Runs tweens that live in numbered slots and are reached through handles made of slot and
 * generation. Add puts a tween into a slot and into topLevel_, Advance steps the list once per
 * frame, and KillCore only marks a tween as killed. The object stays until SweepDirty frees it, so
 * a tween may be killed from its own callback while it is being stepped. Handle calls do nothing
 * when Core() gives null, and sequences take over tweens that then leave the top-level list.
 */
#include "platform/engine/Tween.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/TweenSequence.h"

namespace engine {

// ---- Handles ----

std::int64_t TweenHandle::CompletedLoops() const {
  const detail::TweenCore* c = Core();
  return c ? c->completedLoops() : 0;
}

double TweenHandle::Elapsed() const {
  const detail::TweenCore* c = Core();
  return c ? c->elapsed() : 0;
}

double TweenHandle::Duration(bool includeLoops) const {
  detail::TweenCore* c = Core();
  if (!c) return 0;
  const double d = c->Length();
  if (!includeLoops) return d;
  // A negative loop count means no end, reported as -1. Three loops of 2 seconds give 6.
  const int n = c->EffectiveLoops();
  return n < 0 ? -1.0 : n * d;
}

void TweenHandle::Play() const {
  if (detail::TweenCore* c = Core()) c->Play();
}

void TweenHandle::Pause() const {
  if (detail::TweenCore* c = Core()) c->Pause();
}

void TweenHandle::TogglePause() const {
  detail::TweenCore* c = Core();
  if (!c) return;
  if (c->playing()) {
    c->Pause();
  } else {
    c->Play();
  }
}

void TweenHandle::Restart(bool includeDelay) const {
  if (detail::TweenCore* c = Core()) c->Restart(includeDelay);
}

void TweenHandle::Rewind(bool includeDelay) const {
  if (detail::TweenCore* c = Core()) c->Rewind(includeDelay);
}

void TweenHandle::Complete() const {
  detail::TweenCore* c = Core();
  // A tween inside a sequence is driven by its parent, so completing or killing it through its own
  // handle is ignored.
  if (!c || c->parent()) return;
  c->Complete();
  if (c->complete() && c->autoKill) manager_->KillCore(*c, false);
}

void TweenHandle::Kill(bool complete) const {
  detail::TweenCore* c = Core();
  if (c && !c->parent()) manager_->KillCore(*c, complete);
}

namespace {
// Gives null for a null core as well as for a tween that is not a sequence, so the building calls
// below then change nothing and can still be chained.
detail::SequenceCore* AsSequence(detail::TweenCore* c) { return dynamic_cast<detail::SequenceCore*>(c); }
}  // namespace

Sequence& Sequence::Append(const TweenHandle& t) {
  if (auto* s = AsSequence(Core())) {
    // The added tween now has a parent but is still listed in topLevel_; dirty_ asks for the sweep
    // that removes it from there.
    if (s->Append(t.Core())) manager_->dirty_ = true;
  }
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& t) {
  if (auto* s = AsSequence(Core())) {
    if (s->Join(t.Core())) manager_->dirty_ = true;
  }
  return *this;
}

Sequence& Sequence::Insert(double atSeconds, const TweenHandle& t) {
  if (auto* s = AsSequence(Core())) {
    if (s->Insert(atSeconds, t.Core())) manager_->dirty_ = true;
  }
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (auto* s = AsSequence(Core())) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
  if (auto* s = AsSequence(Core())) s->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
  if (auto* s = AsSequence(Core())) s->AppendCallback(std::move(f));
  return *this;
}

Sequence& Sequence::InsertCallback(double atSeconds, std::function<void()> f) {
  if (auto* s = AsSequence(Core())) s->InsertCallback(atSeconds, std::move(f));
  return *this;
}

// ---- Manager ----

TweenManager::TweenManager(const Clock& clock) : clock_(&clock) {}

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Add(std::unique_ptr<detail::TweenCore> core) {
  std::uint32_t slot = 0;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  core->slot_ = slot;
  slots_[slot].tween = std::move(core);
  topLevel_.push_back(slot);
  return TweenHandle(this, slot, slots_[slot].generation);
}

Sequence TweenManager::CreateSequence() { return Sequence(Add(std::make_unique<detail::SequenceCore>())); }

void TweenManager::KillCore(detail::TweenCore& core, bool complete) {
  if (core.killed()) return;
  if (complete) core.Complete();
  // Without this second check the slot could enter killedSlots_ twice and be handed out to two
  // tweens.
  if (!core.killed()) {  // its own callbacks may have killed it
    core.MarkKilled();
    if (core.nests_) {
      freeAll_ = true;  // its children are killed with it, in slots of their own
    } else {
      killedSlots_.push_back(core.slot_);
    }
  }
  dirty_ = true;
}

void TweenManager::Advance() {
  const bool instant = clock_->InstantMode();
  // Tweens made by callbacks during this pass wait for the next frame.
  const std::size_t n = topLevel_.size();
  // Callbacks may add tweens, which can move the storage of slots_ and topLevel_, so both are
  // indexed afresh on each round. The cores are separate heap objects, so t stays valid.
  for (std::size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = slots_[topLevel_[i]].tween.get();
    if (!t || t->killed() || t->parent()) continue;
    // Comes before the playing test, so a paused tween whose target is gone is killed too.
    if (t->TargetLost()) {
      KillCore(*t, false);
      continue;
    }
    if (!t->playing()) continue;
    t->Step(t->unscaledTime ? clock_->UnscaledDeltaTime() : clock_->DeltaTime(), instant);
    // With autoKill off, a finished tween keeps its slot and can be restarted.
    if (t->complete() && t->autoKill) KillCore(*t, false);
  }
}

void TweenManager::SweepDirty() {
  // Cleared first, so that a kill made by a destructor further down sets it again and asks for
  // another sweep.
  dirty_ = false;
  std::erase_if(topLevel_, [this](std::uint32_t s) {
    const detail::TweenCore* t = slots_[s].tween.get();
    return !t || t->killed() || t->parent();
  });
  // Killed tweens are freed in the order of their slots. Taken out first: a destructor may kill more,
  // which then wait for the next Sweep.
  std::swap(killedSlots_, freeing_);
  // After a nesting tween was killed, its children's slots are not in the list, so all slots are
  // searched; that also finds the listed ones. Otherwise sorting is enough: kills of slots 5 and 2
  // are freed as 2, 5, and the next Add takes 5 from the back of free_.
  if (std::exchange(freeAll_, false)) {
    freeing_.clear();
    for (std::uint32_t s = 0; s < slots_.size(); ++s) {
      if (slots_[s].tween && slots_[s].tween->killed()) freeing_.push_back(s);
    }
  } else if (freeing_.size() > 1) {
    std::sort(freeing_.begin(), freeing_.end());
  }
  for (std::uint32_t s : freeing_) {
    Slot& slot = slots_[s];
    slot.tween.reset();
    // Handles to the old tween carry the previous number, which tells them apart from handles to
    // the slot's next tween.
    ++slot.generation;
    free_.push_back(s);
  }
  freeing_.clear();
}

void TweenManager::KillAll(bool complete) {
  // The size is read again on each round, unlike in Advance, so tweens added by completion
  // callbacks are killed in the same call. Those whose target is lost are killed without being
  // completed.
  for (std::size_t i = 0; i < topLevel_.size(); ++i) {
    detail::TweenCore* t = slots_[topLevel_[i]].tween.get();
    if (t && !t->parent()) KillCore(*t, complete && !t->TargetLost());
  }
}

// Calls f for the live top-level tweens that match key and returns how many there were, whether or
// not f changed them. Tweens added by f are left out, and one killed by an earlier f is skipped.
template <class F>
int TweenManager::ForEach(TweenKey key, F&& f) {
  int count = 0;
  const std::size_t n = topLevel_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = slots_[topLevel_[i]].tween.get();
    if (!t || t->killed() || t->parent() || !t->Matches(key)) continue;
    ++count;
    f(*t);
  }
  return count;
}

bool TweenManager::IsTweening(TweenKey key, bool alsoPlaying) const {
  for (std::uint32_t s : topLevel_) {
    const detail::TweenCore* t = slots_[s].tween.get();
    if (t && !t->killed() && !t->parent() && t->Matches(key) && (!alsoPlaying || t->playing())) return true;
  }
  return false;
}

int TweenManager::PlayingCount(TweenKey key) const {
  int count = 0;
  for (std::uint32_t s : topLevel_) {
    const detail::TweenCore* t = slots_[s].tween.get();
    if (t && !t->killed() && !t->parent() && t->Matches(key) && t->playing()) ++count;
  }
  return count;
}

int TweenManager::Kill(TweenKey key, bool complete) {
  return ForEach(key, [&](detail::TweenCore& t) { KillCore(t, complete); });
}

int TweenManager::Complete(TweenKey key) {
  return ForEach(key, [&](detail::TweenCore& t) {
    t.Complete();
    if (t.complete() && t.autoKill) KillCore(t, false);
  });
}

int TweenManager::Restart(TweenKey key, bool includeDelay) {
  return ForEach(key, [&](detail::TweenCore& t) { t.Restart(includeDelay); });
}

int TweenManager::Rewind(TweenKey key, bool includeDelay) {
  return ForEach(key, [&](detail::TweenCore& t) { t.Rewind(includeDelay); });
}

int TweenManager::Pause(TweenKey key) {
  return ForEach(key, [](detail::TweenCore& t) { t.Pause(); });
}

int TweenManager::Play(TweenKey key) {
  return ForEach(key, [](detail::TweenCore& t) { t.Play(); });
}

std::size_t TweenManager::ActiveCount() const {
  // Killed and nested tweens may stay in topLevel_ until the next sweep, so its size alone would
  // be too high.
  return static_cast<std::size_t>(std::count_if(topLevel_.begin(), topLevel_.end(), [this](std::uint32_t s) {
    const detail::TweenCore* t = slots_[s].tween.get();
    return t && !t->killed() && !t->parent();
  }));
}

}  // namespace engine
