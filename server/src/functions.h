#pragma once

struct sqlite3;

namespace server {

// Registers the functions of the order database on a connection:
//   af_EngChange(text [, unused])      the folded text (textfold.h); NULL stays NULL
//   af_IskontoKisiti(stok_kodu)        the product's discount ceiling in percent, 0 when none
//   af_EBelge(belge_no, cari_kod)      > 0 when the invoice has an e-document
//   af_AramaIfadesi(metin)             FTS5 query of the search text, NULL without long words
//   af_AramaUyar(metin, arama_metni)   1 when every word of the search text occurs
// Throws db::DbError when SQLite refuses.
void registerServerFunctions(sqlite3 *handle);

} // namespace server
