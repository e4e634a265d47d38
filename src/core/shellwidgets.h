#pragma once

#include <QColor>
#include <QToolButton>
#include <QWidget>

// Small widgets of the main window's frame.

// One of the pictures of the main window (":/shell/icons/<name>.svg").
QIcon shellIcon(const QString &name);

// A panel painted with a vertical gradient and a thin line at its bottom edge.
class GradientPanel : public QWidget
{
    Q_OBJECT

public:
    explicit GradientPanel(QWidget *parent = nullptr);

    void setColors(const QColor &start, const QColor &stop);
    QColor startColor() const { return m_start; }
    QColor stopColor() const { return m_stop; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_start = Qt::white;
    QColor m_stop = Qt::lightGray;
};

// A tool-bar button with the picture above its caption. Pressed (checked) it shows the
// button gradient; under the mouse a lighter form of it.
class GradientToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit GradientToolButton(QWidget *parent = nullptr);

    void setColors(const QColor &start, const QColor &stop, const QColor &text);
    QColor startColor() const { return m_start; }
    QColor stopColor() const { return m_stop; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor m_start;
    QColor m_stop;
    QColor m_text = Qt::black;
    bool m_hover = false;
};

// What a page shows while it has no content of its own: its picture and caption, quietly.
class EmptyPage : public QWidget
{
    Q_OBJECT

public:
    EmptyPage(const QString &iconName, const QString &caption, QWidget *parent = nullptr);
};
