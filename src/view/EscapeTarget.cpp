#include "view/EscapeTarget.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

namespace {
// Windows remembered since the last click in the tank: more than the program ever shows at once.
constexpr std::size_t kRemembered = 8;
}  // namespace

CEscapeTarget::CEscapeTarget(QWindow& tank) : m_tank(tank) {
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        // The keyboard gone to no window, or to the tank, says nothing of the user: a window
        // manager does either as a dialog closes.
        if (now && !IsTank(now)) Entered(now);
    });
}

bool CEscapeTarget::IsTank(const QWindow* window) const {
    const QWindow* top = &m_tank;
    while (top->parent()) top = top->parent();
    return window == &m_tank || window == top;
}

void CEscapeTarget::ClickedInTank() {
    m_entered.clear();
}

void CEscapeTarget::Entered(QWindow* window) {
    // A chooser or message box stands for the window it belongs to, which outlives it: the window
    // it is transient for, up to the one that belongs to the tank.
    while (window && window->transientParent() && !IsTank(window->transientParent()))
        window = window->transientParent();
    if (!window || IsTank(window)) return;
    std::erase_if(m_entered, [&](const QPointer<QWindow>& w) { return !w || w == window; });
    m_entered.insert(m_entered.begin(), window);
    if (m_entered.size() > kRemembered) m_entered.resize(kRemembered);
}

QWindow* CEscapeTarget::Target() const {
    for (const QPointer<QWindow>& w : m_entered)
        if (w && w->isVisible()) return w;
    return nullptr;
}
