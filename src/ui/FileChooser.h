#pragma once
// The file-open chooser of "Add Music". It lists folders by the bytes of their names: Qt's own
// file dialog leaves out every name that is not UTF-8, and the playlist keeps and plays such
// files all the same.
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class CFileChooser : public QDialog {
    Q_OBJECT
public:
    // Files are listed when their name ends in one of the extensions (".mp3"; any case); the types
    // caption ("(*.mp3;*.wav;*.mpeg)") is shown beside the buttons.
    CFileChooser(const QString& title, std::vector<std::string> extensions, const QString& typesCaption = {},
                 QWidget* parent = nullptr);

    // Lists the folder: "..", then its folders, then the files that match, each group sorted by
    // bytes. Hidden entries are left out. False (and the listing unchanged) when it cannot be read.
    bool SetDirectory(const std::string& dir);
    const std::string& Directory() const { return m_dir; }
    // The chosen file's whole path, byte for byte; empty until a file is chosen.
    const std::string& SelectedPath() const { return m_selected; }

    // Runs the chooser from the folder used last (the home folder at first); the chosen path, or
    // an empty string when cancelled.
    static std::string Ask(const QString& title, const std::vector<std::string>& extensions,
                           const QString& typesCaption = {});

    QLabel* m_where = nullptr;
    QLabel* m_types = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_cancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Activate(QListWidgetItem* item);

    std::vector<std::string> m_extensions;
    std::string m_dir;
    std::string m_selected;
};
