#pragma once
// A locale that writes numbers with a decimal comma, for tests of what the program writes and reads
// whatever the user's locale. The system's own de_DE.UTF-8 when it is installed; otherwise one is
// compiled from the system's locale sources (the `locales` package) into a scratch directory and
// found through LOCPATH. Empty, with the reason, when neither can be had: the test then skips.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestEnv.h"

namespace testenv {

// Switches LC_ALL to the comma locale while it lives, and back afterwards.
class CommaLocale {
public:
    CommaLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        if (std::setlocale(LC_ALL, kName)) {
            active_ = true;
        } else if (Compile()) {
            active_ = std::setlocale(LC_ALL, kName) != nullptr;
            if (!active_) why_ = "the compiled locale does not load";
        }
        if (active_) {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", 0.5);
            if (std::string(text) != "0,5") {
                why_ = "the locale does not write a decimal comma";
                Restore();
            }
        }
    }
    ~CommaLocale() { Restore(); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return active_; }
    const std::string& Why() const { return why_; }

private:
    static constexpr const char* kName = "de_DE.UTF-8";

    bool Compile() {
        if (std::system("test -r /usr/share/i18n/locales/de_DE && command -v localedef >/dev/null") != 0) {
            why_ = "no de_DE.UTF-8 locale and no locale sources to make one (package locales)";
            return false;
        }
        const std::string dir = MakeScratchDir("locale");
        const std::string command = "localedef -i de_DE -f UTF-8 '" + dir + "/" + kName + "' 2>/dev/null";
        if (dir.empty() || std::system(command.c_str()) != 0) {
            why_ = "localedef could not make de_DE.UTF-8";
            return false;
        }
        setenv("LOCPATH", dir.c_str(), 1);
        return true;
    }
    void Restore() {
        if (active_) std::setlocale(LC_ALL, saved_.c_str());
        active_ = false;
    }

    std::string saved_;
    std::string why_;
    bool active_ = false;
};

}  // namespace testenv
