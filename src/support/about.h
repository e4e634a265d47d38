#pragma once

#include <QDialog>

// "Zelkor Yazılım": the program's picture and "Tamam".
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);
};
