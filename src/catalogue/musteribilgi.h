#pragma once

#include <QDialog>

struct TProgramUser;

// "Müşteri Bilgileri": the working account's title, address, province / district and phone,
// read-only.
class TfrmMusteriBilgi : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmMusteriBilgi(const TProgramUser &user, QWidget *parent = nullptr);
};
