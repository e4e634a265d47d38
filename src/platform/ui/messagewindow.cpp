/*
 * Lays out the shared body of the message dialogs: a framed panel with a fixed-width picture
 * column and a word-wrapped message label on top and a white button strip below. Subclasses add
 * their pictures through addPicture and their buttons to buttonStrip() in their constructors. On
 * showing, the dialog fits itself to its content and then centres itself on the desktop.
 */
#include "messagewindow.h"

#include "pictures.h"
#include "windowhelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int pictureColumnWidth = 72;
constexpr int pictureSize = 56;
constexpr int buttonStripHeight = 42;

} // namespace

MessageWindow::MessageWindow(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    // The message label wraps inside these bounds, so a long text grows the dialog in height
    // rather than past 640 pixels in width.
    setMinimumSize(400, 150);
    setMaximumWidth(640);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("pnlCerceve"));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto *upper = new QWidget(frame);
    upper->setObjectName(QStringLiteral("pnlUst"));
    upper->setFocusPolicy(Qt::NoFocus);
    auto *pictureColumn = new QWidget(upper);
    pictureColumn->setObjectName(QStringLiteral("pnlResim"));
    pictureColumn->setFixedWidth(pictureColumnWidth);
    // Kept so addPicture can stack pictures into the column after construction.
    m_pictureColumn = new QVBoxLayout(pictureColumn);
    m_pictureColumn->setContentsMargins(0, 0, 0, 0);

    m_lblMesaj = new QLabel(upper);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    // Plain text keeps any markup in a message shown literally.
    m_lblMesaj->setTextFormat(Qt::PlainText);
    m_lblMesaj->setAlignment(Qt::AlignCenter);
    m_lblMesaj->setWordWrap(true);
    m_lblMesaj->setFocusPolicy(Qt::NoFocus);

    auto *upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(6, 6, 10, 6);
    upperLayout->addWidget(pictureColumn);
    upperLayout->addWidget(m_lblMesaj, 1);

    auto *strip = new QWidget(frame);
    strip->setObjectName(QStringLiteral("pnlAlt"));
    strip->setFixedHeight(buttonStripHeight);
    strip->setAutoFillBackground(true);
    QPalette white = strip->palette();
    white.setColor(QPalette::Window, Qt::white);
    strip->setPalette(white);
    // Left empty here; each subclass fills it with its own buttons.
    m_buttonStrip = new QHBoxLayout(strip);
    m_buttonStrip->setContentsMargins(8, 4, 8, 4);

    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->setSpacing(0);
    // The stretch factor 1 gives any extra height to the upper part, while the strip keeps its
    // fixed height.
    frameLayout->addWidget(upper, 1);
    frameLayout->addWidget(strip);
}

void MessageWindow::setMesaj(const QString &text)
{
    m_lblMesaj->setText(text);
}

QString MessageWindow::mesaj() const
{
    return m_lblMesaj->text();
}

QLabel *MessageWindow::addPicture(const QString &objectName, const QString &pictureName)
{
    // The picture is parented to the column's widget, so it belongs to the dialog's widget tree
    // and is freed with it.
    auto *picture = new QLabel(m_pictureColumn->parentWidget());
    picture->setObjectName(objectName);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(uiPicture(pictureName, pictureSize));
    // Starts hidden; the subclass decides which of its pictures to show.
    picture->setVisible(false);
    m_pictureColumn->addWidget(picture);
    return picture;
}

void MessageWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The size is fitted first so centring uses the final size and the text already set.
    adjustSize();
    centreOnDesktop(this);
}
