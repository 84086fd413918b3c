#pragma once
// The common ground of the two options screens: a selector menu over the setting rows, with the
// settings' sliders and value texts (OptionsSettings) bound to the same view. A slider gets its
// SliderEventTrigger when the view is bound, and the rows the platform hides are closed up.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/UIViews.h"
#include "platform/engine/UIWidgets.h"
#include "screens/HiddenRowGaps.h"
#include "screens/SelectorMenuUIManager.h"
#include "screens/SliderEventTrigger.h"
#include "settings/OptionsSettings.h"

template <LayoutScreen Slot>
class OptionsMenuUIManager : public LayoutMenuUIManager<Slot>, public OptionsSettings {
 public:
  // A pointer passing over rows while it drags a slider moves no selection (the drag is the slider's).
  void SetSelectorPositionByPointerEnter(const engine::GameObject* go, int index) {
    for (engine::Slider* s : {masterSlider, musicSlider, sfxSlider, languageSlider, resolutionSlider, wholePixelsSlider,
                              frameRateSlider, promptOnRestartSlider}) {
      if (s && s->IsPressed()) return;
    }
    LayoutMenuUIManager<Slot>::SetSelectorPositionByPointerEnter(go, index);
  }

  // One "Horizontal" press on the selected row.
  void TryToChangeSettingValue(float inputValue) {
    const int row = this->GetCurrentSelectButtonIndex();
    for (const std::string& name : this->Rows()) {
      if (this->IndexOfRow(name) == row) return TryToChangeSettingOfRow(name, inputValue);
    }
  }

 protected:
  OptionsMenuUIManager(std::string view, bool withPromptOnRestart)
      : LayoutMenuUIManager<Slot>(std::move(view), {}, 0), OptionsSettings(withPromptOnRestart) {}

  void Awake() override {
    SelectorMenuUIManager::Awake();
    BindOptions();
  }
  void Start() override {
    if (!this->IsBound()) {
      SelectorMenuUIManager::Start();
      BindOptions();
    }
  }

 private:
  void BindOptions() {
    const engine::UIView* view = this->engine().ui().FindView("Game", this->viewName());
    if (!view || !view->root()) return;
    if (view->root() != compacted_.get()) {
      HiddenRowGaps::Close(*view);  // the rows this platform hides leave no holes
      compacted_ = view->root();
    }
    BindSettings(this->engine(), *view);
    for (engine::Slider* s : {masterSlider, musicSlider, sfxSlider, languageSlider, resolutionSlider, wholePixelsSlider,
                              frameRateSlider, promptOnRestartSlider}) {
      if (s && !s->gameObject().template GetComponent<SliderEventTrigger>()) s->gameObject().template AddComponent<SliderEventTrigger>();
    }
  }

  engine::ObjectRef compacted_;
};
