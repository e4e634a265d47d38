#pragma once

#include <QDialog>
#include <QVariant>

class QPlainTextEdit;

namespace db {
class Connection;
class ResultSet;
} // namespace db

// The transfer-error window "Hata Açıklama Ekranı" of the order approval list: the ERP
// transfer error stored with an order (HATAACK), "Tekrar Dene" to put the order back to
// waiting for approval so that it can be transferred again (only while it still is a failed
// transfer in the database), and "İptal".
class TfrmHataAciklama : public QDialog
{
    Q_OBJECT

public:
    static const QString updateSql;
    // Shown when "Tekrar Dene" finds the order no longer a failed transfer.
    static const QString degismisMesaji;

    TfrmHataAciklama(db::Connection &connection, int siparisNo, const QString &hataAck,
                     QWidget *parent = nullptr);

    int siparisNo() const { return m_siparisNo; }

    // "Hata  Göster" of the approval list: opens the window modally for the current row when
    // it is a failed transfer (ONAYLANMIS "X") with an integer SIPARIS_NO. Answers whether the
    // window was opened; any other row does nothing.
    static bool HataGoster(const db::ResultSet &rows, int currentRow, db::Connection &connection,
                           QWidget *parent = nullptr);
    static bool canShow(const db::ResultSet &rows, int currentRow);

    void btnTekrarDeneClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &m_connection;
    int m_siparisNo = 0;
    QPlainTextEdit *m_memHATAACK = nullptr;
};
