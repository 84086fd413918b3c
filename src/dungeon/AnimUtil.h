/*
 * Puts a null check before each animator call and keeps a facing as two float parameters, which
 * SetFace writes and Face reads back.
 */
#pragma once
// Null-safe animator calls: a template without an animator simply shows no animation.
#include <string_view>

#include "platform/engine/Animator.h"
#include "platform/engine/Math.h"

namespace AnimUtil {

inline void Play(engine::Animator* a, std::string_view state, float normalizedTime = 0.0f) {
  if (a) a->Play(state, normalizedTime);
}

// Without an animator no state is ever active, so code that waits for a state to begin would wait
// forever.
inline bool IsInState(const engine::Animator* a, std::string_view state) { return a && a->IsInState(state); }

inline void SetFace(engine::Animator* a, engine::Vec2 v) {
  if (!a) return;
  a->SetFloat("FaceX", v.x);
  a->SetFloat("FaceY", v.y);
}

inline engine::Vec2 Face(const engine::Animator* a, engine::Vec2 fallback) {
  return a ? engine::Vec2{a->GetFloat("FaceX"), a->GetFloat("FaceY")} : fallback;
}

inline void SetSpeed(engine::Animator* a, float speed) {
  if (a) a->speed = speed;
}

}  // namespace AnimUtil
