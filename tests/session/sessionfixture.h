#pragma once

// A fresh demo installation per test (the demo databases with one product and an Ayarlar.ini
// next to them), the main window with the program's own session features on it, and helpers
// that answer the modal windows of the start-up by their objectName.

#include "../login/memorycredentialstore.h"

#include "app/sessionwiring.h"
#include "core/common/globalnew.h"
#include "core/datalistemodul.h"
#include "core/formarkaplan.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Acts on the modal window of that objectName once it is the active modal window. If it never
// comes, every window is closed so that a waiting start-up returns and the test's checks fail.
inline void whenWindowOpens(const QString &name, std::function<void(QWidget *)> action,
                            int triesLeft = 1000)
{
    QTimer::singleShot(10, qApp, [name, action, triesLeft] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->objectName() == name)
            action(modal);
        else if (triesLeft > 0)
            whenWindowOpens(name, action, triesLeft - 1);
        else
            QApplication::closeAllWindows();
    });
}

// For a window that must not open: closes it (and counts it) should it open within the time.
inline void ifWindowOpens(const QString &name, int *opened, int triesLeft = 40)
{
    QTimer::singleShot(10, qApp, [name, opened, triesLeft] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->objectName() == name) {
            ++*opened;
            modal->close();
        } else if (triesLeft > 0) {
            ifWindowOpens(name, opened, triesLeft - 1);
        }
    });
}

class SessionFixture
{
public:
    static constexpr int representativeLogin = 0;
    static constexpr int dealerLogin = 1;

    SessionFixture()
    {
        server::install();
        server::demo::DemoOptions options;
        options.folder = m_dir.path();
        options.products = 1;
        m_settings = server::demo::generateDemo(options);
        db::ConnectionSettings settings;
        settings.engine = db::Engine::Embedded;
        settings.orderDatabaseFile = m_settings.orderDatabaseFile;
        settings.erpDatabaseFile = m_settings.erpDatabaseFile;
        m_db = std::make_unique<db::Connection>(settings);
        m_db->open();
        // The demo's login message would hold every start-up in its window; the tests of the
        // messages (tests/mesajlar) show their own.
        m_db->execute(QStringLiteral("DELETE FROM TB_MESAJ WHERE YERI = 'A'"));
    }

    ~SessionFixture()
    {
        m_window.reset();
        m_dataModule.reset();
    }

    QString dir() const { return m_dir.path(); }
    QString orderDatabaseFile() const { return m_settings.orderDatabaseFile; }
    db::Connection &db() { return *m_db; }
    void sql(const QString &statement, const db::Params &params = {})
    {
        m_db->execute(statement, params);
    }

    void setTerminal(int loginMode, int terminalNo = 1)
    {
        const QString ini = QDir(m_dir.path()).filePath(QStringLiteral("Ayarlar.ini"));
        IniYaz(ini, QStringLiteral("Terminal"), QStringLiteral("GirisSekli"),
               QString::number(loginMode));
        IniYaz(ini, QStringLiteral("Terminal"), QStringLiteral("TerminalNo"),
               QString::number(terminalNo));
    }

    // The main window with the program's features, or with the given ones.
    TfrmListeMain &createWindow(std::optional<SessionFeatures> features = std::nullopt)
    {
        m_window = std::make_unique<TfrmListeMain>(
            m_dir.path(), features ? *features : oturumOzellikleri(&m_store));
        m_dataModule = std::make_unique<TDataListeModul>(m_window->session());
        m_window->setDataModule(m_dataModule.get());
        m_window->setFormArkaplan(new TFormArkaplan(m_window.get()));
        m_finished = std::make_unique<QSignalSpy>(m_window.get(), &TfrmListeMain::startupFinished);
        m_ended = std::make_unique<QSignalSpy>(m_window.get(), &TfrmListeMain::programSonlandi);
        return *m_window;
    }
    SessionFeatures features() { return oturumOzellikleri(&m_store); }

    TfrmListeMain &window() { return *m_window; }
    TDataListeModul &dataModule() { return *m_dataModule; }
    Session &session() { return m_window->session(); }
    TProgramUser &user() { return *m_window->session().ProgramUser; }

    // Shows the window and waits until the start-up has finished or ended the program.
    bool start()
    {
        m_window->show();
        return QTest::qWaitFor([this] { return startupFinished() || programEnded(); }, 20000);
    }
    bool startupFinished() const { return m_finished && m_finished->count() > 0; }
    bool programEnded() const { return m_ended && m_ended->count() > 0; }

    // Answers the login window when it opens.
    static void answerLogin(const QString &code, const QString &password)
    {
        whenWindowOpens(QStringLiteral("frmGirisEkrani"), [code, password](QWidget *login) {
            login->findChild<QLineEdit *>(QStringLiteral("edtKullaniciKodu"))->setText(code);
            login->findChild<QLineEdit *>(QStringLiteral("edtKullaniciSifre"))->setText(password);
            QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("btnGiris")),
                              Qt::LeftButton);
        });
    }

    // Answers the account lookup when it opens: the listed codes are handed to seen, then the
    // row of code is chosen, or the lookup is cancelled when code is empty.
    static void answerPick(const QString &code, QStringList *seen = nullptr,
                           const QString &filter = QString())
    {
        whenWindowOpens(QStringLiteral("frmCariSecim"), [code, seen, filter](QWidget *lookup) {
            auto *grid = lookup->findChild<QTableWidget *>(QStringLiteral("grdCari"));
            if (!filter.isEmpty()) {
                lookup->findChild<QLineEdit *>(QStringLiteral("edtFiltre"))->setText(filter);
                QTest::mouseClick(lookup->findChild<QPushButton *>(QStringLiteral("btnBul")),
                                  Qt::LeftButton);
            }
            QStringList codes;
            for (int row = 0; row < grid->rowCount(); ++row)
                codes << grid->item(row, 0)->text();
            if (seen)
                *seen = codes;
            const int row = int(codes.indexOf(code));
            if (code.isEmpty() || row < 0) {
                QTest::mouseClick(lookup->findChild<QPushButton *>(QStringLiteral("btnIptal")),
                                  Qt::LeftButton);
                return;
            }
            grid->setCurrentCell(row, 0);
            QTest::mouseClick(lookup->findChild<QPushButton *>(QStringLiteral("btnTamam")),
                              Qt::LeftButton);
        });
    }

    // A dealer of the demo logs in on terminal 1 and the start-up runs.
    bool startDealer(const QString &code, int terminal = 1)
    {
        setTerminal(dealerLogin, terminal);
        createWindow();
        answerLogin(code, server::demo::demoDealerPassword(terminal));
        return start();
    }

    // The dealer's session is running.
    bool dealerSession(const QString &code, int terminal = 1)
    {
        return startDealer(code, terminal) && startupFinished();
    }

    // One column of the settings row.
    void setSetting(const char *column, const QVariant &value)
    {
        sql(QStringLiteral("UPDATE tb_ayarlar SET %1 = :v").arg(QLatin1String(column)),
            {{QStringLiteral("v"), value}});
    }

    // A representative of the demo logs in and picks the account.
    bool startRepresentative(const QString &login, const QString &account,
                             QStringList *seen = nullptr)
    {
        setTerminal(representativeLogin);
        createWindow();
        answerLogin(login, login == QLatin1String("MERKEZ")
                               ? server::demo::demoOfficePassword()
                               : server::demo::demoRepresentativePassword());
        answerPick(account, seen);
        return start();
    }

private:
    QTemporaryDir m_dir;
    server::demo::DemoSummary m_settings;
    std::unique_ptr<db::Connection> m_db;
    MemoryCredentialStore m_store;
    std::unique_ptr<TfrmListeMain> m_window;
    std::unique_ptr<TDataListeModul> m_dataModule;
    std::unique_ptr<QSignalSpy> m_finished;
    std::unique_ptr<QSignalSpy> m_ended;
};
