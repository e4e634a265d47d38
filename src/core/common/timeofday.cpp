/*
 * Minutes since midnight, e.g. 13:45 gives 825; an invalid time gives -1.
 */
#include "globalnew.h"

#include <QTime>

int TimeToMinute(const QTime &time)
{
    if (!time.isValid())
        return -1;
    return time.hour() * 60 + time.minute();
}
