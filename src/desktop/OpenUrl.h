#pragma once
#include <string>

#include "platform/MessageBox.h"
#include "platform/WebAddress.h"

namespace desktop {

// Opens an http or https address with the desktop's URL handler. Anything else (a file, a
// command, an empty string) is refused: false, nothing started, nothing said. When the desktop
// cannot take the address, Qt's own words are kept off standard error: with `failure` the reason
// goes there for the caller to report; without it the failure is said to the user as
// SayWebPageFailure says it.
bool OpenWebPage(const std::string& address, std::string* failure = nullptr);

// The reason given when the desktop could not start a browser and did not say why.
inline constexpr char kNoBrowser[] = "no web browser could be started";

// Tells the user that a web page could not be opened, and why (kNoBrowser when the reason is empty),
// through the program's messages (platform/MessageBox.h): a box on the desktop, so that a user who
// started the program from a menu sees it too. The box stands over `owner`, the window whose link
// failed, when one is named.
void SayWebPageFailure(const std::string& reason, platform::MessageOwner owner = {});

}  // namespace desktop
