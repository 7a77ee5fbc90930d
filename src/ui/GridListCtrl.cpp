/*
 * Builds list rows that keep a path's exact bytes beside the displayed text, and draws a grid over
 * what the tree widget has painted. MakePathRow stores the bytes in the first column's user data
 * and RowPath reads them back, so displayed text is not turned back into a path. Painting spaces
 * its lines by RowHeight, which measures the first row or estimates one.
 */
#include "ui/GridListCtrl.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

CGridListCtrl::CGridListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setTextElideMode(Qt::ElideMiddle);
}

QTreeWidgetItem* CGridListCtrl::MakePathRow(const std::string& path, int columns) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    // At least one column, even for a count of 0 or less, because texts[0] is written next.
    QStringList texts(std::max(columns, 1));
    texts[0] = QString::fromUtf8(bytes);
    auto* row = new QTreeWidgetItem(texts);
    row->setData(0, Qt::UserRole, bytes);
    row->setToolTip(0, texts[0]);
    for (int c = 0; c < texts.size(); ++c) row->setTextAlignment(c, Qt::AlignCenter);
    return row;
}

std::string CGridListCtrl::RowPath(const QTreeWidgetItem* row) {
    return row ? row->data(0, Qt::UserRole).toByteArray().toStdString() : std::string();
}

CGridListCtrl::~CGridListCtrl() = default;

int CGridListCtrl::RowHeight() const {
    if (QTreeWidgetItem* first = topLevelItem(0)) {
        const int h = visualItemRect(first).height();
        if (h > 0) return h;
    }
    // An empty list spaces its lines as one line of text would be.
    QStyleOptionViewItem option;
    option.initFrom(this);
    const int h = itemDelegate()->sizeHint(option, model()->index(0, 0)).height();
    // The floor stays above zero, so the line loop in paintEvent moves on at each step.
    return std::max(h, fontMetrics().height() + 2);
}

void CGridListCtrl::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(kGridColour);
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int step = RowHeight();
    // The first row's top in the viewport; the lines follow the rows when the list scrolls.
    int top = 0;
    if (QTreeWidgetItem* first = topLevelItem(0)) top = visualItemRect(first).top();
    // A line lies on its row's last pixel: with the top at 0 and a step of 18 they fall at 17, 35,
    // 53. Scrolled to a top of -20, the first falls at -3 and is skipped, the next at 15.
    for (int y = top + step - 1; y < height; y += step)
        if (y >= 0) painter.drawLine(0, y, width - 1, y);
    for (int c = 0; c < columnCount(); ++c) {
        const int x = header()->sectionViewportPosition(c) + header()->sectionSize(c) - 1;
        if (x >= 0 && x < width) painter.drawLine(x, 0, x, height - 1);
    }
}
