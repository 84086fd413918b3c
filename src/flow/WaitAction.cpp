/*
 * Counts a wait down in game time or, with "realtime", in unscaled time.
 */
#include "flow/WaitAction.h"

#include "platform/engine/Engine.h"

void WaitAction::OnCreated() {
  FlowStateAction::OnCreated();
  seconds = FloatField("seconds", seconds);
  realtime = BoolField("realtime", realtime);
}

void WaitAction::OnEnter() { remaining_ = seconds; }

void WaitAction::OnUpdate() {
  if (!engine()) return;
  const engine::Clock& clock = engine()->clock();
  remaining_ -= realtime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
  // The small tolerance lets a rounding remainder count as zero instead of costing one more frame.
  if (remaining_ <= engine::Clock::kEpsilon || clock.InstantMode()) Finish();
}
