/*
 * Records calls in a ring of slots that grows to kKept and then overwrites its oldest entry. Add
 * also keeps a tally for each operation and a total, so those go on counting calls the ring has
 * dropped.
 */
#include "platform/engine/ServiceCall.h"

namespace engine {

std::ostream& operator<<(std::ostream& out, const ServiceCall& call) {
  return out << call.op << "(\"" << call.name << "\", \"" << call.text << "\", " << call.value << ", " << call.value2 << ")";
}

void CallLog::Add(std::string_view op, std::string_view name, std::string_view text, double value, double value2) {
  ++total_;
  bool counted = false;
  for (OpCount& c : counts_) {
    if (c.op == op) {
      ++c.count;
      counted = true;
      break;
    }
  }
  if (!counted) counts_.push_back({std::string(op), 1});
  // Clear sets next_ back to 0 but leaves the slots, so a slot is added only when next_ passes the
  // last one made.
  if (next_ == ring_.size()) ring_.emplace_back();
  ServiceCall& slot = ring_[next_];
  slot.op.assign(op);
  slot.name.assign(name);
  slot.text.assign(text);
  slot.value = value;
  slot.value2 = value2;
  // Slot 1023 is followed by slot 0. Once the ring is full, next_ is also the oldest kept call,
  // which is where Calls() starts.
  next_ = (next_ + 1) % kKept;
  if (kept_ < kKept) ++kept_;
}

std::size_t CallLog::Count(std::string_view op) const {
  for (const OpCount& c : counts_) {
    if (c.op == op) return c.count;
  }
  return 0;
}

std::vector<std::string> CallLog::Ops() const {
  std::vector<std::string> ops;
  ops.reserve(kept_);
  for (const auto& c : Calls()) ops.push_back(c.op);
  return ops;
}

void CallLog::Clear() {
  next_ = 0;
  kept_ = 0;
  total_ = 0;
  for (OpCount& c : counts_) c.count = 0;
}

}  // namespace engine
