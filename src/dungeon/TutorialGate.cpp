/*
 * Requests to show or hide a hint set the shared step first and raise the event after, so
 * listeners already read the new state.
 */
#include "dungeon/TutorialGate.h"

#include "dungeon/LevelContext.h"

namespace TutorialGate {

void ShowAction(int index) {
  if (currentIndex != 0 || LevelContext::IsOnReplay()) return;
  // Hint 3 is kept as 4, which is kDoorHintStep.
  currentIndex = index + 1;
  OnShown.Invoke(index);
}

void HideAction() {
  if (currentIndex == 0) return;
  currentIndex = 0;
  OnHidden.Invoke();
}

void HideUnlessDoorHint() {
  if (currentIndex != kDoorHintStep) HideAction();
}

void Reset() { currentIndex = 0; }

void Restore(int step) { currentIndex = step; }

}  // namespace TutorialGate
