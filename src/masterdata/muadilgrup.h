#pragma once

#include <QStringList>

namespace db {
class Connection;
}

// Equivalence groups of the product master (TB_STOKSABIT.MUADILID, 0 = no group).

// Puts the products into a new group: its number is one more than the highest in use (1 when
// no product has a group yet), drawn under the write lock taken before the highest is read,
// and the products are written in the same transaction: all or nothing. A product of another
// group moves to the new one. Returns the new number; 0, and nothing drawn, without products.
// Throws db::DbError.
int muadilGrubuOlustur(db::Connection &db, const QStringList &stokKodlari);

// Takes the products out of their groups (MUADILID 0), all or nothing. Throws db::DbError.
void muadildenCikar(db::Connection &db, const QStringList &stokKodlari);
