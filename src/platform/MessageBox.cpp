#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

void ShowMessage(const std::string& text, const std::string& caption) {
    const char* mode = std::getenv("QUELVANE_MESSAGES");
    if ((mode && std::strcmp(mode, "stderr") == 0) ||
        !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // One message, one line: a text laid out over several lines for a box is joined up.
        std::string line;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] != '\n' && text[at] != '\r')
                line += text[at];
            else if (!line.empty() && line.back() != ' ' && at + 1 < text.size())
                line += ' ';
        }
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), line.c_str());
        std::fflush(stderr);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.exec();
}

}  // namespace platform
