/*
 * Turns a day offset from the context's fixed today and a time of day into timestamp text.
 */
#include "democontext.h"

namespace server::demo {

std::string DemoContext::day(int offset, int hour, int minute) const
{
    const QDateTime when(today.addDays(offset), QTime(hour, minute));
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

} // namespace server::demo
