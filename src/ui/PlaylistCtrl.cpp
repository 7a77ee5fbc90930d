/*
 * Draws a read-only list whose row colours are worked out from g_playingTrack at paint time, so
 * UpdatePlayingRow must be called after that global changes to get the old and new rows repainted.
 */
#include "ui/PlaylistCtrl.h"

#include <QHeaderView>
#include <QPainter>

#include "formats/MusicPlaylist.h"

CPlaylistCtrl::CPlaylistCtrl(QWidget* parent) : CGridListCtrl(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CPlaylistCtrl::~CPlaylistCtrl() = default;

QColor CPlaylistCtrl::RowBackground(int row) {
    return row == g_playingTrack ? kPlayingColour : kRowColour;
}

void CPlaylistCtrl::UpdatePlayingRow() {
    // The highlight moves: both the old and the new row must be drawn again.
    for (int row : {m_shownPlaying, static_cast<int>(g_playingTrack)}) {
        // topLevelItem gives null for an index out of range, such as the initial -1, and that row
        // is skipped.
        if (QTreeWidgetItem* item = topLevelItem(row)) viewport()->update(visualItemRect(item));
    }
    m_shownPlaying = g_playingTrack;
}

void CPlaylistCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // Filled first, so that what the base class draws lands on top of the colour.
    painter->fillRect(option.rect, RowBackground(index.row()));
    QStyleOptionViewItem o = option;
    o.palette.setColor(QPalette::Text, Qt::black);
    o.palette.setColor(QPalette::Base, RowBackground(index.row()));
    o.palette.setColor(QPalette::AlternateBase, RowBackground(index.row()));
    CGridListCtrl::drawRow(painter, o, index);
}
