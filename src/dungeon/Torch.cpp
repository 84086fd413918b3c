/*
 * Finds the animator in Awake, before Start launches the coroutine that waits up to a second and
 * plays the fire.
 */
#include "dungeon/Torch.h"

#include "dungeon/AnimUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

void Torch::Awake() { animator = gameObject().GetComponent<engine::Animator>(); }

void Torch::Start() { StartCoroutine(StartRoutine()); }

engine::Routine Torch::StartRoutine() {
  co_await engine::WaitForSeconds(random().Range(0.0f, 1.0f));
  AnimUtil::Play(animator, "Fire");
}
