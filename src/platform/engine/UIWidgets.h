#pragma once
// Every UI widget in one include, for screens' code that binds to a layout.
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/CanvasGroupChain.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
