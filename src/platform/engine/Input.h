#pragma once
// PLACEHOLDER: replaced by the input module.
#include <cstdint>
namespace engine {
class InputService {
 public:
  virtual ~InputService() = default;
  virtual void BeginFrame(std::uint64_t frame) = 0;
};
class ScriptedInput : public InputService {
 public:
  void BeginFrame(std::uint64_t) override {}
};
}  // namespace engine
