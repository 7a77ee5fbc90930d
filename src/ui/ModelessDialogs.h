#pragma once
// The two settings dialogs that stay alive for the whole run and are shown and hidden on command:
// the music playlist and the user's pictures. The music and the picture show are the view's, which
// steps them with its frame clock, so they go on with the dialogs off screen; each dialog only
// edits its model.
#include <QCursor>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/LedButton.h"
#include "formats/MusicPlaylist.h"
#include "shows/MusicShow.h"
#include "ui/PlaylistCtrl.h"
#include "ui/RoundSlider.h"
#include "ui/SkinButton.h"
#include "ui/SkinFrame.h"
#include "formats/Slideshow.h"
#include "shows/PictureShow.h"

class QLabel;
class QLineEdit;
class QSlider;
class QTreeWidget;

// The two sections: kCustomImagesSection (Slideshow.h) and kCustomSettingsSection (MusicPlaylist.h).

// The keys and values of a dialog's settings section, in the order they are written.
using SectionEntries = std::vector<std::pair<std::string, std::string>>;

// A picture control that tells its dialog when it is clicked.
class CClickPicture : public QWidget {
    Q_OBJECT
public:
    explicit CClickPicture(int id, QWidget* parent = nullptr);
    void SetBitmap(int bitmapId);
    int BitmapId() const { return m_bitmapId; }
    int Id() const { return m_id; }
    // The bitmap is drawn at this scale of its size (its dialog's).
    void SetScale(double scale);
signals:
    void Command(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_id;
    int m_bitmapId = 0;
    int m_pictureId = 0;  // the bitmap m_picture holds
    QPixmap m_picture;
    double m_scale = 1.0;
};

class CMusicSettingsDlg : public CSkinDialog {
    Q_OBJECT
public:
    // Edits the view's music, which outlives the dialog; the view loads and steps it.
    CMusicSettingsDlg(QWidget* parent, CMusicShow& show);
    ~CMusicSettingsDlg() override;

    // Runs the dialog's initialisation; the caller hides the window.
    bool Create();

    CMusicShow& MusicShow() { return m_show; }
    const CMusicPlaylist& Playlist() const { return m_show.Playlist(); }
    // Replaces the file dialog of "Add Music" (tests); an empty answer adds nothing.
    std::function<QString()> m_askForFile;

    void OnAddMusic();
    void SaveSettings();

    CSkinButton m_stopButton, m_playButton, m_removeButton, m_removeAllButton, m_addButton;
    CClickPicture m_randomPicture, m_repeatAllPicture, m_repeatOnePicture, m_ownMusicPicture;
    CLedButton m_repeatAllLed, m_randomLed, m_repeatOneLed;
    CPlaylistCtrl m_playlist;
    CRoundSlider m_volumeSlider;
    QSlider* m_positionSlider = nullptr;
    QWidget* m_playerHost = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void PaintClient(QPainter& painter) override;
    void LayOutClient(double scale) override;

private:
    void OnInitDialog();
    void OnCommand(int id);
    void ShowState();
    void DressForFirstOpening() override;

    CMusicShow& m_show;
};

class CBackgroundSettingsDlg : public CSkinDialog {
    Q_OBJECT
public:
    // Edits the view's picture show, which outlives the dialog; the view loads and steps it.
    CBackgroundSettingsDlg(QWidget* parent, CPictureShow& show);
    ~CBackgroundSettingsDlg() override;

    // Runs the dialog's initialisation; the caller hides the window.
    bool Create();

    CPictureShow& PictureShow() { return m_show; }
    // GL texture name of the picture shown now (0 none, -1 a choice that found none).
    unsigned CurrentTexture() const { return m_show.CurrentTexture(); }
    // The current texture is one of the list's pictures.
    bool ShowsPicture() const { return m_show.Slideshow().ShowsPicture(); }
    CSlideshow& Slideshow() { return m_show.Slideshow(); }
    // Replaces the file dialog of "Add Image" (tests); an empty answer adds nothing.
    std::function<QString()> m_askForFile;

    // Asks for the picture; it joins the list when it has been decoded, off this thread.
    void AddImage(const std::string& path);
    bool PicturesPending() const { return m_show.PicturesPending(); }
    std::vector<std::string> ListedPaths() const { return m_show.ListedPaths(); }
    // The interval in seconds as the show keeps it (the box shows it from the first opening).
    QString IntervalText() const;
    void OnAddImage();
    void SaveSettings();
    // Saves the section when it differs from what was last read or saved.
    void SaveIfChanged();

    CSkinButton m_removeAllButton, m_removeButton, m_addButton;
    CLedButton m_randomLed, m_repeatAllLed, m_repeatOneLed, m_ownImageLed;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_interval = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void PaintClient(QPainter& painter) override;
    void LayOutClient(double scale) override;

private:
    void OnInitDialog();
    void OnCommand(int id);
    void ShowRows();
    int GetSelectedRow() const;
    void DressForFirstOpening() override;

    CPictureShow& m_show;
};
