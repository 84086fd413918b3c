#pragma once
// The localization service with the system's locale: the user's first preferred locale as SDL
// reports it, else the LANG or LC_ALL environment, as a culture name ("zh-TW", "fr").
#include <string>
#include <string_view>

#include "platform/engine/Localization.h"

namespace sdl {

// "zh_TW.UTF-8@x" -> "zh-TW"; "C" and "POSIX" name no language and give "".
std::string CultureFromPosixLocale(std::string_view locale);

class SdlLocalizationService : public engine::LocalizationService {
 public:
  using engine::LocalizationService::LocalizationService;

 protected:
  engine::PlatformLocale QueryPlatformLocale() const override;
};

}  // namespace sdl
