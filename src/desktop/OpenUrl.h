#pragma once
#include <string>

#include "platform/WebAddress.h"

namespace platform {

// Opens an http or https address with the desktop's URL handler. Anything else (a file, a
// command, an empty string) is refused: false, nothing started, nothing said. When the desktop
// cannot take the address, Qt's own words are kept off standard error: with `failure` the reason
// goes there for the caller to report; without it the failure is said in one line.
bool OpenWebPage(const std::string& address, std::string* failure = nullptr);

// The reason given when the desktop could not start a browser and did not say why.
inline constexpr char kNoBrowser[] = "no web browser could be started";

}  // namespace platform
