#pragma once
// The audio service and its headless default.
#include "platform/engine/AudioMixer.h"
#include "platform/engine/HeadlessAudioMixer.h"
