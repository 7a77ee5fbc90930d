#pragma once
#include <string>

#include "platform/MessageBox.h"
#include "platform/WebAddress.h"

namespace desktop {

// Opens an http or https address with the desktop's opener (xdg-open; where there is none, the
// browser in $DEFAULT_BROWSER or $BROWSER, else a browser commonly installed), started with the
// environment the user started the program with (platform/UserEnvironment.h), never the one the
// program made for itself. Anything else (a file, a command, an empty string) is refused: false,
// nothing started, nothing said. When no opener can be started, with `failure` the reason goes there
// for the caller to report; without it the failure is said to the user as SayWebPageFailure says it.
bool OpenWebPage(const std::string& address, std::string* failure = nullptr);

// The reason given when no opener or browser is found.
inline constexpr char kNoBrowser[] = "no web browser could be started";

// Tells the user that a web page could not be opened, and why (kNoBrowser when the reason is empty),
// through the program's messages (platform/MessageBox.h): a box on the desktop, so that a user who
// started the program from a menu sees it too. The box stands over `owner`, the window whose link
// failed, when one is named.
void SayWebPageFailure(const std::string& reason, platform::MessageOwner owner = {});

}  // namespace desktop
