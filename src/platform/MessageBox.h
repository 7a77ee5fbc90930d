#pragma once
// Messages for the user, with an explicit caption. Code that has no window of its own (the settings
// file, the picture show, the sea floor) says them here; the program's start installs the reporter
// that shows them in a message box (desktop/MessageDialog.h), so none of that code links a widgets
// library. Without a reporter, or with QUELVANE_MESSAGES=stderr in the environment (tests,
// automation), the message goes to standard error as "caption: text".
#include <string>

namespace platform {

inline constexpr const char* kAppName = "Quelvane";

// The window a message belongs to: the dialog whose action it reports, which its box stands over
// and which is active again once the box has closed. This layer names no window: the message box
// makes an owner of a window and finds the window again (desktop/MessageDialog.h). None: the box
// belongs to the window the user is in.
struct MessageOwner {
    const void* window = nullptr;
};

void ShowMessage(const std::string& text, const std::string& caption = kAppName, MessageOwner owner = {});

// Shows a message and returns true, or returns false when it cannot (the message then goes to
// standard error).
using MessageReporter = bool (*)(const std::string& text, const std::string& caption, MessageOwner owner);

// Installs the reporter ShowMessage hands its messages to; nullptr removes it.
void SetMessageReporter(MessageReporter reporter);

}  // namespace platform
