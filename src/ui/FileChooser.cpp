#include "ui/FileChooser.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kNameRole = Qt::UserRole;  // the entry's name as bytes
constexpr int kFolderRole = Qt::UserRole + 1;

bool EndsWithNoCase(const std::string& name, const std::string& tail) {
    if (tail.size() > name.size()) return false;
    return std::equal(
        tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()), [](char a, char b) {
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            return lower(a) == lower(b);
        });
}

std::string Join(const std::string& dir, const std::string& name) {
    if (name == "..") {
        const std::size_t slash = dir.find_last_of('/', dir.size() > 1 ? dir.size() - 2 : 0);
        return slash == std::string::npos || slash == 0 ? "/" : dir.substr(0, slash);
    }
    return (!dir.empty() && dir.back() == '/') ? dir + name : dir + "/" + name;
}

QListWidgetItem* Entry(const std::string& name, bool folder) {
    // The text is for the eye only (bytes that are not UTF-8 show as a replacement mark); the
    // name itself travels as bytes.
    auto* item = new QListWidgetItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
                                     (folder ? QStringLiteral("/") : QString()));
    item->setData(kNameRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    item->setData(kFolderRole, folder);
    return item;
}

std::string g_lastDirectory;

}  // namespace

CFileChooser::CFileChooser(const QString& title, std::vector<std::string> extensions, const QString& typesCaption,
                           QWidget* parent)
    : QDialog(parent), m_extensions(std::move(extensions)) {
    setWindowTitle(title);
    m_where = new QLabel(this);
    m_where->setTextFormat(Qt::PlainText);
    m_list = new QListWidget(this);
    m_open = new QPushButton(QStringLiteral("&Open"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_types = new QLabel(typesCaption, this);
    m_types->setTextFormat(Qt::PlainText);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_types);
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_where);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(560, 420);
    // Enter acts on the list's current entry once, through its activation; no button clicks too.
    for (QPushButton* b : {m_open, m_cancel}) b->setAutoDefault(false);
    connect(m_list, &QListWidget::itemActivated, this, &CFileChooser::Activate);
    connect(m_open, &QPushButton::clicked, this, [this] { Activate(m_list->currentItem()); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CFileChooser::SetDirectory(const std::string& dir) {
    std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
    if (!d) return false;
    std::vector<std::string> folders, files;
    while (const dirent* e = readdir(d.get())) {
        const std::string name = e->d_name;
        if (name.empty() || name[0] == '.') continue;
        struct stat st {};
        if (stat(Join(dir, name).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            folders.push_back(name);
        } else if (S_ISREG(st.st_mode) &&
                   std::any_of(m_extensions.begin(), m_extensions.end(),
                               [&](const std::string& ext) { return EndsWithNoCase(name, ext); })) {
            files.push_back(name);
        }
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    m_dir = dir;
    m_list->clear();
    if (dir != "/") m_list->addItem(Entry("..", true));
    for (const std::string& f : folders) m_list->addItem(Entry(f, true));
    for (const std::string& f : files) m_list->addItem(Entry(f, false));
    m_list->setCurrentRow(0);
    m_where->setText(QString::fromUtf8(dir.data(), static_cast<qsizetype>(dir.size())));
    return true;
}

void CFileChooser::Activate(QListWidgetItem* item) {
    if (!item) return;
    const QByteArray name = item->data(kNameRole).toByteArray();
    const std::string path = Join(m_dir, name.toStdString());
    if (item->data(kFolderRole).toBool()) {
        SetDirectory(path);
        return;
    }
    m_selected = path;
    accept();
}

void CFileChooser::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

std::string CFileChooser::Ask(const QString& title, const std::vector<std::string>& extensions,
                              const QString& typesCaption) {
    CFileChooser chooser(title, extensions, typesCaption);
    const char* home = std::getenv("HOME");
    if (g_lastDirectory.empty() || !chooser.SetDirectory(g_lastDirectory))
        if (!chooser.SetDirectory(home && *home ? home : "/")) chooser.SetDirectory("/");
    if (chooser.exec() != QDialog::Accepted) return {};
    g_lastDirectory = chooser.Directory();
    return chooser.SelectedPath();
}
