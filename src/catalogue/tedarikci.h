#pragma once

#include <QDialog>

class QListWidget;

namespace db {
class Connection;
}

// "Tedarikçi Listesi": the suppliers as cards. Typing a character moves to the first supplier
// whose name begins with it; clicking a card chooses it and closes the window.
class TfrmTedarikci : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmTedarikci(db::Connection &db, QWidget *parent = nullptr);

    QString secilen() const { return m_secilen; }
    QListWidget *liste() const { return m_liste; }
    // The first supplier beginning with the text becomes current; false (no move) when none.
    bool konumlan(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *m_liste = nullptr;
    QString m_secilen;
};
