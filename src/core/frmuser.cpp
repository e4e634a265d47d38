/*
 * Keeps report templates by name in a hash; registering a name again replaces its template.
 */
#include "frmuser.h"

TfrmUser::TfrmUser(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("frmUser"));
}

QString TfrmUser::reportTemplate(const QString &name) const
{
    return m_templates.value(name);
}

void TfrmUser::setReportTemplate(const QString &name, const QString &templateText)
{
    m_templates.insert(name, templateText);
}
