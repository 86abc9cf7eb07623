#include "estimate_document.h"

#include "amount_in_words.h"
#include "band_text.h"
#include "numeric_text.h"

#include <QFont>
#include <QTextDocument>
#include <QTextOption>

namespace {

const QString Blank = QStringLiteral("____________________");
const QString SignatureCaption = QStringLiteral("(подпись, инициалы, фамилия)");

QString workOf(EstimateKind kind)
{
    switch (kind) {
    case EstimateKind::AUPS:
        return QStringLiteral("Проектирование автоматической установки пожарной сигнализации");
    case EstimateKind::SO:
        return QStringLiteral("Проектирование системы оповещения и управления эвакуацией людей при пожаре");
    case EstimateKind::OS:
        return QStringLiteral("Проектирование системы охранной сигнализации");
    }
    return {};
}

int tableOf(EstimateKind kind)
{
    return int(KindIndex(kind)) + 1;
}

// A user's value underlined, or a blank line to fill in by hand.
QString filledIn(const QString &value)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? Blank : QStringLiteral("<u>") + trimmed.toHtmlEscaped() + QStringLiteral("</u>");
}

QString cell(const QString &html, const char *align = "left", const char *width = nullptr)
{
    QString td = QStringLiteral("<td align=\"%1\" valign=\"top\"").arg(QLatin1String(align));
    if (width)
        td += QStringLiteral(" width=\"%1\"").arg(QLatin1String(width));
    return td + QStringLiteral(">") + html + QStringLiteral("</td>");
}

QString headerLine(const QString &label, const QString &value)
{
    return QStringLiteral("<p>") + label.toHtmlEscaped() + QStringLiteral(": ") + filledIn(value)
           + QStringLiteral("</p>");
}

QString tableHead()
{
    const char *columns[][2] = {
        {"№ п/п", "6%"},
        {"Характеристика предприятия, здания, сооружения или виды работ", "33%"},
        {"Номер частей, глав, таблиц, процентов, параграфов и пунктов указаний к разделу Справочника базовых цен",
         "24%"},
        {"Расчет стоимости", "24%"},
        {"Стоимость", "13%"},
    };
    QString head = QStringLiteral("<tr>");
    for (const auto &column : columns)
        head += QStringLiteral("<th width=\"%1\" style=\"font-size:9pt; font-weight:normal\">")
                    .arg(QLatin1String(column[1]))
                + QString::fromUtf8(column[0]) + QStringLiteral("</th>");
    head += QStringLiteral("</tr><tr>");
    for (int number = 1; number <= 5; ++number)
        head += QStringLiteral("<td align=\"center\" style=\"font-size:9pt\">%1</td>").arg(number);
    return head + QStringLiteral("</tr>");
}

QString areaText(const EstimateSteps &steps, const QLocale &locale)
{
    QString text = QStringLiteral("площадь %1 м²").arg(DoubleToText(steps.areaUsed, locale));
    if (steps.kind == EstimateKind::AUPS && steps.platformsArea != 0.0)
        text += QStringLiteral(" (%1 + %2)")
                    .arg(DoubleToText(steps.protectedArea, locale), DoubleToText(steps.platformsArea, locale));
    return text;
}

QString basePriceTerm(const EstimateSteps &steps, const QLocale &locale)
{
    if (steps.base.band != BasePrice::AboveTable)
        return DoubleToText(steps.base.price, locale);
    return QStringLiteral("(") + AboveTableSum(steps, locale) + QStringLiteral(")");
}

QStringList descriptionLines(const EstimateRow &row, const QLocale &locale)
{
    QStringList lines{workOf(row.result.steps.kind) + QStringLiteral("; ") + areaText(row.result.steps, locale)};
    for (const QString &caption : row.optionCaptions)
        lines << QStringLiteral("— ") + caption;
    return lines;
}

// An out-of-date row is in italics, as its price in the main window, and
// its note stands out in bold.
QString rowHtml(int number, const EstimateRow &row, const QLocale &locale)
{
    const EstimateSteps &steps = row.result.steps;
    const bool outOfDate = IsOutOfDate(row);
    auto text = [outOfDate](const QString &plain) {
        const QString html = plain.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        return outOfDate ? QStringLiteral("<i>") + html + QStringLiteral("</i>") : html;
    };
    QString description = text(descriptionLines(row, locale).join(u'\n'));
    if (outOfDate)
        description += QStringLiteral("<br><b>") + text(OutOfDateNote(row)) + QStringLiteral("</b>");
    return QStringLiteral("<tr>") + cell(text(QString::number(number)), "center") + cell(description)
           + cell(text(RowReference(steps, locale))) + cell(text(RowFormula(steps, locale)))
           + cell(text(RowCost(steps, locale)), "right") + QStringLiteral("</tr>");
}

QString appendixHtml(const EstimateHeader &header)
{
    if (header.contract.trimmed().isEmpty())
        return AppendixLine(header).toHtmlEscaped();
    return EstimateTexts::AppendixTo.toHtmlEscaped() + QStringLiteral(" ") + filledIn(header.contract);
}

QString totalHtml(const QList<EstimateRow> &rows, const QLocale &locale)
{
    const std::optional<qint64> total = TotalKopecks(rows, locale);
    const std::optional<QString> words = total ? AmountInWords(*total) : std::nullopt;
    const QString figure = total ? GroupedMoneyText(MoneyTextOfKopecks(*total, locale), locale) : QStringLiteral("—");
    const QString inWords = words ? QStringLiteral("(") + *words + QStringLiteral(")")
                                  : QStringLiteral("(сумма слишком велика, чтобы записать её прописью)");
    return QStringLiteral("<tr><td colspan=\"4\"><b>Итого по смете</b></td>")
           + cell(QStringLiteral("<b>") + figure + QStringLiteral("</b>"), "right")
           + QStringLiteral("</tr><tr><td colspan=\"5\">") + inWords.toHtmlEscaped() + QStringLiteral("</td></tr>");
}

QString signatureRow(const QString &role, const QString &name)
{
    return QStringLiteral("<tr>") + cell(role.toHtmlEscaped(), "left", "45%")
           + cell(QStringLiteral("<p>") + Blank + QStringLiteral(" ") + filledIn(name)
                  + QStringLiteral("</p><p style=\"font-size:8pt\">") + SignatureCaption.toHtmlEscaped()
                  + QStringLiteral("</p>"))
           + QStringLiteral("</tr>");
}

QString documentHtml(const EstimateDocumentContent &content, const QLocale &locale)
{
    const EstimateHeader &header = content.header;
    const QString estimateNumber =
        header.number.trimmed().isEmpty() ? QStringLiteral("______") : header.number.trimmed().toHtmlEscaped();
    QString html = QStringLiteral("<html><body><p align=\"right\">") + appendixHtml(header)
                   + QStringLiteral("</p><p align=\"center\" style=\"font-size:14pt\"><b>СМЕТА № ") + estimateNumber
                   + QStringLiteral("</b></p><p align=\"center\"><b>на проектные (изыскательские) работы</b></p>");
    html += headerLine(EstimateTexts::Object, header.object);
    html += headerLine(EstimateTexts::Designer, header.designer);
    html += headerLine(EstimateTexts::Customer, header.customer);
    html += QStringLiteral("<p align=\"right\">руб.</p>"
                           "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\" "
                           "style=\"border-collapse: collapse; border-color: black\">");
    html += tableHead();
    int rowNumber = 0;
    for (const EstimateRow &row : content.rows)
        html += rowHtml(++rowNumber, row, locale);
    html += totalHtml(content.rows, locale) + QStringLiteral("</table>");
    html += QStringLiteral("<p>") + CoefficientLine(content.rows, locale).toHtmlEscaped() + QStringLiteral("<br>")
            + EstimateTexts::Date + QStringLiteral(": ") + content.date.toString(EstimateTexts::DateFormat)
            + QStringLiteral("</p><p></p>");
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">")
            + signatureRow(EstimateTexts::Head, header.head)
            + signatureRow(EstimateTexts::ChiefEngineer, header.chiefEngineer)
            + signatureRow(EstimateTexts::Compiler, header.compiler) + QStringLiteral("</table>");
    return html + QStringLiteral("</body></html>");
}

} // namespace

QString RowDescription(const EstimateRow &row, const QLocale &locale)
{
    QStringList lines = descriptionLines(row, locale);
    if (IsOutOfDate(row))
        lines << OutOfDateNote(row);
    return lines.join(u'\n');
}

QString RowReference(const EstimateSteps &steps, const QLocale &locale)
{
    return QStringLiteral("Табл. %1 (%2), %3 м²")
        .arg(QString::number(tableOf(steps.kind)), KindName(steps.kind), BandText(steps.base.band, locale));
}

QString RowFormula(const EstimateSteps &steps, const QLocale &locale)
{
    QString formula = basePriceTerm(steps, locale);
    for (const AppliedFactor &applied : steps.factors)
        formula += QStringLiteral(" × ") + DoubleToText(applied.factor, locale);
    if (steps.modesAdded)
        formula = QStringLiteral("(%1 + %2 × %3)")
                      .arg(formula, DoubleToText(steps.modesCount, locale), DoubleToText(AdditionPerMode, locale));
    for (double factor : {CommonFactorFirst, CommonFactorSecond, steps.kInf, RublesPerThousand})
        formula += QStringLiteral(" × ") + DoubleToText(factor, locale);
    return formula;
}

QString RowCost(const EstimateSteps &steps, const QLocale &locale)
{
    return GroupedMoneyText(FormatMoney(steps.rubles, locale), locale);
}

bool IsOutOfDate(const EstimateRow &row)
{
    return !row.outOfDate.isEmpty();
}

QString OutOfDateNote(const EstimateRow &row)
{
    const QString &said = EstimateTexts::OutOfDate;
    return said.front().toUpper() + said.mid(1) + QStringLiteral(", исходные данные изменены: ") + row.outOfDate;
}

QString AppendixLine(const EstimateHeader &header)
{
    const QString contract = header.contract.trimmed();
    return EstimateTexts::AppendixTo + QStringLiteral(" ")
           + (contract.isEmpty() ? EstimateTexts::AppendixBlank : contract);
}

namespace {

std::optional<qint64> kopecksOf(const EstimateRow &row, const QLocale &locale)
{
    return KopecksOfMoneyText(FormatMoney(row.result.steps.rubles, locale), locale);
}

} // namespace

bool HasPositivePrice(const EstimateRow &row, const QLocale &locale)
{
    const std::optional<qint64> kopecks = kopecksOf(row, locale);
    return row.result.ok() && kopecks && *kopecks > 0;
}

std::optional<qint64> TotalKopecks(const QList<EstimateRow> &rows, const QLocale &locale)
{
    qint64 total = 0;
    for (const EstimateRow &row : rows) {
        const std::optional<qint64> kopecks = kopecksOf(row, locale);
        if (!kopecks)
            return std::nullopt;
        total += *kopecks; // three prices within MaxKopecksInWords never overflow
    }
    if (total > MaxKopecksInWords || total < -MaxKopecksInWords)
        return std::nullopt;
    return total;
}

QString CoefficientLine(const QList<EstimateRow> &rows, const QLocale &locale)
{
    const QString label = QStringLiteral("Коэффициент инфляции: ");
    QStringList each;
    bool allSame = true;
    for (const EstimateRow &row : rows) {
        const EstimateSteps &steps = row.result.steps;
        allSame = allSame && steps.kInf == rows.front().result.steps.kInf;
        each << QStringLiteral("%1 (%2)").arg(DoubleToText(steps.kInf, locale), KindName(steps.kind));
    }
    if (rows.isEmpty())
        return label + QStringLiteral("—");
    if (allSame)
        return label + DoubleToText(rows.front().result.steps.kInf, locale);
    return label + each.join(QStringLiteral(", "));
}

std::unique_ptr<QTextDocument> BuildEstimateDocument(const EstimateDocumentContent &content, const QLocale &locale)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font;
    // Times New Roman where a word processor has it, its metric twin elsewhere.
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setPointSize(11);
    document->setDefaultFont(font);
    // A long name without blanks still wraps inside its cell.
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    document->setHtml(documentHtml(content, locale));
    return document;
}
