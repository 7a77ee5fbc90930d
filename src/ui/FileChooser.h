#pragma once
// The file-open chooser of the music and picture lists. Names travel as bytes from the folder
// listing to the chosen path: a file whose name is not UTF-8 is listed, chosen and kept as it is on
// disk (Qt's own file dialog leaves such names out). A path can be typed or pasted; the places
// beside the list are the home folder, the list's own folder (music or pictures), the folder this
// list was last used in, and the file system's root.
#include <QDialog>
#include <QStandardPaths>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// What one list asks for.
struct FileChooserKind {
    QString title;                           // the window title: "Add Music"
    QString typesCaption;                    // the file type box: "(*.mp3;*.wav;*.mpeg)"
    std::vector<std::string> extensions;     // ".mp3": matched in any case
    QStandardPaths::StandardLocation place;  // the list's own folder
    QString placeName;                       // its name among the places: "Music"
    const char* folderKey;                   // the settings file's key for the folder last used
};

// The settings file's section of the choosers' last folders.
inline constexpr char kChooserFoldersSection[] = "File Chooser";

class CFileChooser : public QDialog {
    Q_OBJECT
public:
    explicit CFileChooser(const FileChooserKind& kind, QWidget* parent = nullptr);

    // Lists the folder: "..", then its folders, then the files that match, each group sorted by
    // bytes. Hidden entries are left out. False (and the listing unchanged) when it cannot be read;
    // then, given `why`, the system's reason is there.
    bool SetDirectory(const std::string& dir, std::string* why = nullptr);
    const std::string& Directory() const { return m_dir; }
    // The chosen file's whole path, byte for byte; empty until a file is chosen.
    const std::string& SelectedPath() const { return m_selected; }
    // Where the chooser opens: the folder this list was last used in, else the list's own folder,
    // else the home folder (the first of them that can be read).
    std::string StartDirectory() const;

    // Runs the chooser and remembers the chosen file's folder for this list; the chosen path, or an
    // empty string when cancelled.
    static std::string Ask(const FileChooserKind& kind, QWidget* parent = nullptr);

    // The folder last used by a list, as the settings file keeps it (empty when none).
    static std::string LastDirectory(const FileChooserKind& kind);

    // What the status line says, whole. It shows it with the path cut in its middle where the line
    // cannot hold it all, and goes on to a second line where even the words around the path need it.
    QString StatusText() const;

    QLabel* m_where = nullptr;
    QListWidget* m_places = nullptr;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_types = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_cancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Activate(QListWidgetItem* item);
    void OnOpen();
    void OnCurrentChanged(QListWidgetItem* item);
    void FillPlaces();
    void Choose(const std::string& path);
    void ShowWhere();
    // Says why a look-up failed: the words before and after the path, and the path between them.
    void ShowStatus(const QString& before, const QString& path, const QString& after);
    void ClearStatus();
    void LayOutStatus();

    FileChooserKind m_kind;
    std::string m_dir;
    std::string m_selected;
    // The name the list put into the field, and its bytes: while the field still shows it, the
    // bytes are what is opened (the shown text of a name that is not UTF-8 is not the name).
    QString m_nameShown;
    std::string m_nameBytes;
    QString m_statusBefore, m_statusPath, m_statusAfter;
};

// The path `typed` names, made absolute against `dir` ("~" is the home folder), with "." and ".."
// and repeated slashes taken out, byte for byte.
std::string ResolveTypedPath(const std::string& dir, const std::string& typed);
