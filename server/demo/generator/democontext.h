#pragma once

#include "demorandom.h"

#include <QDate>

#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace db {
struct ConnectionSettings;
}

namespace server::demo {

struct DemoAccount
{
    std::string code;
    std::string name;
    std::string representative; // PLASIYER_KODU
    std::string condition;      // KOSUL_KODU
    std::string city;
    std::string district;
    std::string phone;
    std::string address;
};

struct DemoProduct
{
    std::string code;
    double price = 0;
    int kdv = 20;
};

// What the parts of the generator share while they write.
struct DemoContext
{
    DemoContext(sqlite3 *orderHandle, sqlite3 *erpHandle, std::uint64_t seed)
        : order(orderHandle)
        , erp(erpHandle)
        , random(seed)
        , today(QDate::currentDate())
    {
    }

    sqlite3 *order;
    sqlite3 *erp;
    DemoRandom random;
    QDate today;

    std::vector<DemoAccount> accounts;
    std::vector<std::string> representatives;       // PLASIYER_KODU of field representatives
    std::map<std::string, DemoProduct> firstOfType; // part type name -> first product
    std::vector<DemoProduct> sampleProducts;        // for baskets and orders
    int pictures = 0;

    // 'yyyy-MM-dd HH:mm:ss' of a day relative to today.
    std::string day(int offset, int hour = 0, int minute = 0) const;
};

void writeSettings(DemoContext &context);
void writeUsers(DemoContext &context);
void writeCatalogue(DemoContext &context, int products);
void writeOrdersAndMovements(DemoContext &context);
void writeSearchExtras(DemoContext &context);
void writePreviousOrders(DemoContext &context);
// Returns the number of products it added (two whose codes differ only by '_').
int writeStockMovements(DemoContext &context);
void writeWordCorrections(DemoContext &context);
void writePayments(DemoContext &context);
void writeFinanceAndWatchLists(DemoContext &context);
void writeErpDocuments(DemoContext &context);
void writeReportData(DemoContext &context);
void writeStatementDocuments(DemoContext &context);
// Banners, footer pictures, messages, scrolling texts, contact cards and notices.
void writeMessages(DemoContext &context);
// After the bulk load, through the order procedure on a connection of the data layer.
void writeWaitingOrders(const db::ConnectionSettings &settings,
                        const std::vector<DemoAccount> &accounts);

} // namespace server::demo
