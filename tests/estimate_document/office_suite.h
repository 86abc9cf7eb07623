#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <optional>

// What an office suite makes of a saved file: LibreOffice, headless, with a
// profile of its own that shows numbers as a Russian user sees them and
// computes every formula as the file is opened rather than reading the
// results stored in it.

namespace OfficeSuite {

// A conversion waits for LibreOffice to finish however busy the machine; a
// bound only keeps a hung one from holding the run for ever.
constexpr int ConversionBoundMs = 10 * 60 * 1000;

const QByteArray Profile = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>ru-RU</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)";

// The file LibreOffice converted path into, in a folder of the caller's;
// empty when it did not. filter is what --convert-to takes («pdf», «csv:…»).
inline QString convert(const QString &path, const QString &filter, const QString &suffix, const QString &folder)
{
    QTemporaryDir profile;
    QDir().mkpath(profile.filePath(QStringLiteral("user")));
    QFile settings(profile.filePath(QStringLiteral("user/registrymodifications.xcu")));
    if (!profile.isValid() || !settings.open(QIODevice::WriteOnly) || settings.write(Profile) != Profile.size())
        return {};
    settings.close();
    QProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                  QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), filter,
                  QStringLiteral("--outdir"), folder, path});
    if (!office.waitForFinished(ConversionBoundMs) || office.exitStatus() != QProcess::NormalExit
        || office.exitCode() != 0) {
        office.kill();
        office.waitForFinished();
        qWarning("soffice: %s", office.readAll().constData());
        return {};
    }
    const QString converted = QDir(folder).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".") + suffix);
    return QFileInfo::exists(converted) ? converted : QString();
}

// A word of a PDF page and its box, in points from the page's top left.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

inline QList<Word> words(const QString &pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    tool.waitForFinished(ConversionBoundMs);
    const QString boxes = QString::fromUtf8(tool.readAllStandardOutput());
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> found;
    for (const QRegularExpressionMatch &match : word.globalMatch(boxes))
        found.append(Word{match.captured(5), match.captured(1).toDouble(), match.captured(2).toDouble(),
                          match.captured(3).toDouble(), match.captured(4).toDouble()});
    return found;
}

// The shares of the table's width its columns take, from the vertical rules
// drawn on the first page: a rule is a dark line taller than any letter.
inline QList<double> columnShares(const QString &pdf)
{
    constexpr int PixelsPerPoint = 2;
    constexpr int RuleLeastPoints = 100;
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(72 * PixelsPerPoint), QStringLiteral("-gray"),
                QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf});
    tool.waitForFinished(ConversionBoundMs);
    const QByteArray image = tool.readAllStandardOutput();
    const QList<QByteArray> header = image.left(64).split('\n'); // P5, width and height, 255, pixels
    if (header.size() < 4 || header[0] != "P5")
        return {};
    const QList<QByteArray> size = header[1].split(' ');
    const int width = size.value(0).toInt(), height = size.value(1).toInt();
    const qsizetype start = header[0].size() + header[1].size() + header[2].size() + 3;
    if (width <= 0 || height <= 0 || image.size() < start + qsizetype(width) * height)
        return {};
    QList<double> rules;
    int previous = -2;
    for (int x = 0; x < width; ++x) {
        int run = 0, longest = 0;
        for (int y = 0; y < height; ++y) {
            run = quint8(image[start + qsizetype(y) * width + x]) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest < RuleLeastPoints * PixelsPerPoint)
            continue;
        if (x == previous + 1)
            rules.back() = (rules.back() + x) / 2; // the rule's middle, over its width
        else
            rules.append(x);
        previous = x;
    }
    QList<double> shares;
    for (qsizetype rule = 1; rule < rules.size(); ++rule)
        shares << (rules[rule] - rules[rule - 1]) / (rules.back() - rules.front());
    return shares;
}

// The fields of a CSV file LibreOffice wrote: «;» between them, a text in
// quotes with quotes doubled, a number bare.
struct Field {
    QString text;
    bool quoted;
};

inline QList<QList<Field>> csvRows(const QString &csv)
{
    QList<QList<Field>> rows{{}};
    Field field{{}, false};
    bool inQuotes = false;
    for (qsizetype at = 0; at < csv.size(); ++at) {
        const QChar c = csv.at(at);
        if (inQuotes) {
            if (c == u'"' && at + 1 < csv.size() && csv.at(at + 1) == u'"')
                field.text += csv.at(++at);
            else if (c == u'"')
                inQuotes = false;
            else
                field.text += c;
        } else if (c == u'"') {
            inQuotes = field.quoted = true;
        } else if (c == u';' || c == u'\n') {
            rows.back().append(field);
            field = {{}, false};
            if (c == u'\n')
                rows.append(QList<Field>());
        } else if (c != u'\r') {
            field.text += c;
        }
    }
    if (rows.back().isEmpty())
        rows.removeLast();
    return rows;
}

} // namespace OfficeSuite
