#pragma once

#include <QStringList>

#include <memory>

class QAbstractItemView;
class QSettings;
class QWidget;

// The user's interface preferences, kept per user under the build's name: the Checked state
// of the order-approval check boxes and the Width of every column of the product grid and of
// the catalogue list. Widgets that do not exist (yet) keep their stored values.
class TUiStore
{
public:
    explicit TUiStore(std::unique_ptr<QSettings> settings);
    ~TUiStore();

    // The store of a build: the user's settings under the organisation "Orvendo".
    static std::unique_ptr<TUiStore> forBuild(const QString &storageName);

    static const QStringList &checkBoxNames(); // chkKilit, chkMesaj, chkSes
    static const QStringList &gridNames();     // grdArama, grdKatalog

    void restore(QWidget *root);
    void save(QWidget *root);
    // One grid, for grids whose columns appear after the window was restored.
    void restoreView(QAbstractItemView *view);
    void saveView(QAbstractItemView *view);

    QSettings &settings() const { return *m_settings; }

private:
    std::unique_ptr<QSettings> m_settings;
};
