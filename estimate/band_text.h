#pragma once

#include <QLocale>
#include <QString>

// The words of an area band: «от 1 до 100», «свыше 100 до 200», «свыше 25000»,
// «менее 1» (m² left out).
QString BandText(int band, const QLocale &locale = QLocale());
