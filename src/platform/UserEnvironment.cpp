#include "platform/UserEnvironment.h"

#include <optional>

namespace platform {

namespace {

// Written once, before any thread, and only read after.
std::optional<QProcessEnvironment>& Kept() {
    static std::optional<QProcessEnvironment> kept;
    return kept;
}

}  // namespace

void KeepUserEnvironment() {
    Kept() = QProcessEnvironment::systemEnvironment();
}

QProcessEnvironment UserEnvironment() {
    return Kept() ? *Kept() : QProcessEnvironment::systemEnvironment();
}

}  // namespace platform
