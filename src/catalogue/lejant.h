#pragma once

#include <QColor>
#include <QFrame>

struct UrunGridAyarlari;

// The legend strip under the search panel: the grid's marker icons with their meaning, the
// campaign colour and the caption of the "3ARA" status.
class TLejant : public QFrame
{
    Q_OBJECT

public:
    explicit TLejant(QWidget *parent = nullptr);

    // Builds the entries again for the settings (equivalents by stock, the "3ARA" caption) and
    // paints the campaign entry in the campaign colour.
    void kur(const UrunGridAyarlari &ayarlar, const QColor &kampanyaRengi);
};
