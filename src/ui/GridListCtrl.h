#pragma once
// A report-style list with grid lines: a line under every row, continued down the empty part of the
// list at the rows' height, and a line at the right edge of every column.
#include <QColor>
#include <QTreeWidget>

class CGridListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    static inline const QColor kGridColour{192, 192, 192};

    explicit CGridListCtrl(QWidget* parent = nullptr);
    ~CGridListCtrl() override;

    // The height of a row, also while the list is empty.
    int RowHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
