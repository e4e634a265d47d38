#pragma once

#include <QColor>
#include <QLabel>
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

// A text panel of the status bar, with an engraved separator on its right edge.
class StatusPanel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusPanel(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A page of the main window. While it holds no widget of its own it shows its picture and
// caption, quietly; it is painted only when seen, so the many pages cost little.
class ShellPage : public QWidget
{
    Q_OBJECT

public:
    ShellPage(const QString &iconName, const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    // True while the page shows its empty state (no child widget).
    bool isEmpty() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    QString m_iconName;
    QString m_caption;
};
