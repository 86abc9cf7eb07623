/*
 * Shared interface strings, inline so that all sources including them use the same objects.
 */
#pragma once

#include <QString>

// Texts that more than one control or window shows.
namespace Texts {
inline const QString LeaveEmptyTip = QStringLiteral("При отсутвии данных площадей, оставить поле пустым");
inline const QString LeaveZeroTip = QStringLiteral("При отсутвии данных площадей, оставить в поле значение 0");
inline const QString Calculate = QStringLiteral("Расчет");
inline const QString Exit = QStringLiteral("Выход");
// Built from Calculate, so both always show the same word; Calculate must stay defined above it to
// be initialised first.
inline const QString OutOfDate =
    QStringLiteral("Исходные данные изменены после расчета — нажмите «") + Calculate + QStringLiteral("»");
inline const QString NoticeTitle = QStringLiteral("Внимание !!!");
} // namespace Texts
