#pragma once
// Whether a text from the settings file may be handed to the desktop as a web page (OpenWebPage in
// desktop/OpenUrl.h): a valid http or https address with a host.
#include <string>

namespace platform {

bool IsWebAddress(const std::string& address);

}  // namespace platform
