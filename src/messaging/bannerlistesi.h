#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace db {
class Connection;
} // namespace db

// One picture of the banner or footer strip with its click action.
struct TBannerKaydi
{
    int INCKEYNO = 0;
    QImage RESIM;      // the decoded JPEG; null when the bytes were no picture
    QString ARAMATEXT; // search text of an "A" picture
    QString MARKA;     // brand of an "A" picture
    QString LINK;      // address of a "W" picture
    QString ISLINK;    // "A" search, "W" web address
};

// An in-memory list of pictures browsed like a data set: open or closed, a current row, and
// the end-of-list flag that a step past the last row sets (the row stays the last one).
class TBannerListesi
{
public:
    bool isOpen() const { return m_open; }
    void open(QList<TBannerKaydi> rows);
    void close();
    int count() const { return int(m_rows.size()); }
    int recNo() const { return m_row; } // -1 when empty
    bool eof() const { return m_eof; }
    void first();
    void next();
    void prior();
    // The current row; nullptr when the list is closed or empty.
    const TBannerKaydi *current() const;
    const QList<TBannerKaydi> &rows() const { return m_rows; }

private:
    QList<TBannerKaydi> m_rows;
    int m_row = -1;
    bool m_open = false;
    bool m_eof = true;
};

// Pages of ten for c valid pictures: one page up to ten, else c / 10 + 1 (a multiple of ten
// above ten asks for one empty page more, which is skipped).
int bannerSayfaSayisi(int count);

// What one load read: the rows and the offsets of the pages asked for, or the error that
// ended it (the rows read before it are dropped).
struct TBannerYuku
{
    QList<TBannerKaydi> sol;  // "L", ascending INCKEYNO
    QList<TBannerKaydi> sag;  // "R", ascending INCKEYNO
    QList<int> solSayfalar;   // IPOS of each "L" page
    QList<int> sagSayfalar;
    QString hata;             // empty when the load ran to its end
};

// The banner load on a connection of the caller's thread: count and pages of "L", then of
// "R". Never throws: an error is put into hata.
TBannerYuku bannerlariOku(db::Connection &connection);
// The footer load: count and pages, descending INCKEYNO, into sol and solSayfalar.
TBannerYuku footerlariOku(db::Connection &connection);
