#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// What the estimate's files say, read back with the tools a user has:
// pdftotext for a PDF, unzip for an ODT's content.

// Blanks, line breaks and grouping spaces fall wherever a page or a cell
// wraps; what matters is the characters in between.
inline QString withoutBlanks(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// What a tool prints; empty when it fails.
inline QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF in the order it was painted.
inline QString pdfText(const QString &path)
{
    return toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
}

// The characters of the document body of an ODT.
inline QString odtText(const QString &path)
{
    QXmlStreamReader xml(toolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")}));
    QString text;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::Characters)
            text += xml.text();
    }
    return xml.hasError() ? QString() : text;
}
