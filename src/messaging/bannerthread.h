#pragma once

#include "bannerlistesi.h"

#include "platform/db/connectionsettings.h"

#include <QThread>

// The loaders of the banner and footer strips. Each opens a connection of its own from
// fConstr (the order database's settings), reads the pictures, decodes them and closes the
// connection, whatever happened; the window thread takes the result (yuk) in the completion
// handler connected to finished().
class TBannerThread : public QThread
{
    Q_OBJECT

public:
    explicit TBannerThread(const db::ConnectionSettings &settings, QObject *parent = nullptr);
    db::ConnectionSettings fConstr;
    TBannerYuku yuk;

protected:
    void run() override;
    virtual TBannerYuku oku(db::Connection &connection);
};

class TFooterThread : public TBannerThread
{
    Q_OBJECT

public:
    using TBannerThread::TBannerThread;

protected:
    TBannerYuku oku(db::Connection &connection) override;
};
