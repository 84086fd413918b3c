#pragma once
// PLACEHOLDER: replaced by the services module.
namespace engine {
class AudioMixer {
 public:
  virtual ~AudioMixer() = default;
};
class HeadlessAudioMixer : public AudioMixer {};
}  // namespace engine
