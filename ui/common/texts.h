#pragma once

#include <QString>

// Texts that more than one control or window shows.
namespace Texts {
inline const QString ProgramName = QStringLiteral("Велонара");
inline const QString LeaveEmptyTip = QStringLiteral("При отсутвии данных площадей, оставить поле пустым");
inline const QString LeaveZeroTip = QStringLiteral("При отсутвии данных площадей, оставить в поле значение 0");
inline const QString Calculate = QStringLiteral("Расчет");
inline const QString Exit = QStringLiteral("Выход");
inline const QString OutOfDate =
    QStringLiteral("Исходные данные изменены после расчета — нажмите «") + Calculate + QStringLiteral("»");
inline const QString NoticeTitle = QStringLiteral("Внимание !!!");
// Why a file the program needs is refused: a folder, a pipe or a device.
inline const QString NotRegularFile = QStringLiteral("это не обычный файл");

// The main window's options, also named by the built-in reference; OptionCaption
// gives each by its EstimateOption.
inline const QString Impulse = QStringLiteral("Формировать импульс на управление системами пожарной защиты");
inline const QString ManualDetectors =
    QStringLiteral("Проектирование установок совмещнных с ручными пожарными извещателями");
// The window keeps its caption as it always was; the estimate document, our
// own text to the client, spells it correctly.
inline const QString ManualDetectorsSpelled =
    QStringLiteral("Проектирование установок совмещенных с ручными пожарными извещателями");
inline const QString LinearDetectors =
    QStringLiteral("Проектирование установки с применением оптических линейных и световых пожарных извещателей");
inline const QString WarningType = QStringLiteral("Тип системы оповещения");
inline const QString EvacuationZones = QStringLiteral("Оповещение по выделенным зонам эвакуации");
inline const QString NoEvacuationProject =
    QStringLiteral("При отсутствии проекта эвакуации людей о пожаре  цена проектной документации СО определяется с "
                   "коэф. до 1,5 по согласованию с заказчиком");
inline const QString ProtectionLines = QStringLiteral("Количество рубежей защиты");
inline const QString SeveralModes =
    QStringLiteral("При наличии на объекте нескольких отдельных помещений с различными режимами работы, а также "
                   "объектов с различным административным подчинением, на каждый режим работы и объект "
                   "административного подчинения цена проектирования определяется с коэф. 1,1");
inline const QString ModesCount = QStringLiteral("Количество режимов (объектов)");

// The coefficient's menu item and dialog, also named by the built-in reference.
inline const QString FileMenu = QStringLiteral("Файл");
inline const QString CoefficientMenuItem = QStringLiteral("Коэф.инфляции ...");
inline const QString CoefficientTitle = QStringLiteral("Коэффициент инфляции");
inline const QString Apply = QStringLiteral("Применить");
} // namespace Texts
