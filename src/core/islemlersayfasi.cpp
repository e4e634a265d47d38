/*
 * Builds a page of fixed-size buttons, sorted into titled group boxes that stack downward, with a
 * stretch below that keeps them at the top. islemlerSayfasi reuses the TIslemlerSayfasi already
 * under the window or makes one inside tabIslemler. butonEkle asks grupDuzeni for the group's
 * grid, which it finds by title or appends, and places the button in the next cell. The button
 * takes the window's tool-bar colours only when the page already sits in a TfrmListeMain.
 */
#include "islemlersayfasi.h"

#include "listemain.h"
#include "shellwidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {
constexpr int butonGenisligi = 190;
constexpr int butonYuksekligi = 72;
// Four buttons per row, so the fifth button (index 4) wraps to row 1, column 0.
constexpr int satirdakiButon = 4;
} // namespace

TIslemlerSayfasi::TIslemlerSayfasi(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlIslemler"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_gruplar = new QWidget(this);
    auto *gruplar = new QVBoxLayout(m_gruplar);
    gruplar->setContentsMargins(0, 0, 0, 0);
    gruplar->setSpacing(12);
    layout->addWidget(m_gruplar);
    layout->addStretch(1);
}

QGridLayout *TIslemlerSayfasi::grupDuzeni(const QString &grup)
{
    // Titles must match exactly and only direct children are searched, so two calls with one title
    // share a box.
    for (auto *box : m_gruplar->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (box->title() == grup)
            return static_cast<QGridLayout *>(box->layout());
    }
    auto *box = new QGroupBox(grup, m_gruplar);
    auto *grid = new QGridLayout(box);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    m_gruplar->layout()->addWidget(box);
    return grid;
}

GradientToolButton *TIslemlerSayfasi::butonEkle(const QString &grup, const QString &objectName,
                                                const QString &caption, const QString &icon)
{
    QGridLayout *grid = grupDuzeni(grup);
    auto *button = new GradientToolButton(grid->parentWidget());
    button->setObjectName(objectName);
    button->setText(caption);
    if (!icon.isEmpty())
        button->setIcon(shellIcon(icon));
    button->setFixedSize(butonGenisligi, butonYuksekligi);
    if (auto *window = qobject_cast<TfrmListeMain *>(this->window())) {
        const TProperties &p = window->properties();
        button->setColors(p.FP_TopBarButtonColorStart, p.FP_TopBarButtonColorStop,
                          p.FP_TopBarTextColor);
    }
    // The cell comes from the grid's current item count, so every item must be added here for the
    // rows to stay packed.
    const int index = grid->count();
    grid->addWidget(button, index / satirdakiButon, index % satirdakiButon);
    return button;
}

TIslemlerSayfasi &islemlerSayfasi(TfrmListeMain &window)
{
    if (auto *existing = window.findChild<TIslemlerSayfasi *>())
        return *existing;
    auto *page = new TIslemlerSayfasi(&window);
    TfrmListeMain::setPageContent(window.page(QStringLiteral("tabIslemler")), page);
    return *page;
}
