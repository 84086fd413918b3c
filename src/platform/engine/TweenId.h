#pragma once
// Tween ids: a string or an object's address. TweenKey is the non-owning form used for lookups,
// so asking about an id every frame costs no allocation; TweenId is what a tween stores.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TweenKey {
 public:
  enum class Kind : std::uint8_t { None, String, Pointer };

  TweenKey() = default;
  TweenKey(std::nullptr_t) {}
  TweenKey(const char* s) : kind_(s ? Kind::String : Kind::None), str_(s ? s : "") {}
  TweenKey(std::string_view s) : kind_(Kind::String), str_(s) {}
  TweenKey(const std::string& s) : kind_(Kind::String), str_(s) {}
  TweenKey(const void* p) : kind_(p ? Kind::Pointer : Kind::None), ptr_(p) {}

  Kind kind() const { return kind_; }
  std::string_view str() const { return str_; }
  const void* ptr() const { return ptr_; }

 private:
  Kind kind_ = Kind::None;
  std::string_view str_;
  const void* ptr_ = nullptr;
};

class TweenId {
 public:
  TweenId() = default;
  explicit TweenId(TweenKey key) : kind_(key.kind()), str_(key.str()), ptr_(key.ptr()) {}

  TweenKey::Kind kind() const { return kind_; }
  bool Matches(TweenKey key) const {
    if (key.kind() != kind_ || kind_ == TweenKey::Kind::None) return false;
    return kind_ == TweenKey::Kind::String ? str_ == key.str() : ptr_ == key.ptr();
  }
  TweenKey key() const {
    if (kind_ == TweenKey::Kind::String) return TweenKey(std::string_view(str_));
    return TweenKey(ptr_);
  }

 private:
  TweenKey::Kind kind_ = TweenKey::Kind::None;
  std::string str_;
  const void* ptr_ = nullptr;
};

}  // namespace engine
