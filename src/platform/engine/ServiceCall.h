#pragma once
// A call made to a headless service, kept so tests can check what the game asked for.
// Each service documents which fields its operations fill.
#include <cstddef>
#include <iterator>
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

// The calls made to a service: the latest kKept in full, and a count of every operation since the
// last Clear. A headless service may run for millions of calls (a solver's search), so the record
// is bounded; once full, each new call overwrites the oldest and reuses its storage.
class CallLog {
 public:
  static constexpr std::size_t kKept = 1024;

  // The kept calls, oldest first.
  class View {
   public:
    class Iterator {
     public:
      using value_type = ServiceCall;
      using difference_type = std::ptrdiff_t;
      using reference = const ServiceCall&;
      using pointer = const ServiceCall*;
      using iterator_category = std::forward_iterator_tag;
      Iterator() = default;
      Iterator(const View* view, std::size_t i) : view_(view), i_(i) {}
      reference operator*() const { return (*view_)[i_]; }
      pointer operator->() const { return &(*view_)[i_]; }
      Iterator& operator++() {
        ++i_;
        return *this;
      }
      Iterator operator++(int) {
        Iterator old = *this;
        ++i_;
        return old;
      }
      bool operator==(const Iterator& o) const { return i_ == o.i_; }

     private:
      const View* view_ = nullptr;
      std::size_t i_ = 0;
    };

    View(const std::vector<ServiceCall>& ring, std::size_t first, std::size_t count)
        : ring_(&ring), first_(first), count_(count) {}
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const ServiceCall& operator[](std::size_t i) const { return (*ring_)[(first_ + i) % kKept]; }
    const ServiceCall& front() const { return (*this)[0]; }
    const ServiceCall& back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

   private:
    const std::vector<ServiceCall>* ring_;
    std::size_t first_;
    std::size_t count_;
  };

  void Add(std::string_view op, std::string_view name = {}, std::string_view text = {}, double value = 0, double value2 = 0);
  View Calls() const { return View(ring_, kept_ < kKept ? 0 : next_, kept_); }
  // Every call of the operation since the last Clear, kept or not.
  std::size_t Count(std::string_view op) const;
  // Every call since the last Clear.
  std::size_t Total() const { return total_; }
  // The operation names of the kept calls in order, for compact assertions.
  std::vector<std::string> Ops() const;
  void Clear();

 private:
  struct OpCount {
    std::string op;
    std::size_t count;
  };
  std::vector<ServiceCall> ring_;  // slots outlive Clear, so their strings keep their storage
  std::size_t next_ = 0;           // the slot the next call goes to
  std::size_t kept_ = 0;
  std::size_t total_ = 0;
  std::vector<OpCount> counts_;
};

}  // namespace engine
