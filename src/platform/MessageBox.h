#pragma once
// Message boxes with an explicit caption. With QUELVANE_MESSAGES=stderr in the environment (tests,
// automation) the message goes to standard error as "caption: text" instead of a blocking dialog.
#include <string>

namespace platform {

inline constexpr const char* kAppName = "Quelvane";

void ShowMessage(const std::string& text, const std::string& caption = kAppName);

}  // namespace platform
