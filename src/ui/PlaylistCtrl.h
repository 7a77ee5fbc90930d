#pragma once
// The list of the user's music files: black text on sand, and the row of the track now playing
// (g_playingTrack) on light grey, with grid lines.
#include <QColor>
#include "ui/GridListCtrl.h"

class CPlaylistCtrl : public CGridListCtrl {
    Q_OBJECT
public:
    static inline const QColor kRowColour{196, 184, 130};
    static inline const QColor kPlayingColour{200, 200, 200};

    explicit CPlaylistCtrl(QWidget* parent = nullptr);
    ~CPlaylistCtrl() override;

    // Background of a row as it is drawn now.
    static QColor RowBackground(int row);

    // Repaints the rows that were and are now highlighted.
    void UpdatePlayingRow();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    int m_shownPlaying = -1;
};
