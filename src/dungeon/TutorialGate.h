#pragma once
// The first level's hint step. It is rule state: while a hint is shown it limits what the hero accepts
// (hint 1: no direction; hint 2: only Left), and the hint panel only shows it. 0 while no hint is shown,
// n + 1 while hint n is.
#include "platform/engine/Event.h"

namespace TutorialGate {

inline constexpr int kNoDirectionStep = 2;
inline constexpr int kOnlyLeftStep = 3;
// The door hint stays through walks, switches and undos.
inline constexpr int kDoorHint = 3;
inline constexpr int kDoorHintStep = kDoorHint + 1;

inline thread_local int currentIndex = 0;
// Raised when a hint is shown (with its index) and when the shown one is hidden.
inline thread_local engine::Event<int> OnShown;
inline thread_local engine::Event<> OnHidden;

// A request while a hint is on, or during a replay, is ignored.
void ShowAction(int index);
void HideAction();
// Hides a hint unless it is the door hint.
void HideUnlessDoorHint();
// A fresh level, or a session torn down: no hint, without telling anyone.
void Reset();
// Puts back a step saved with a world (the solver's worlds), without telling anyone.
void Restore(int step);

}  // namespace TutorialGate
