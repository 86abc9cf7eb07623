#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>

// Money in a document: whole kopecks, so that a total adds up exactly the
// prices as they are shown, and its amount in words.

inline constexpr qint64 KopecksPerRuble = 100;

// The largest amount, in kopecks, that AmountInWords writes out:
// 999 999 999 999 999,99 rubles (up to hundreds of trillions).
inline constexpr qint64 MaxKopecksInWords = 99'999'999'999'999'999;

// The kopecks of a price as FormatMoney shows it («3670,27», «-5,00»);
// nothing for any other text or beyond ±MaxKopecksInWords.
std::optional<qint64> KopecksOfMoneyText(QStringView text, const QLocale &locale = QLocale());

// The same form as FormatMoney, from kopecks.
QString MoneyTextOfKopecks(qint64 kopecks, const QLocale &locale = QLocale());

// A FormatMoney text with its whole rubles grouped in threes by the locale's
// group separator, for reading on paper: «3670,27» gives «3 670,27».
QString GroupedMoneyText(QStringView moneyText, const QLocale &locale = QLocale());

// «Три тысячи шестьсот семьдесят рублей 27 копеек»: the rubles in words with
// a capital first letter, the kopecks always as two digits; «Минус …» below
// zero; nothing beyond ±MaxKopecksInWords.
std::optional<QString> AmountInWords(qint64 kopecks);
