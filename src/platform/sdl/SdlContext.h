#pragma once
// SDL's video, events and the font library for the lifetime of this object.
#include <string>

namespace sdl {

class SdlContext {
 public:
  // withVideo false: only what offscreen drawing needs (the font library).
  explicit SdlContext(bool withVideo = true);
  ~SdlContext();
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool video_ = false;
  bool ttf_ = false;
  bool ok_ = false;
  std::string error_;
};

}  // namespace sdl
