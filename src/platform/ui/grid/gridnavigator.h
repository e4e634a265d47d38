#pragma once

#include <QFlags>
#include <QHash>
#include <QWidget>

class DataGrid;
class QToolButton;

// The navigator bar of a grid: buttons to move through the rows, add, delete, edit, write or
// give up a record, reload the rows, and keep and return to a bookmarked row. A window shows
// the buttons it needs and lays the bar out under its grid; the buttons follow the current row
// and the editing state of the grid.
class GridNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button {
        First = 0x1,
        PriorPage = 0x2,
        Prior = 0x4,
        Next = 0x8,
        NextPage = 0x10,
        Last = 0x20,
        Insert = 0x40,
        Delete = 0x80,
        Edit = 0x100,
        Post = 0x200,
        Cancel = 0x400,
        Refresh = 0x800,
        SaveBookmark = 0x1000,
        GotoBookmark = 0x2000,
        Filter = 0x4000, // rows that contain a text in a shown column
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    static constexpr Buttons moveButtons = {First, Prior, Next, Last};
    static constexpr Buttons editButtons = {Insert, Delete, Edit, Post, Cancel};

    GridNavigator(DataGrid *grid, Buttons buttons, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    // The button of one kind (named btnNavIlk, btnNavOnceki, ...); null when not shown.
    QToolButton *button(Button kind) const { return m_buttons.value(kind); }
    // Runs what a button does, whether it is shown or not.
    void trigger(Button kind);
    // The bookmarked row's place in the result, -1 when none is kept.
    int bookmark() const { return m_bookmark; }
    // Shows only the rows that hold `text` in one of their shown columns (letters compared in
    // Turkish upper case); an empty text shows every row. The filter button asks for it.
    void setFilterText(const QString &text);
    QString filterText() const { return m_filter; }

signals:
    // "Yenile": the window reads the rows again.
    void refreshRequested();

private:
    void addButton(Button kind, const char *name, const QString &hint);
    void updateButtons();
    int pageRows() const;
    void moveTo(int row);

    DataGrid *m_grid;
    Buttons m_shown;
    QHash<int, QToolButton *> m_buttons;
    int m_bookmark = -1; // a data row
    QString m_filter;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridNavigator::Buttons)
