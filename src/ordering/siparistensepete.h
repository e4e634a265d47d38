#pragma once

class QWidget;
struct TProgramUser;

namespace db {
class Connection;
}

// "Sipariş içeriğini sepete ekle" of the order list: after a question, every line of the
// chosen order goes into its account's basket under the session user's name. True when the
// lines were added.
bool SiparisiSepeteEkle(db::Connection &db, const TProgramUser &user, int siparisNo);
