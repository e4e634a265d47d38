#pragma once

#include <QDialog>

class QPlainTextEdit;
struct Session;
namespace db {
class Connection;
} // namespace db

// "İstek Öneri Bildirimi": the user writes a request or suggestion to the distributor
// (TB_ISTEKSIKAYET). Enter in the text is ignored; an empty text is refused.
class TfrmIstekSikayet : public QDialog
{
    Q_OBJECT

public:
    TfrmIstekSikayet(db::Connection &connection, const Session &session,
                     QWidget *parent = nullptr);
    void btnGonderClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    db::Connection &m_db;
    const Session &m_session;
    QPlainTextEdit *m_memMesaj = nullptr;
};
