#pragma once
// Locales that trip a program up, for tests of what it writes and reads whatever the user's locale:
// one with a decimal comma, one whose case folding differs from ASCII. The system's own when it is
// installed; otherwise one is compiled from the system's locale sources (the `locales` package) into
// a scratch directory and found through LOCPATH. Inactive, with the reason, when neither can be had:
// the test then skips.
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestEnv.h"

namespace testenv {

// Switches LC_ALL to the UTF-8 locale made from `source` (de_DE, tr_TR) while it lives, and back
// afterwards; inactive, with the reason, when it cannot be had or `works` says it does not behave
// as the test needs.
class ScopedLocale {
public:
    ScopedLocale(const std::string& source, bool (*works)(), const char* worksWhy) : name_(source + ".UTF-8") {
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        if (std::setlocale(LC_ALL, name_.c_str())) {
            active_ = true;
        } else if (Compile(source)) {
            active_ = std::setlocale(LC_ALL, name_.c_str()) != nullptr;
            if (!active_) why_ = "the compiled locale does not load";
        }
        if (active_ && !works()) {
            why_ = worksWhy;
            Restore();
        }
    }
    ~ScopedLocale() { Restore(); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool Active() const { return active_; }
    const std::string& Why() const { return why_; }

private:
    bool Compile(const std::string& source) {
        const std::string check = "test -r /usr/share/i18n/locales/" + source + " && command -v localedef >/dev/null";
        if (std::system(check.c_str()) != 0) {
            why_ = "no " + name_ + " locale and no locale sources to make one (package locales)";
            return false;
        }
        const std::string dir = MakeScratchDir("locale");
        const std::string command = "localedef -i " + source + " -f UTF-8 '" + dir + "/" + name_ + "' 2>/dev/null";
        if (dir.empty() || std::system(command.c_str()) != 0) {
            why_ = "localedef could not make " + name_;
            return false;
        }
        setenv("LOCPATH", dir.c_str(), 1);
        return true;
    }
    void Restore() {
        if (active_) std::setlocale(LC_ALL, saved_.c_str());
        active_ = false;
    }

    std::string name_;
    std::string saved_;
    std::string why_;
    bool active_ = false;
};

// A locale that writes numbers with a decimal comma.
class CommaLocale : public ScopedLocale {
public:
    CommaLocale()
        : ScopedLocale("de_DE", [] {
              char text[16];
              std::snprintf(text, sizeof text, "%.1f", 0.5);
              return std::string(text) == "0,5";
          }, "the locale does not write a decimal comma") {}
};

// A locale whose tolower leaves 'I' as it is (its lower case is the dotless i, not a byte of its
// own): the case where folding names with the C library goes wrong.
class TurkishLocale : public ScopedLocale {
public:
    TurkishLocale()
        : ScopedLocale("tr_TR", [] { return std::tolower('I') != 'i'; },
                       "the locale's tolower folds 'I' to 'i' all the same") {}
};

}  // namespace testenv
