/*
 * Runs a modal chooser for one existing file, with shortcut places, a list of folders and matching
 * files, and a field that takes a typed path. Ask finds a folder to start in, runs the dialog and
 * returns the chosen path, or an empty string when it is cancelled. SetDirectory fills the list
 * and sets m_dir, the folder that list entries and relative names are joined to. Names read from
 * the disk stay bytes up to the result, and their QString forms serve the display. The list and
 * the field both end in Choose, which stores the path and accepts.
 */
#include "ui/FileChooser.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <memory>

#include "platform/IniFile.h"
#include "desktop/OwnedDialog.h"
#include "desktop/WorkAreaFit.h"
#include "settings/Settings.h"
#include "ui/DialogFont.h"

namespace {

constexpr int kNameRole = Qt::UserRole;  // the entry's name (or a place's path) as bytes
constexpr int kFolderRole = Qt::UserRole + 1;

// Folds ASCII letters alone, so the result does not depend on the locale: "A.BMP" ends with
// ".bmp", while other bytes must be equal. The size check keeps the iterator arithmetic inside the
// name.
bool EndsWithNoCase(const std::string& name, const std::string& tail) {
    if (tail.size() > name.size()) return false;
    return std::equal(
        tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()), [](char a, char b) {
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            return lower(a) == lower(b);
        });
}

QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// For the eye only: bytes that are not UTF-8 show as a replacement mark.
QString Shown(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// stat follows links, so a link to a folder counts as a folder. An empty path gives false, which
// callers use to pass over a place that is not set.
bool IsDirectory(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "/a/b" gives "/a" and "/a" gives "/". Expects no trailing slash, which Normalise takes off.
std::string Parent(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    return QFile::encodeName(QDir::homePath()).toStdString();
}

// "." and ".." and repeated slashes taken out of an absolute path.
std::string Normalise(const std::string& full) {
    std::vector<std::string> parts;
    // Without another slash the end of the text stands in for one; at then becomes full.size() + 1
    // and the loop ends.
    for (std::size_t at = 0; at <= full.size();) {
        std::size_t slash = full.find('/', at);
        if (slash == std::string::npos) slash = full.size();
        const std::string part = full.substr(at, slash - at);
        if (part == "..") {
            // At the root ".." has nothing to remove and is dropped, so "/../a" is "/a". This
            // works on the text alone: after a symbolic link, ".." leads back to the folder that
            // holds the link.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = slash + 1;
    }
    // "/a/./b//../c" leaves the parts a and c and becomes "/a/c"; no parts at all means the root.
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

// Normalising makes this work for the root, where dir + "/" doubles the slash, and for the list's
// ".." entry, which turns into the parent folder.
std::string Join(const std::string& dir, const std::string& name) {
    return Normalise(dir + "/" + name);
}

// The slash after a folder belongs to the shown text; kNameRole holds the bare name, ready for
// Join. The list the item is added to takes ownership of it.
QListWidgetItem* Entry(const std::string& name, bool folder, const QIcon& icon) {
    auto* item = new QListWidgetItem(icon, Shown(name) + (folder ? QStringLiteral("/") : QString()));
    item->setData(kNameRole, Bytes(name));
    item->setData(kFolderRole, folder);
    return item;
}

}  // namespace

// With "/home/u" as home, "~/x" becomes "/home/u/x", but "~x" is an ordinary name inside dir. An
// absolute path ignores dir.
std::string ResolveTypedPath(const std::string& dir, const std::string& typed) {
    if (typed == "~" || typed.rfind("~/", 0) == 0) return Normalise(HomeDirectory() + typed.substr(1));
    if (!typed.empty() && typed[0] == '/') return Normalise(typed);
    return Join(dir, typed);
}

CFileChooser::CFileChooser(const FileChooserKind& kind, QWidget* parent) : QDialog(parent), m_kind(kind) {
    setWindowTitle(kind.title);
    // The face of the program's other dialogs.
    setFont(DialogFont(12));

    m_where = new QLabel(this);
    m_where->setTextFormat(Qt::PlainText);
    // The ignored width hint keeps a long path from widening the dialog; ShowWhere cuts the text
    // to the width the label has.
    m_where->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_places = new QListWidget(this);
    m_places->setFixedWidth(130);
    m_list = new QListWidget(this);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_name = new QLineEdit(this);
    m_types = new QComboBox(this);
    // The single entry tells the user what is listed; the filtering itself goes by
    // m_kind.extensions in SetDirectory.
    m_types->addItem(kind.typesCaption);
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A reason too long for one line goes on to the next; a long path is cut in its middle instead.
    m_status->setWordWrap(true);
    m_open = new QPushButton(QStringLiteral("&Open"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* nameLabel = new QLabel(QStringLiteral("File &name:"), this);
    nameLabel->setBuddy(m_name);
    auto* typesLabel = new QLabel(QStringLiteral("Files of &type:"), this);
    typesLabel->setBuddy(m_types);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Look in:"), this), 0, 0);
    layout->addWidget(m_where, 0, 1, 1, 2);
    layout->addWidget(m_places, 1, 0);
    layout->addWidget(m_list, 1, 1, 1, 2);
    layout->addWidget(nameLabel, 2, 0);
    layout->addWidget(m_name, 2, 1);
    layout->addWidget(m_open, 2, 2);
    layout->addWidget(typesLabel, 3, 0);
    layout->addWidget(m_types, 3, 1);
    layout->addWidget(m_cancel, 3, 2);
    layout->addWidget(m_status, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    resize(620, 420);
    // Smaller where the screen's work area cannot hold it.
    desktop::CWorkAreaFit::Attach(this);

    // Enter acts once: in the field through Open, in the list on its current entry; no button is a
    // default one that would click as well.
    for (QPushButton* b : {m_open, m_cancel}) b->setAutoDefault(false);
    connect(m_list, &QListWidget::itemActivated, this, &CFileChooser::Activate);
    connect(m_list, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { OnCurrentChanged(item); });
    connect(m_places, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QByteArray path = item->data(kNameRole).toByteArray();
        if (!SetDirectory(path.toStdString()))
            ShowStatus(QStringLiteral("Cannot open the folder \""), item->toolTip(), QStringLiteral("\"."));
    });
    connect(m_name, &QLineEdit::returnPressed, this, &CFileChooser::OnOpen);
    // textEdited comes from typing, not from setText, so a name filled in from the list leaves a
    // message standing.
    connect(m_name, &QLineEdit::textEdited, this, &CFileChooser::ClearStatus);
    connect(m_open, &QPushButton::clicked, this, &CFileChooser::OnOpen);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FillPlaces();
    m_name->setFocus();
}

std::string CFileChooser::LastDirectory(const FileChooserKind& kind) {
    // Kept as bytes: a folder whose name is not UTF-8 comes back as it is.
    return ReadSettingsSection(kChooserFoldersSection, SettingsFilePath()).Get(kind.folderKey, "");
}

std::string CFileChooser::StartDirectory() const {
    // The candidates are tried in order: the remembered folder, the kind's standard place, then
    // home. Being a folder is not enough: opendir proves it can be read, because Ask does not look
    // at SetDirectory's result.
    for (const std::string& dir :
         {LastDirectory(m_kind),
          QFile::encodeName(QStandardPaths::writableLocation(m_kind.place)).toStdString(), HomeDirectory()}) {
        if (!IsDirectory(dir)) continue;
        std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
        if (d) return dir;
    }
    return "/";
}

void CFileChooser::FillPlaces() {
    const std::string home = HomeDirectory();
    const std::string own = QFile::encodeName(QStandardPaths::writableLocation(m_kind.place)).toStdString();
    const std::string last = LastDirectory(m_kind);
    struct Place {
        QString name;
        std::string path;
        QStyle::StandardPixmap icon;
    };
    // Where the kind's own place is the home folder, its path is left empty and the loop below
    // skips it, so the same folder is not listed twice.
    const Place places[] = {{QStringLiteral("Home"), home, QStyle::SP_DirHomeIcon},
                            {m_kind.placeName, own != home ? own : std::string(), QStyle::SP_DirIcon},
                            {QStringLiteral("Last used"), last, QStyle::SP_DirOpenIcon},
                            {QStringLiteral("File System"), "/", QStyle::SP_DriveHDIcon}};
    for (const Place& p : places) {
        if (!IsDirectory(p.path)) continue;
        auto* item = new QListWidgetItem(style()->standardIcon(p.icon), p.name, m_places);
        item->setData(kNameRole, Bytes(p.path));
        item->setToolTip(Shown(p.path));
    }
}

bool CFileChooser::SetDirectory(const std::string& dir, std::string* why) {
    // Opening comes before any change, so after a failure the old folder, its list and m_dir still
    // stand and the caller only has to show the reason.
    std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
    if (!d) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    std::vector<std::string> folders, files;
    while (const dirent* e = readdir(d.get())) {
        const std::string name = e->d_name;
        // Drops ".", ".." and hidden names; ".." is put back by hand below. A hidden file or
        // folder can still be reached by typing its name.
        if (name.empty() || name[0] == '.') continue;
        struct stat st {};
        // stat looks through links: a link to a folder is listed as a folder, and one whose target
        // is gone is left out.
        if (stat(Join(dir, name).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            folders.push_back(name);
        } else if (S_ISREG(st.st_mode) &&
                   std::any_of(m_kind.extensions.begin(), m_kind.extensions.end(),
                               [&](const std::string& ext) { return EndsWithNoCase(name, ext); })) {
            files.push_back(name);
        }
    }
    // Sorted by bytes, so "B" comes before "a".
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    m_dir = dir;
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    {
        // Without the blocker, clearing and refilling could emit currentItemChanged, and
        // OnCurrentChanged would then write a file's name into the field. clear() also deletes the
        // old items, so no pointer to one may be used after a successful call.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        if (dir != "/") m_list->addItem(Entry("..", true, folderIcon));
        for (const std::string& f : folders) m_list->addItem(Entry(f, true, folderIcon));
        for (const std::string& f : files) m_list->addItem(Entry(f, false, fileIcon));
        // Nothing is picked yet: Enter in an empty field must not leave the folder by "..".
        m_list->setCurrentRow(-1);
    }
    ShowWhere();
    ClearStatus();
    return true;
}

void CFileChooser::ShowWhere() {
    // A deep folder keeps both ends in view: where it starts and the folder itself.
    const QString whole = Shown(m_dir);
    m_where->setText(
        m_where->fontMetrics().elidedText(whole, Qt::ElideMiddle, std::max(m_where->width(), 40)));
    m_where->setToolTip(whole);
}

void CFileChooser::ShowStatus(const QString& before, const QString& path, const QString& after) {
    // The three parts are kept apart so that LayOutStatus can cut the path afresh at each new
    // width; the tooltip holds the whole message.
    m_statusBefore = before;
    m_statusPath = path;
    m_statusAfter = after;
    m_status->setToolTip(StatusText());
    LayOutStatus();
}

void CFileChooser::ClearStatus() {
    ShowStatus(QString(), QString(), QString());
}

QString CFileChooser::StatusText() const {
    return m_statusBefore + m_statusPath + m_statusAfter;
}

void CFileChooser::LayOutStatus() {
    // The words around the path always show whole: the path gives up the room they need, from its
    // middle, so both its ends stay in view.
    const QFontMetrics metrics = m_status->fontMetrics();
    // In a label 400 pixels wide with 150 taken by the words, the path gets 250. The result is
    // negative when the words alone are too wide, hence the floor of 0 below.
    const int room =
        m_status->contentsRect().width() - metrics.horizontalAdvance(m_statusBefore + m_statusAfter);
    const QString path = metrics.horizontalAdvance(m_statusPath) <= room
                             ? m_statusPath
                             : metrics.elidedText(m_statusPath, Qt::ElideMiddle, std::max(room, 0));
    // Even with nothing of the path left, its place is marked.
    const QString shown = path.isEmpty() && !m_statusPath.isEmpty() ? QString(QChar(0x2026)) : path;
    m_status->setText(m_statusBefore + shown + m_statusAfter);
}

void CFileChooser::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Both lines were cut to the old widths; they are cut again from the whole texts, so a wider
    // dialog shows more of them.
    ShowWhere();
    LayOutStatus();
}

void CFileChooser::OnCurrentChanged(QListWidgetItem* item) {
    // Moving onto a folder, or onto nothing, leaves the field as it is.
    if (!item || item->data(kFolderRole).toBool()) return;
    // The bytes and their shown form are kept as a pair: OnOpen compares the field with the shown
    // form to tell whether the bytes still apply.
    m_nameBytes = item->data(kNameRole).toByteArray().toStdString();
    m_nameShown = Shown(m_nameBytes);
    m_name->setText(m_nameShown);
}

void CFileChooser::Activate(QListWidgetItem* item) {
    if (!item) return;
    // The path is copied out first, since a successful SetDirectory deletes item.
    const std::string path = Join(m_dir, item->data(kNameRole).toByteArray().toStdString());
    if (item->data(kFolderRole).toBool()) {
        std::string why;
        if (!SetDirectory(path, &why))
            ShowStatus(QStringLiteral("Cannot open the folder \""), Shown(path),
                       QStringLiteral("\": %1.").arg(QString::fromLocal8Bit(why)));
        return;
    }
    Choose(path);
}

void CFileChooser::OnOpen() {
    const QString text = m_name->text();
    // A blank field hands over to the list's current entry; with none, Activate gets null and
    // nothing happens.
    if (text.trimmed().isEmpty()) {
        Activate(m_list->currentItem());
        return;
    }
    // An unchanged name from the list goes back to its original bytes. A name with the lone byte
    // 0xE9 shows a replacement mark, and encoding that mark would name a different file.
    const std::string typed = text == m_nameShown ? m_nameBytes : QFile::encodeName(text).toStdString();
    const std::string path = ResolveTypedPath(m_dir, typed);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        // Only a name that is not there is "not found"; a link loop, a folder that may not be
        // searched and the like say what the system says.
        const int error = errno;
        // A link whose target is missing also fails with ENOENT and so counts as not found.
        if (error == ENOENT)
            ShowStatus(QStringLiteral("Cannot find \""), text, QStringLiteral("\"."));
        else
            ShowStatus(QStringLiteral("Cannot open \""), text,
                       QStringLiteral("\": %1.").arg(QString::fromLocal8Bit(std::strerror(error))));
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        std::string why;
        if (SetDirectory(path, &why)) {
            // The typed folder is now the current one, so the field starts empty again. Clearing
            // m_nameShown too parts the field from m_nameBytes: text typed later is encoded as it
            // stands.
            m_name->clear();
            m_nameShown.clear();
        } else {
            ShowStatus(QStringLiteral("Cannot open the folder \""), text,
                       QStringLiteral("\": %1.").arg(QString::fromLocal8Bit(why)));
        }
        return;
    }
    // Pipes, sockets and devices are refused here. The extension is not checked, so a regular file
    // that the list leaves out can be chosen by typing its name.
    if (!S_ISREG(st.st_mode)) {
        ShowStatus(QStringLiteral("\""), text, QStringLiteral("\" is not a file."));
        return;
    }
    Choose(path);
}

void CFileChooser::Choose(const std::string& path) {
    m_selected = path;
    accept();
}

void CFileChooser::keyPressEvent(QKeyEvent* event) {
    // QLineEdit passes Enter on to its parent after returnPressed. It stops here, before QDialog
    // looks for a default button; other keys go on, and Esc still cancels.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

std::string CFileChooser::Ask(const FileChooserKind& kind, QWidget* parent) {
    CFileChooser chooser(kind, parent);
    chooser.SetDirectory(chooser.StartDirectory());
    // Once it closes, the window it was opened from is the active one again.
    if (desktop::ExecOverOwner(chooser) != QDialog::Accepted) return {};
    const std::string path = chooser.SelectedPath();
    // The next choice for this list starts where this one was found, saved as every setting is.
    // A folder whose name holds a line break cannot be kept there, and is not remembered.
    const std::string folder = Parent(path);
    // The explicit length 3 makes the NUL part of the searched set; as a plain literal the text
    // would end before it. Reached after an accepted choice alone, so cancelling keeps the
    // remembered folder.
    if (folder.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos) {
        const platform::IniEntry entry{kind.folderKey, folder};
        SaveSettingsSection(kChooserFoldersSection, std::span<const platform::IniEntry>(&entry, 1),
                            SettingsFilePath());
    }
    return path;
}
