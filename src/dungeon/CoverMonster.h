#pragma once
// A monster on the cover screen: picks one of eight looks when it starts.
#include "platform/engine/Component.h"

namespace engine {
class Animator;
}

class CoverMonster : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  int index = 0;

 protected:
  void Start() override;
};
