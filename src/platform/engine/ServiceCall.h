#pragma once
// A call made to a headless service, kept so tests can check what the game asked for.
// Each service documents which fields its operations fill.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ServiceCall {
  std::string op;
  std::string name;
  std::string text;
  double value = 0;
  double value2 = 0;

  bool operator==(const ServiceCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ServiceCall& call);

class CallLog {
 public:
  void Add(std::string_view op, std::string_view name = {}, std::string_view text = {}, double value = 0, double value2 = 0) {
    calls_.push_back({std::string(op), std::string(name), std::string(text), value, value2});
  }
  const std::vector<ServiceCall>& Calls() const { return calls_; }
  std::size_t Count(std::string_view op) const;
  // The operation names in order, for compact assertions.
  std::vector<std::string> Ops() const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<ServiceCall> calls_;
};

}  // namespace engine
