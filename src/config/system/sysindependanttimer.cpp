#include "config/system/sysindependanttimer.h"

#include <QCoreApplication>
#include <QDateTime>

int SysIndependantTimer::getTickCount() {
    return QTime::currentTime().msecsSinceStartOfDay();
}

void SysIndependantTimer::yieldControl() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void SysIndependantTimer::getCurrentDate(int& day, int& month, int& year) {
    QDate::currentDate().getDate(&year, &month, &day);
}

void SysIndependantTimer::getCurrentTime(int& second, int& minute, int& hour) {
    const QTime now = QTime::currentTime();
    second = now.second();
    minute = now.minute();
    hour = now.hour();
}
