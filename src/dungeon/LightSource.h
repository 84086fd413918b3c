#pragma once
// A light whose sprite turns a quarter turn clockwise every 0.15 s, forever.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

class LightSource : public engine::Component {
 public:
  engine::Vec3 _v3RotationStep{0, 0, -90};

 protected:
  void Start() override;

 private:
  engine::Routine StartRoutine();
};
