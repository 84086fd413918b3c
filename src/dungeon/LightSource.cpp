/*
 * Holds each light back by a random part of a second, so that lights started together turn out of
 * step.
 */
#include "dungeon/LightSource.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

void LightSource::Start() { StartCoroutine(StartRoutine()); }

engine::Routine LightSource::StartRoutine() {
  co_await engine::WaitForSeconds(random().Range(0.0f, 1.0f));
  for (;;) {
    co_await engine::WaitForSeconds(0.15);
    transform().localEulerAngles += _v3RotationStep;
    co_await engine::NextFrame{};
  }
}
