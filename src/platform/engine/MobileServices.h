#pragma once
// PLACEHOLDER: replaced by the services module.
namespace engine {
class MobileServices {
 public:
  virtual ~MobileServices() = default;
};
class HeadlessMobileServices : public MobileServices {};
}  // namespace engine
