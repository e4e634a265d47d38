#pragma once

#include <QColor>
#include <QProxyStyle>

// The look of the main window's page controls: tabs with a soft gradient, the selected tab in
// the colours of the tool-bar buttons, a white page under them. Set on the page controls only.
class ShellStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit ShellStyle(QStyle *base = nullptr); // nullptr: the application style

    void setSelectedColors(const QColor &start, const QColor &stop);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;

private:
    QColor m_selectedStart = QColor(255, 237, 191);
    QColor m_selectedStop = QColor(255, 186, 82);
};
