#pragma once
// The two settings dialogs that stay alive for the whole run and are shown and hidden on command:
// the music playlist and the picture slideshow.
#include <QDialog>
#include <cstdint>

// The user's own music is switched on (the waves sound is silent meanwhile).
extern std::uint8_t g_ownMusic;
// The user's own picture replaces the built-in floor and scenery.
extern std::uint8_t g_ownBackground;

class CMusicSettingsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMusicSettingsDlg(QWidget* parent = nullptr);
    ~CMusicSettingsDlg() override;

    // Creates the window hidden; runs the dialog's initialisation, which reads its own section of
    // the settings file.
    bool Create();

private:
    void OnInitDialog();
};

class CBackgroundSettingsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBackgroundSettingsDlg(QWidget* parent = nullptr);
    ~CBackgroundSettingsDlg() override;

    bool Create();

    // GL texture name of the picture shown now.
    unsigned m_currentTexture = 0;
};
