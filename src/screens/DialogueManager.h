#pragma once
// The dialogue frame of the opening and the end dialogue: each page (a translation key, "Dialogue0"
// ... or "EndDialogue0" ...) is typed out into the "Dialogue" view's page text; a press while it
// types completes the page, the next press turns it. A blinking sign shows once a page is complete.
#include <memory>
#include <string>

#include "flow/DialoguePages.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "screens/CustomTAnimSoundWriter.h"
#include "screens/CustomTextAnimatorPlayer.h"

namespace engine {
class Image;
class Scene;
}  // namespace engine

class DialogueManager : public engine::Component {
 public:
  enum class TypewriterState { None = 0, Start = 1, Showed = 2 };
  // The languages whose characters are typed more slowly, and how much more slowly.
  static constexpr double kSlowLanguageSpeed = 0.4;
  static constexpr double kSignBlinkSeconds = 0.5;
  static constexpr double kFrameSeconds = 0.2;

  static DialogueManager* Instance(engine::Scene* scene = nullptr);

  CustomTextAnimatorPlayer player;
  engine::Image* dialogueContinueSignImage = nullptr;
  int maxDialogueAmount = 5;
  int maxEndDialogueAmount = 4;
  int currentDialogueIndex = 0;
  TypewriterState state = TypewriterState::None;

  void ShowDialogueFrame();
  void ShowEndDialogueFrame();
  void HideDialogueFrame();
  bool IsEndOfDialogue();
  bool IsEndOfEndDialogue();
  void TryShowNextDialogue();
  void TryShowNextEndDialogue();
  void UpdatedDialogueText(const std::string& phraseName);
  void SetTypewriterSpeed();
  void ShowDialogueContinueSign();
  void HideDialogueContinueSign();
  void ChangeTypewriterStateToStart();
  void ChangeTypewriterStateToShowed();

  const CustomTAnimSoundWriter* soundWriter() const { return soundWriter_.get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BindView();
  // The page shown again in the language just chosen, as far typed as it was.
  void RetranslatePage();
  void Open(DialoguePages& pages, int count);
  bool IsEnd(const DialoguePages& pages);
  void TryShowNext(DialoguePages& pages);

  static inline thread_local DialogueManager* instance_ = nullptr;
  DialoguePages opening_{"Dialogue", 5};
  DialoguePages ending_{"EndDialogue", 4};
  std::unique_ptr<CustomTAnimSoundWriter> soundWriter_;
  engine::GameObject* panel_ = nullptr;
  engine::EventToken startToken_ = 0, showedToken_ = 0, hideFrameToken_ = 0, languageToken_ = 0;
  std::string phraseName_;  // the page's key
  bool subscribed_ = false;
};
