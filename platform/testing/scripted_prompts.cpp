/*
 * Takes the place of the installed prompts on construction and puts the earlier ones back on
 * destruction. Each request is recorded first and then answered from the front of the queue for
 * its kind, so a test queues its answers before it drives the code that asks.
 */
#include "platform/testing/scripted_prompts.h"

namespace quenby::testing {
namespace {

// Takes the front answer off the queue; an empty queue gives the fallback instead.
template <typename T>
T Next(std::deque<T>& answers, T fallback) {
  if (answers.empty()) return fallback;
  T answer = answers.front();
  answers.pop_front();
  return answer;
}

// The answer of a user who dismisses the box without agreeing.
PromptAnswer Dismissal(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::YesNo: return PromptAnswer::No;
    // The remaining button sets are all dismissed with Cancel.
    default: return PromptAnswer::Cancel;
  }
}

}  // namespace

ScriptedPrompts::ScriptedPrompts() : previous_(InstallPrompts(this)) {}
ScriptedPrompts::~ScriptedPrompts() { InstallPrompts(previous_); }

PromptAnswer ScriptedPrompts::Message(const MessagePrompt& prompt) {
  messages.push_back(prompt);
  return Next(messageAnswers, Dismissal(prompt.buttons));
}

FileDialogResult ScriptedPrompts::OpenFile(const FileDialogRequest& request) {
  openRequests.push_back(request);
  return Next(openAnswers, FileDialogResult{});
}

FileDialogResult ScriptedPrompts::SaveFile(const FileDialogRequest& request) {
  saveRequests.push_back(request);
  return Next(saveAnswers, FileDialogResult{});
}

ColourResult ScriptedPrompts::ChooseColour(const ColourRequest& request) {
  colourRequests.push_back(request);
  // With no queued answer, the request's initial colour goes back alongside the false.
  return Next(colourAnswers, ColourResult{false, request.initial, 0});
}

FolderResult ScriptedPrompts::BrowseForFolder(const FolderRequest& request) {
  folderRequests.push_back(request);
  return Next(folderAnswers, FolderResult{});
}

}  // namespace quenby::testing
