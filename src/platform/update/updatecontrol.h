#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace update {

// The control file "MOupdate.inf" that lies on the update server beside the package, in UTF-8:
//
//   [Guncelleme]
//   Versiyon=1.0.0.2                 four numbers
//   Tarih=05/03/2025                 dd/mm/yyyy
//   Saat=14:30                       hh:nn
//   Paket=orvendo-1.0.0.2.tar.gz     file name beside the control file; empty: no files
//   Boyut=48213                      the package's size in bytes
//   SHA256=9f2c…                     the package's SHA-256, 64 hex digits
//   Imza=orvendo-1.0.0.2.tar.gz.sig  detached Ed25519 signature of the package (base-64)
//   [NelerYeni]
//   every following line is the "Neler Yeni" text, as it stands
//
// The control file is only a pointer: what counts is the signed package, whose manifest must
// name the same version.
struct UpdateControl
{
    QString version;
    QDate date;
    QTime time;
    QString package;
    qint64 size = 0;
    QByteArray sha256; // lower-case hex
    QString signature;
    QString notes;

    static constexpr qint64 maxPackageSize = qint64(2) * 1024 * 1024 * 1024;

    bool hasPackage() const { return !package.isEmpty(); }

    // nullopt with the reason when the text is not a control file of this form.
    static std::optional<UpdateControl> parse(const QByteArray &text, QString *error = nullptr);
    QByteArray toText() const;
};

// A plain file name for the server folder: letters, digits, '.', '_' and '-', not beginning
// with '.', at most 100 characters.
bool isPlainFileName(const QString &name);

} // namespace update
