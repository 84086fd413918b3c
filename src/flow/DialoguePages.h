#pragma once
// The pages of one dialogue, turned one input at a time. Each page is a translation key: the
// prefix followed by the page number ("Dialogue0" ... "Dialogue4"). Pages show in full at once
// here; a typewriter that types them out plugs in through ShowPageAction.
#include <string>

#include "platform/engine/Event.h"

class DialoguePages {
 public:
  // Raised with each page's key as it comes up.
  static inline thread_local engine::Event<const std::string&> ShowPageAction;

  DialoguePages(std::string prefix, int pageCount) : prefix_(std::move(prefix)), pageCount_(pageCount) {}

  void SetPageCount(int count) { pageCount_ = count < 1 ? 1 : count; }
  int pageCount() const { return pageCount_; }
  int currentDialogueIndex() const { return index_; }
  std::string CurrentKey() const { return prefix_ + std::to_string(index_); }

  void Open() {
    index_ = 0;
    ShowPageAction.Invoke(CurrentKey());
  }
  bool IsEnd() const { return index_ >= pageCount_ - 1; }
  void Next() {
    ++index_;
    ShowPageAction.Invoke(CurrentKey());
  }

 private:
  std::string prefix_;
  int pageCount_;
  int index_ = 0;
};
