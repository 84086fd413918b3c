#include "platform/engine/ServiceCall.h"

namespace engine {

std::ostream& operator<<(std::ostream& out, const ServiceCall& call) {
  return out << call.op << "(\"" << call.name << "\", \"" << call.text << "\", " << call.value << ", " << call.value2 << ")";
}

std::size_t CallLog::Count(std::string_view op) const {
  std::size_t n = 0;
  for (const auto& c : calls_) n += c.op == op ? 1 : 0;
  return n;
}

std::vector<std::string> CallLog::Ops() const {
  std::vector<std::string> ops;
  ops.reserve(calls_.size());
  for (const auto& c : calls_) ops.push_back(c.op);
  return ops;
}

}  // namespace engine
