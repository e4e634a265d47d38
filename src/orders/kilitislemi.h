#pragma once

#include <QString>

namespace db {
class Connection;
}

// Locking and unlocking an order, each in one transaction on the order as it is stored now (not
// as a list showed it a while ago): two users acting on the same order at once cannot overwrite
// a lock, nor lift a lock with a password that was replaced meanwhile.
enum class KilitSonucu {
    Kilitlendi,   // the order was open and is locked now
    KilidiAcildi, // the password matched and the order is open now
    ZatenKilitli, // locking: somebody else locked it first; nothing written
    ZatenAcik,    // unlocking: somebody else unlocked it first; nothing written
    SifreHatali,  // unlocking: the password differs from the stored one; nothing written
    SiparisYok,   // no such order
};

// Locks the order unless it is locked ("E") now: state "E", the password, the reason and the
// user who locked it are written together.
KilitSonucu SiparisKilitle(db::Connection &db, int siparisNo, const QString &sifre,
                           const QString &aciklama, const QString &kullanici);
// Unlocks the order when it is locked now and the password equals the stored one exactly
// (letter case included). The reason stays; the password is cleared.
KilitSonucu SiparisKilidiAc(db::Connection &db, int siparisNo, const QString &sifre);
