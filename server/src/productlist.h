#pragma once

#include "platform/db/resultset.h"

#include <QString>

namespace server {

class ProcedureCall;

// The product list of the search page: ap_Liste (list view) and ap_ListeNew (catalogue view,
// with the first picture of each product in STOK_IMG). One row per product for the working
// account @CARIKOD, with its prices, the account's seven discounts compounded, stock status per
// warehouse and the markers of the grid; see server/README.md for the columns.
//
// The criteria that are set narrow the list together: the text (@METIN: every word in the
// product's code, manufacturer code, OEM numbers, name or brand, through the trigram index),
// supplier, main category (a LIKE pattern: code + '%'), sub-categories 1 and 2, vehicle make and
// model, equivalence group, complementary products, stock status of the first warehouse
// ("S1".."S7"; a single blank is a criterion that keeps every status), campaign and new
// products. Without any criterion the list is empty. Products withdrawn from sale are listed for
// representatives (@ISPLASIYER 1) only. Every value is bound; the SQL only depends on which
// criteria are set.

// The 14 parameters, in the order of the client's call.
QString productListParameters();

enum class TextMatch {
    Index, // the trigram index of tb_stokarama, then the words checked
    Scan,  // LIKE '%word%' over every product's ARAMA_METNI (for comparison only)
};

struct ProductListOptions
{
    bool pictures = false; // STOK_IMG filled (catalogue view)
    TextMatch textMatch = TextMatch::Index;
};

// Runs the list for the parameters of `call`. Throws db::DbError naming the procedure and the
// parameter when a value cannot be used (an unknown stock-status item, a malformed
// complementary list, an equivalence key that is not a number).
db::ResultSet runProductList(ProcedureCall &call, const ProductListOptions &options);

// The first `limit` rows (0: all) in the order of their stok_kodu column as ORDER BY sorts the
// codes (NOCASE), marked truncated() when rows were left out; rows in that order already keep
// their storage.
db::ResultSet firstInCodeOrder(db::ResultSet rows, int limit);

} // namespace server
