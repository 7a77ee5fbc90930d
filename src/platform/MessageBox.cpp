/*
 * Offers a message to the installed reporter first, and writes it to standard error as one line
 * when there is none, it returns false or the environment asks for that.
 */
#include "platform/MessageBox.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

std::atomic<MessageReporter> g_reporter{nullptr};

}  // namespace

void SetMessageReporter(MessageReporter reporter) {
    g_reporter.store(reporter);
}

void ShowMessage(const std::string& text, const std::string& caption, MessageOwner owner) {
    const char* mode = std::getenv("QUELVANE_MESSAGES");
    const bool toStderr = mode && std::strcmp(mode, "stderr") == 0;
    if (const MessageReporter reporter = g_reporter.load();
        !toStderr && reporter && reporter(text, caption, owner))
        return;
    // One message, one line: a text laid out over several lines for a box is joined up.
    std::string line;
    // For "a\r\nb" the \r adds a space and the \n, finding one already there, adds none, giving "a
    // b".
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\n' && text[at] != '\r')
            line += text[at];
        else if (!line.empty() && line.back() != ' ' && at + 1 < text.size())
            line += ' ';
    }
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), line.c_str());
    std::fflush(stderr);
}

}  // namespace platform
