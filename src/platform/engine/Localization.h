#pragma once
// PLACEHOLDER: replaced by the services module.
namespace engine {
class LocalizationService {
 public:
  virtual ~LocalizationService() = default;
};
class HeadlessLocalizationService : public LocalizationService {};
}  // namespace engine
