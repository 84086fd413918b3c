#pragma once
// PLACEHOLDER: replaced by the services module.
namespace engine {
class SaveStore {
 public:
  virtual ~SaveStore() = default;
};
class MemorySaveStore : public SaveStore {};
}  // namespace engine
