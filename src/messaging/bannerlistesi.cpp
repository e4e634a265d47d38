/*
 * Reads the current banner and footer pictures from the database in pages of ten and keeps them in
 * lists that can be stepped through. Each read first counts the rows that qualify. It then calls
 * the paging procedure once per page, with IPOS set to that page's offset, and satirlar turns each
 * page into TBannerKaydi rows. oku wraps a whole read so that any exception leaves a TBannerYuku
 * that holds only the error text. TBannerListesi is the cursor the strips step through once a load
 * has been handed over.
 */
#include "bannerlistesi.h"

#include "platform/db/connection.h"

namespace {

const char bannerCount[] = "SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() ";
// Keeps the pictures whose end time is not before midnight today, so a picture that ends today
// still counts for the whole day.
const char dayCut[] = "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))";
const char footerCount[] = "SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() ";

QList<TBannerKaydi> satirlar(const db::ResultSet &rs)
{
    QList<TBannerKaydi> rows;
    rows.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        TBannerKaydi k;
        k.INCKEYNO = rs.value(r, QStringLiteral("INCKEYNO")).toInt();
        // Decoded here, off the window thread; bytes that are no picture give an empty one.
        k.RESIM = QImage::fromData(rs.value(r, QStringLiteral("RESIM")).toByteArray());
        k.ARAMATEXT = rs.value(r, QStringLiteral("ARAMATEXT")).toString();
        k.MARKA = rs.value(r, QStringLiteral("MARKA")).toString();
        k.LINK = rs.value(r, QStringLiteral("LINK")).toString();
        k.ISLINK = rs.value(r, QStringLiteral("ISLINK")).toString().trimmed();
        rows << k;
    }
    return rows;
}

// Count, then every page of the count.
void sayfalariOku(db::Connection &c, const QString &countSql, const QString &pageSql,
                  QList<TBannerKaydi> &rows, QList<int> &pages)
{
    // The count alone decides how many pages are asked for; a count of zero or below reads nothing
    // and leaves both lists empty.
    const int count = c.query(countSql).value(0, 0).toInt();
    if (count <= 0)
        return;
    const int n = bannerSayfaSayisi(count);
    // For a count of 25 this asks for IPOS 0, 10 and 20, and each offset is recorded even when its
    // page comes back empty.
    for (int k = 0; k < n; ++k) {
        pages << k * 10;
        const db::ResultSet page = c.query(pageSql, {{QStringLiteral("IPOS"), k * 10}});
        if (!page.isEmpty())
            rows << satirlar(page);
    }
}

template<typename Load>
TBannerYuku oku(Load load)
{
    TBannerYuku yuk;
    try {
        load(yuk);
    } catch (const std::exception &e) {
        // Starting again from an empty result drops the rows already read, so a failed load never
        // hands over part of a list.
        yuk = TBannerYuku();
        yuk.hata = QString::fromUtf8(e.what());
    } catch (...) {
        yuk = TBannerYuku();
        yuk.hata = QStringLiteral("?");
    }
    return yuk;
}

} // namespace

void TBannerListesi::open(QList<TBannerKaydi> rows)
{
    m_rows = std::move(rows);
    m_open = true;
    first();
}

void TBannerListesi::close()
{
    m_rows.clear();
    m_open = false;
    m_row = -1;
    m_eof = true;
}

void TBannerListesi::first()
{
    m_row = m_rows.isEmpty() ? -1 : 0;
    m_eof = m_rows.isEmpty();
}

void TBannerListesi::next()
{
    if (m_row + 1 < m_rows.size())
        ++m_row;
    else
        m_eof = true;
}

void TBannerListesi::prior()
{
    if (m_row > 0)
        --m_row;
    // A step back clears the end-of-list flag unless the list is empty, so a cursor sitting at the
    // end is usable again after prior.
    m_eof = m_rows.isEmpty();
}

const TBannerKaydi *TBannerListesi::current() const
{
    return m_open && m_row >= 0 && m_row < m_rows.size() ? &m_rows.at(m_row) : nullptr;
}

int bannerSayfaSayisi(int count)
{
    // A count of 10 gives 1 page, 25 gives 3 and 20 also gives 3, the last of which is empty.
    return count <= 10 ? 1 : count / 10 + 1;
}

TBannerYuku bannerlariOku(db::Connection &c)
{
    return oku([&c](TBannerYuku &yuk) {
        // Both sides share the same start and end filter and differ only in the KONUM condition.
        const QString count = QLatin1String(bannerCount) + QLatin1String(dayCut);
        sayfalariOku(c, count + QStringLiteral(" AND KONUM = 'L'"),
                     QStringLiteral("EXEC ap_GetBanner 'L',:IPOS"), yuk.sol, yuk.solSayfalar);
        sayfalariOku(c, count + QStringLiteral(" AND KONUM = 'R'"),
                     QStringLiteral("EXEC ap_GetBannerTr 'R',:IPOS"), yuk.sag, yuk.sagSayfalar);
    });
}

TBannerYuku footerlariOku(db::Connection &c)
{
    return oku([&c](TBannerYuku &yuk) {
        sayfalariOku(c, QLatin1String(footerCount) + QLatin1String(dayCut),
                     QStringLiteral("EXEC ap_GetFooterTr :IPOS"), yuk.sol, yuk.solSayfalar);
    });
}
