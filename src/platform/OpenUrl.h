#pragma once
#include <string>

namespace platform {

// Opens an http or https address with the desktop's URL handler. Anything else (a file, a
// command, an empty string) is refused: false, nothing started.
bool OpenWebPage(const std::string& address);

bool IsWebAddress(const std::string& address);

}  // namespace platform
