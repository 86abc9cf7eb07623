#pragma once

#include "document_files.h"
#include "estimate_document.h"
#include "estimate_pages.h"
#include "office_files.h"
#include "typed_input.h"

#include <QDate>
#include <QStringList>

// The estimate the document tests write: three rows with options, a band
// above the table and the modes of ОС, and every text it must show.

inline EstimateRow row(EstimateKind kind, const EstimateInput &in, const QStringList &captions)
{
    return {CalcEstimate(kind, in, Russian), captions};
}

// Three estimates with options, a band above the table and the modes of ОС.
inline EstimateDocumentContent fixedContent()
{
    EstimateInput aups = TypedInput(QStringLiteral("1000"));
    aups.platformsText = QStringLiteral("5");
    aups.impulse = true;
    EstimateInput so = TypedInput(QStringLiteral("1000"));
    so.warningTypeText = QStringLiteral("3");
    so.evacuationZones = true;
    EstimateInput os = TypedInput(QStringLiteral("30000"));
    os.protectionLinesText = QStringLiteral("2");
    os.severalModes = true;
    os.modesCountText = QStringLiteral("3");
    os.kInf = 1.25;

    EstimateDocumentContent content;
    content.header = {QStringLiteral("12/А"),
                      QStringLiteral("Торговый центр «Северный», стадия П"),
                      QStringLiteral("ООО «Проект-Сигнал»"),
                      QStringLiteral("АО «Северный & Ко»"),
                      QStringLiteral("Петров П. П."),
                      QStringLiteral("Сидоров С. С."),
                      QStringLiteral("Иванова И. И.")};
    content.rows = {
        row(EstimateKind::AUPS, aups, {QStringLiteral("Формировать импульс на управление системами")}),
        row(EstimateKind::SO, so,
            {QStringLiteral("Тип системы оповещения: 3"), QStringLiteral("Оповещение по выделенным зонам эвакуации")}),
        row(EstimateKind::OS, os,
            {QStringLiteral("Количество рубежей защиты: 2"), QStringLiteral("Количество режимов (объектов): 3")})};
    content.date = QDate(2026, 12, 31);
    return content;
}

// Every text the document must hold for the fixed content.
inline QStringList expectedTexts()
{
    const QString nbsp(QChar(0x00A0));
    return {QStringLiteral("Приложение к ______ (договору, дополнительному соглашению)"),
            QStringLiteral("СМЕТА № 12/А"),
            QStringLiteral("на проектные (изыскательские) работы"),
            QStringLiteral("Торговый центр «Северный», стадия П"),
            QStringLiteral("ООО «Проект-Сигнал»"),
            QStringLiteral("АО «Северный & Ко»"),
            QStringLiteral("руб."),
            QStringLiteral("Проектирование автоматической установки пожарной сигнализации; площадь 1005 м² (1000 + 5)"),
            QStringLiteral("Формировать импульс на управление системами"),
            QStringLiteral("Табл. 1 (АУПС), свыше 1000 до 2000 м²"),
            QStringLiteral("2,304 × 1,5 × 0,9 × 1,18 × 1 × 1000"),
            QStringLiteral("3 670,27"),
            QStringLiteral("Тип системы оповещения: 3"),
            QStringLiteral("Табл. 2 (СОУЭ), свыше 700 до 1000 м²"),
            QStringLiteral("0,922 × 1,4 × 1,3 × 0,9 × 1,18 × 1 × 1000"),
            QStringLiteral("1 782,08"),
            QStringLiteral("Табл. 3 (ОС), свыше 25000 м²"),
            QStringLiteral("((6,53 + 5 × 0,0972) × 1,2 + 3 × 1,1) × 0,9 × 1,18 × 1,25 × 1000"),
            QStringLiteral("15 557,24"),
            QStringLiteral("Итого по смете"),
            QStringLiteral("21 009,59"),
            QStringLiteral("(Двадцать одна тысяча девять рублей 59 копеек)"),
            QStringLiteral("Коэффициент инфляции: 1 (АУПС), 1 (СОУЭ), 1,25 (ОС)"),
            QStringLiteral("Дата составления: 31.12.2026"),
            QStringLiteral("Руководитель проектной организации"),
            QStringLiteral("Петров П. П."),
            QStringLiteral("Главный инженер проекта"),
            QStringLiteral("Сидоров С. С."),
            QStringLiteral("Составил"),
            QStringLiteral("Иванова И. И."),
            QStringLiteral("(подпись, инициалы, фамилия)")};
}

inline QString buildingName(int number)
{
    return QStringLiteral("Корпус %1, ул. Мира").arg(number);
}

// A job of objects of one row each, the fixed content's kinds in turn.
inline EstimateDocumentContent jobContent(int objects)
{
    const EstimateDocumentContent fixed = fixedContent();
    EstimateDocumentContent content = fixed;
    content.rows.clear();
    for (int object = 1; object <= objects; ++object) {
        EstimateRow row = fixed.rows[(object - 1) % fixed.rows.size()];
        row.object = buildingName(object);
        content.rows << row;
    }
    return content;
}

// Writes the content in the format its suffix names: pdf, odt or xlsx.
inline bool writeAs(const QString &format, const EstimateDocumentContent &content, const QString &path, QString *why)
{
    if (format == QLatin1String("odt"))
        return WriteEstimateOdt(content, path, why, Russian);
    if (format == QLatin1String("xlsx"))
        return WriteEstimateXlsx(content, path, why, Russian);
    return WriteEstimatePdf(content, path, why, Russian);
}

// The estimate's text as its pages read it to a screen reader, a paragraph
// or a table cell a line.
inline QString pagesText(const EstimateDocumentContent &content)
{
    return EstimatePages(content, EstimatePageLayout(), Russian).text();
}
