/*
 * Rolls a look once at start and passes it to the animator as the float parameter "Index".
 */
#include "dungeon/CoverMonster.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

void CoverMonster::Start() {
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
  index = random().Range(0, 8);
  if (animator) animator->SetFloat("Index", static_cast<float>(index));
}
