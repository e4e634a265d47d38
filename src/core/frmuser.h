#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// The report-holder: keeps the report templates of the payment receipts so that they are
// loaded once for the whole program and printed from anywhere.
class TfrmUser : public QObject
{
    Q_OBJECT

public:
    explicit TfrmUser(QObject *parent = nullptr);

    // A template by name ("Makbuz"); empty when no template of that name was registered.
    QString reportTemplate(const QString &name) const;
    void setReportTemplate(const QString &name, const QString &templateText);

private:
    QHash<QString, QString> m_templates;
};
