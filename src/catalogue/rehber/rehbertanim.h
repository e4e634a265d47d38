#pragma once

#include "core/caripicker.h"
#include "platform/db/procparam.h"
#include "platform/ui/grid/gridcolumn.h"

#include <QList>
#include <QString>
#include <QStringList>

// The kinds of list the lookup window can show, in their fixed order.
enum TRehberListType {
    rbCari,
    rbStok,
    rbPlsAcikSepet,
    rbTumAcikSepet,
    rbMusteriAcikSepet,
    rbBekleyenSip,
    rbMusteriSiparis,
    rbMuadil,
    rbTamamlayici,
    rbMusteri,
    rbMarka,
};

inline constexpr int rehberTurSayisi = rbMarka + 1;

// Restriction lines appended after the filters (each begins with "and") and the values of the
// parameters they name. The lines are the caller's SQL; whatever was typed or taken from a
// record goes into the parameters.
using RehberKisit = CariSecimKisiti;

// One filter field: an edit named after the field and a grid column.
struct RehberAlan
{
    QString alan;
    QString baslik;
    int genislik = 0;
    ColumnKind tur = ColumnKind::Text;
    QString bicim; // display format of numbers
};

// What a lookup kind shows and returns.
struct RehberTanim
{
    QString baslik;     // window caption
    QString kaynak;     // view or table, always ending in "where 1=1"
    QString donusAlani; // the field whose value is returned
    QList<RehberAlan> alanlar;
    QString siralama;  // empty: no ORDER BY
    QString odakAlani; // empty: no edit takes the focus on showing
    int genislik = 0;  // window width in pixels
    // Fields (of the catalogue's lookups) that the embedded database's folded product search
    // text holds: a filter on them first takes its candidates from that text's index.
    QStringList katalogAlanlari;
};

const RehberTanim &rehberTanim(TRehberListType tur);

// The LIKE pattern for a typed text: Turkish letters mapped the way the ERP data stores them,
// the wildcard characters and the escape character itself taken literally, and wrapped in "%"
// so the text is found anywhere in the value. Used with "ESCAPE '\'".
QString rehberDeseni(const QString &yazilan);

// The statement for the filter texts (one per field of the definition, empty ones ignored) and
// the restriction; the patterns and the restriction's values come back in parametreler. On the
// embedded database (gomulu) a filter on a catalogue field with a word of three letters or
// digits also narrows the products through the search index; the LIKE still decides.
QString rehberSorgu(const RehberTanim &tanim, const QStringList &filtreler,
                    const RehberKisit &kisit, db::Params *parametreler, bool gomulu = false);
