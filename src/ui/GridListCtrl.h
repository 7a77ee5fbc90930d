#pragma once
// A report-style list with grid lines: a line under every row, continued down the empty part of the
// list at the rows' height, and a line at the right edge of every column. Its rows are file paths:
// a path too long for its column is cut in the middle, so the file name stays in view, and the
// whole path shows as the row's tooltip.
#include <QColor>
#include <QTreeWidget>
#include <string>

class CGridListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    static inline const QColor kGridColour{192, 192, 192};

    explicit CGridListCtrl(QWidget* parent = nullptr);
    ~CGridListCtrl() override;

    // The height of a row, also while the list is empty.
    int RowHeight() const;

    // A row of `columns` columns whose first shows `path` centred; the path's bytes stay with the row
    // (a name that is not UTF-8 has no text of its own).
    static QTreeWidgetItem* MakePathRow(const std::string& path, int columns);
    // The bytes of the path a row made by MakePathRow shows.
    static std::string RowPath(const QTreeWidgetItem* row);

protected:
    void paintEvent(QPaintEvent* event) override;
};
