#pragma once

#include <QWidget>

class QLabel;

// The wait window: a small borderless stay-on-top window centred on the desktop with
// "Lütfen Bekleyin...". One instance serves the whole program.
class TfrmPreloader : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPreloader(QWidget *parent = nullptr);

    static TfrmPreloader *instance();

    // Shows the window and paints it at once, before a long operation blocks the loop.
    void showAndPaint();
    void setMesaj(const QString &text);
    QString mesaj() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_lblMesaj = nullptr;
};

// Shows the wait window for its lifetime and hides it on every way out.
class PreloaderGuard
{
public:
    PreloaderGuard();
    ~PreloaderGuard();
    PreloaderGuard(const PreloaderGuard &) = delete;
    PreloaderGuard &operator=(const PreloaderGuard &) = delete;

private:
    bool m_wasVisible = false;
};
