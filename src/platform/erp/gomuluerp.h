#pragma once

#include "erpkopru.h"

#include <memory>

namespace db {
class Connection;
}

// The embedded ERP: the bridge's implementation on the ERP file of the embedded database.
// Every company opens its own connection on the ERP file (the order connections see that file
// read-only), so an open transaction of the order database never waits for an ERP save and a
// rollback there does not undo one.
//
// What it does as the ERP:
// - opens a company only for its company row (TBLSIRKET) with the right database login, an
//   active ERP user (TBLKULLANICI) with the right password, and a known branch (TBLSFATUPRM);
// - numbers documents per kind and one-letter series (TBLSERINO; letter and 14 digits), never
//   handing a number out twice and skipping numbers already saved;
// - prices a line when it is added: the stock card's price (TBLSTSABIT), and under condition
//   pricing the account's condition discount (TBLKOSULISK), payment days (TBLCASABIT.VADE_GUNU)
//   and due date;
// - saves a document in one transaction: a customer order into TBLSIPAMAS / TBLSIPATRA (open,
//   outgoing, each line its own STRA_SIPKONT), a sales waybill into TBLFATUIRS / TBLSTHAR,
//   counting each line against the order line it names (FIRMA_DOVTUT grows; more than the
//   open quantity is refused) and lowering the stock of its warehouse (TBLSTOKDEPO); the
//   extra explanations into TBLFATUEK;
// - runs statements of the query object on the company's connection (the order lines and
//   stock movements accept updates under the names SIPATRA and STHAR);
// - prints a saved document through the print layer.
// The test switch of hatanoktasi.h makes it fail at a chosen step.
namespace erp::gomulu {

std::unique_ptr<Kernel> kernelYarat(const KopruAyarlari &ayarlar);

// Kernels and companies created and not yet closed in this process (tests check that an
// operation leaves none behind).
int acikKernelSayisi();
int acikSirketSayisi();

// The company's connection (tests and the document object use it).
db::Connection &baglanti(Sirket &sirket);

// The lower-case hex SHA-256 of a password, as TBLSIRKET and TBLKULLANICI keep it.
QString sifreOzeti(const QString &sifre);

} // namespace erp::gomulu
