/*
 * Builds a QIcon whose engine holds only a file name and creates the real QIcon from that file the
 * first time any drawing or measuring call reaches it. Every override forwards to the inner icon
 * through icon(), so one engine reads the file at most once. A clone carries only the name, starts
 * unloaded and reads the file again on its own first use.
 */
#include "lazyicon.h"

#include <QIconEngine>
#include <QPainter>

namespace {

class LazyFileIconEngine : public QIconEngine
{
public:
    explicit LazyFileIconEngine(const QString &fileName)
        : m_fileName(fileName)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Asks the inner icon for a pixmap at device pixel ratio 1, so the size given is the pixel
        // size returned.
        return icon().pixmap(size, 1.0, mode, state);
    }
    // size in device pixels, as QIcon asks for it on a high-density screen
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal) override
    {
        // The scale argument is ignored: the size already arrives in device pixels, so it is
        // passed through at ratio 1.
        return icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Not read for this: the files are the program's own.
    bool isNull() override { return m_fileName.isEmpty(); }
    QString key() const override { return QStringLiteral("orvendo-lazyfile"); }
    // Copies only the file name, not a loaded icon.
    QIconEngine *clone() const override { return new LazyFileIconEngine(m_fileName); }

private:
    // Loads on the first call only; m_loaded, not m_icon.isNull(), marks the load, so a file that
    // gives a null icon is not read again.
    const QIcon &icon()
    {
        if (!m_loaded) {
            m_icon = QIcon(m_fileName);
            m_loaded = true;
        }
        return m_icon;
    }

    QString m_fileName;
    QIcon m_icon;
    bool m_loaded = false;
};

} // namespace

QIcon lazyFileIcon(const QString &fileName)
{
    return QIcon(new LazyFileIconEngine(fileName));
}
