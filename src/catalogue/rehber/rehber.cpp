/*
 * Runs the lookup dialog modally and returns the chosen key as text. RehberCariPicker picks the
 * account lookup kind from the restriction's parameters and turns an empty key into no choice.
 */
#include "rehber.h"

#include "baserehberform.h"

QString RehberAc(TRehberListType tur, const RehberKisit &kisit, db::Connection &connection,
                 QWidget *parent)
{
    TBaseRehberForm form(tur, connection, kisit, parent);
    // Cancel, Escape and the close box all reject, which gives the empty text.
    if (form.exec() != QDialog::Accepted)
        return {};
    return form.secilenKod();
}

TRehberListType RehberCariPicker::tur(const CariSecimKisiti &kisit)
{
    // The parameter name is matched ignoring case; any AYNICARI parameter selects rbMusteri.
    for (const db::Param &param : kisit.parametreler) {
        if (param.name.compare(QLatin1String("AYNICARI"), Qt::CaseInsensitive) == 0)
            return rbMusteri;
    }
    return rbCari;
}

std::optional<QString> RehberCariPicker::pick(QWidget *parent, db::Connection &connection,
                                              const CariSecimKisiti &kisit)
{
    const QString kod = RehberAc(tur(kisit), kisit, connection, parent);
    if (kod.isEmpty())
        return std::nullopt;
    return kod;
}
