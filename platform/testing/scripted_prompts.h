#pragma once
// Test double of the UI-prompt seam: installs itself for its lifetime,
// records every prompt and answers from queues (or with "cancel"/"no"/"ok"
// when a queue is empty), so no test ever waits on a modal box.
//
//   quenby::testing::ScriptedPrompts prompts;
//   prompts.messageAnswers.push_back(quenby::PromptAnswer::Yes);
//   ... drive the window ...
//   ASSERT_EQ(prompts.messages.size(), 1u);
//   EXPECT_EQ(prompts.messages[0].icon, quenby::PromptIcon::Question);
#include <deque>
#include <vector>

#include "platform/win/prompts.h"

namespace quenby::testing {

class ScriptedPrompts : public UiPrompts {
 public:
  ScriptedPrompts();
  ~ScriptedPrompts() override;
  ScriptedPrompts(const ScriptedPrompts&) = delete;
  ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

  PromptAnswer Message(const MessagePrompt& prompt) override;
  FileDialogResult OpenFile(const FileDialogRequest& request) override;
  FileDialogResult SaveFile(const FileDialogRequest& request) override;
  ColourResult ChooseColour(const ColourRequest& request) override;
  FolderResult BrowseForFolder(const FolderRequest& request) override;

  // What was asked, in order.
  std::vector<MessagePrompt> messages;
  std::vector<FileDialogRequest> openRequests;
  std::vector<FileDialogRequest> saveRequests;
  std::vector<ColourRequest> colourRequests;
  std::vector<FolderRequest> folderRequests;

  // What to answer, front first.
  std::deque<PromptAnswer> messageAnswers;
  std::deque<FileDialogResult> openAnswers;
  std::deque<FileDialogResult> saveAnswers;
  std::deque<ColourResult> colourAnswers;
  std::deque<FolderResult> folderAnswers;

 private:
  UiPrompts* previous_;
};

}  // namespace quenby::testing
