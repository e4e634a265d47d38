#pragma once

#include <QWidget>

class DataGrid;

// The new-record row of a grid: a strip right under the last row (kept above the footer when
// the rows fill the grid) showing its text, e.g. "Yeni Kayıt Ekleyiniz..". A click on it adds
// a record to the grid (DataGrid::insertRecord).
class GridNewRecordRow : public QWidget
{
    Q_OBJECT

public:
    GridNewRecordRow(DataGrid *grid, const QString &text);

    QString text() const { return m_text; }
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    DataGrid *m_grid;
    QString m_text;
};
