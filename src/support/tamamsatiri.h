#pragma once

class QDialog;
class QHBoxLayout;

// "Tamam" at the window's bottom right, closing it with accept().
QHBoxLayout *tamamSatiri(QDialog *dialog);
