/*
 * Replays scripted input into the aquarium view and records a hash per drawn frame. Open parses
 * the script into a list sorted by frame, and Install then hangs two callbacks on the view: one
 * runs as a frame begins and performs the actions that are due, the other runs once a frame is
 * drawn, writes its hash and queues right clicks. Both take their position from the scene's frame
 * count. A single failure flag gathers late actions, missing buttons and write errors until Close
 * reports it.
 */
#include "app/RunScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cinttypes>

#include "scene/FrameClock.h"
#include "settings/Settings.h"
#include "view/AquariumWnd.h"

namespace {

// A synthetic event's time: the frames' own clock, so double clicks are told apart the same way in
// every run.
constexpr std::uint64_t kMsPerFrame = kFrameTickMs;

// Open demands exactly four words for these verbs: frame, verb, X and Y. A new pointer verb needs
// an entry here and a branch in Perform; otherwise Open rejects its line.
bool NeedsPoint(const std::string& verb) {
    return verb == "move" || verb == "click" || verb == "press" || verb == "release" || verb == "rclick";
}

}  // namespace

// The script is read in full before the hash file is opened, so a bad script line leaves an
// existing hash file untouched.
bool CRunScript::Open(const std::string& hashPath, const std::string& scriptPath, std::string& why) {
    if (!scriptPath.empty()) {
        QFile file(QString::fromStdString(scriptPath));
        if (!file.open(QIODevice::ReadOnly)) {
            why = "cannot read the input script " + scriptPath + ": " + file.errorString().toStdString();
            return false;
        }
        int lineNo = 0;
        while (!file.atEnd()) {
            // Blank and comment lines count too, so the number in an error message matches the
            // line in the file.
            ++lineNo;
            QString line = QString::fromUtf8(file.readLine());
            // Without a '#' indexOf gives -1, and left(-1) keeps the whole line.
            line = line.left(line.indexOf(QLatin1Char('#'))).simplified();
            if (line.isEmpty()) continue;
            const QStringList words = line.split(QLatin1Char(' '));
            Action a;
            bool ok = words.size() >= 2;
            if (ok) a.frame = words[0].toULongLong(&ok);
            if (ok) a.verb = words[1].toStdString();
            if (ok && NeedsPoint(a.verb)) {
                bool okY = false;
                ok = words.size() == 4;
                if (ok) a.x = words[2].toInt(&ok);
                if (ok) a.y = words[3].toInt(&okY);
                ok = ok && okY;
            } else if (ok && (a.verb == "key" || a.verb == "button")) {
                ok = words.size() == 3;
                if (ok) a.name = words[2].toStdString();
                // Perform takes element 0 of the sequence, so it must hold exactly one key
                // combination.
                if (ok && a.verb == "key") ok = QKeySequence::fromString(words[2]).count() == 1;
            } else if (ok && a.verb == "count") {
                bool okCount = false;
                ok = words.size() == 4;
                if (ok) a.x = words[2].toInt(&ok);
                if (ok) a.y = words[3].toInt(&okCount);
                // The kind later indexes an array of kCreatureKindCount entries in Perform, which
                // does not check it again.
                ok = ok && okCount && a.x >= 0 && a.x < kCreatureKindCount && a.y >= 0 && a.y <= kMaxKindCount;
            } else {
                ok = false;
            }
            if (ok && a.frame == 0) ok = false;
            if (!ok) {
                why = scriptPath + ":" + std::to_string(lineNo) + ": cannot read '" + line.toStdString() + "'";
                return false;
            }
            m_actions.push_back(a);
        }
        // Both frame callbacks stop at the first later action, so they need this order. The stable
        // sort keeps actions of the same frame in the order they were written.
        std::stable_sort(m_actions.begin(), m_actions.end(),
                         [](const Action& l, const Action& r) { return l.frame < r.frame; });
    }
    if (!hashPath.empty()) {
        m_hashes = std::fopen(hashPath.c_str(), "w");
        if (!m_hashes) {
            why = "cannot write the frame hashes to " + hashPath;
            return false;
        }
    }
    return true;
}

// Buffered hash lines may reach the disk only in fclose, so its result counts as well. Clearing
// the pointer lets the destructor call this again without harm.
bool CRunScript::Close() {
    if (m_hashes && std::fclose(m_hashes) != 0) m_failed = true;
    m_hashes = nullptr;
    return !m_failed;
}

// The callbacks capture this object, so it must outlive their use by the view.
void CRunScript::Install(CAquariumWnd& view, AquariumSettings& settings) {
    m_settings = &settings;
    m_view = &view;
    // A web page named in the settings is not opened by a scripted F1.
    view.Wiring().openWebPage = [](const std::string&) { return true; };
    view.Wiring().frameBegins = [this] { FrameBegins(); };
    view.Wiring().frameDrawn = [this] { FrameDrawn(); };
}

void CRunScript::FrameBegins() {
    // What follows frame N happens as frame N + 1 begins, whatever draws it (the frame clock or
    // the window being shown), so every run sees it between the same two frames.
    const std::uint64_t drawn = m_view->Scene().Stats().FrameCount();
    // With 5 frames drawn, an action marked 5 is performed now, before frame 6, and one marked 6
    // ends the loop.
    for (Action& a : m_actions) {
        if (a.frame > drawn) break;
        if (a.done) continue;
        // A right click still not done here was queued after its frame but has not run before the
        // next one began, so the run is marked as failed.
        if (a.verb != "rclick") {
            Perform(a);
        } else if (!m_failed) {
            std::fprintf(stderr, "input script: the action after frame %" PRIu64 " came after frame %" PRIu64 "\n",
                         a.frame, drawn + 1);
            m_failed = true;
        }
    }
}

void CRunScript::FrameDrawn() {
    const std::uint64_t frame = m_view->Scene().Stats().FrameCount();
    if (m_hashes) {
        int w = 0, h = 0;
        const std::vector<std::uint8_t> pixels = m_view->Renderer().ReadLastFrame(w, h);
        // The hash covers the pixel bytes alone; the size is written beside it.
        const QByteArray hash = QCryptographicHash::hash(
            QByteArrayView(pixels.data(), static_cast<qsizetype>(pixels.size())), QCryptographicHash::Md5);
        if (std::fprintf(m_hashes, "%" PRIu64 " %dx%d %s\n", frame, w, h, hash.toHex().constData()) < 0)
            m_failed = true;
    }
    // A right click runs the tool bar's own event loop, in which the frames go on: it cannot happen
    // inside a frame, so it is queued to follow this one at once (nothing else is queued then).
    for (std::size_t i = 0; i < m_actions.size() && m_actions[i].frame <= frame; ++i)
        if (m_actions[i].frame == frame && m_actions[i].verb == "rclick")
            QMetaObject::invokeMethod(qApp, [this, i] { Perform(m_actions[i]); }, Qt::QueuedConnection);
}

void CRunScript::Perform(Action& a) {
    // Set before anything is sent: a right click runs an event loop in which FrameBegins is called
    // again, and it would otherwise take this action for a late one.
    a.done = true;
    const QPointF at(a.x, a.y);
    const QPointF global = m_view->mapToGlobal(at);
    const std::uint64_t time = a.frame * kMsPerFrame;
    // Callers update m_buttons first, because Qt's button state includes the button on its press
    // and leaves it out on its release.
    auto mouse = [&](QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent e(type, at, at, global, button, Qt::MouseButtons(m_buttons), Qt::NoModifier);
        e.setTimestamp(time);
        QCoreApplication::sendEvent(m_view, &e);
    };
    if (a.verb == "key") {
        const QKeyCombination key = QKeySequence::fromString(QString::fromStdString(a.name))[0];
        // Only a one-character name carries text: "1" sends "1", while "F1" sends none.
        const QString text = a.name.size() == 1 ? QString::fromStdString(a.name) : QString();
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
        press.setTimestamp(time);
        QCoreApplication::sendEvent(m_view, &press);
        QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), text);
        release.setTimestamp(time);
        QCoreApplication::sendEvent(m_view, &release);
    } else if (a.verb == "move") {
        mouse(QEvent::MouseMove, Qt::NoButton);
    } else if (a.verb == "press" || a.verb == "click") {
        m_buttons |= Qt::LeftButton;
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        if (a.verb == "click") {
            m_buttons &= ~Qt::LeftButton;
            mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
        }
    } else if (a.verb == "release") {
        m_buttons &= ~Qt::LeftButton;
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
    } else if (a.verb == "rclick") {
        m_buttons |= Qt::RightButton;
        mouse(QEvent::MouseButtonPress, Qt::RightButton);  // runs the tool bar until it closes
        m_buttons &= ~Qt::RightButton;
    } else if (a.verb == "button") {
        QWidget* modal = QApplication::activeModalWidget();
        // The button is found by its object name, at any depth inside the dialog.
        auto* button = modal ? modal->findChild<QAbstractButton*>(QString::fromStdString(a.name)) : nullptr;
        if (!button) {
            std::fprintf(stderr, "input script: no button '%s' is up after frame %" PRIu64 "\n", a.name.c_str(),
                         a.frame);
            m_failed = true;
            return;
        }
        button->click();
    } else if (a.verb == "count") {
        // ApplyFishCounts is given the whole set, so the current counts are copied and just the
        // one named is replaced.
        std::int32_t counts[kCreatureKindCount];
        std::copy(std::begin(m_settings->fishCount), std::end(m_settings->fishCount), counts);
        counts[a.x] = a.y;
        ApplyFishCounts(*m_settings, counts);
    }
}
