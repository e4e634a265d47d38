#pragma once

#include "platform/db/embeddedhost.h"

#include <QStringList>

// A small embedded host for the data layer's tests, with procedures written here:
//   ap_Echo a, b, ...       one row: columns ARG1.. with the arguments as given
//   ap_Totals @CARIKOD, @TBORC OUT, @TALACAK OUT, @CARIISIM OUT, @SAYAC IN/OUT, @NOT (may be unset)
//                           the account's movements from table hareket, sums in the outputs
//   ap_AddMovement @CARIKOD, @BORC   inserts into hareket on the caller's connection
//   ap_Slow                 runs without end (for timeouts)
//   ap_Fail                 throws DbError "ap_Fail bilerek hata verdi."
// prepareConnection() registers simple af_EngChange, af_IskontoKisiti and af_EBelge functions
// and attaches the ERP file (if any) as schema "erp".
class FakeHost : public db::EmbeddedHost
{
public:
    void prepareConnection(QSqlDatabase &database, const db::ConnectionSettings &settings) override;
    bool hasProcedure(const QString &name) const override;
    db::ResultSet callProcedure(QSqlDatabase &database, const QString &name,
                                db::ProcParams &args) override;

    // What the last call received.
    QString lastProcedure;
    db::ProcParams lastArgs;
    int prepared = 0;
};

// Installs a FakeHost for the lifetime of the object.
class FakeHostInstaller
{
public:
    FakeHostInstaller() { db::setEmbeddedHost(&host); }
    ~FakeHostInstaller() { db::setEmbeddedHost(nullptr); }
    FakeHost host;
};
