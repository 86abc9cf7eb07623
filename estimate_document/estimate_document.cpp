#include "estimate_document.h"

#include "amount_in_words.h"
#include "band_text.h"
#include "numeric_text.h"

#include <QFont>
#include <QTextDocument>
#include <QTextOption>
#include <QtNumeric>

namespace {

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
    return trimmed.isEmpty() ? EstimateForm::Blank
                             : QStringLiteral("<u>") + trimmed.toHtmlEscaped() + QStringLiteral("</u>");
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
    QString head = QStringLiteral("<tr>");
    for (const EstimateForm::Column &column : EstimateForm::Columns)
        head += QStringLiteral("<th width=\"%1%\" style=\"font-size:%2pt; font-weight:normal\">")
                    .arg(column.percent)
                    .arg(EstimateForm::TableFontPoints)
                + column.caption.toHtmlEscaped() + QStringLiteral("</th>");
    head += QStringLiteral("</tr><tr>");
    for (int number = 1; number <= int(EstimateForm::Columns.size()); ++number)
        head += QStringLiteral("<td align=\"center\" style=\"font-size:%1pt\">%2</td>")
                    .arg(EstimateForm::TableFontPoints)
                    .arg(number);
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
    return QStringLiteral("<tr><td colspan=\"4\"><b>") + EstimateForm::Total.toHtmlEscaped()
           + QStringLiteral("</b></td>")
           + cell(QStringLiteral("<b>") + TotalText(rows, locale) + QStringLiteral("</b>"), "right")
           + QStringLiteral("</tr><tr><td colspan=\"5\">") + TotalInWordsText(rows, locale).toHtmlEscaped()
           + QStringLiteral("</td></tr>");
}

QString signatureRow(const FormLine &line)
{
    const QByteArray rolePercent = QByteArray::number(EstimateForm::SignatureRolePercent) + '%';
    return QStringLiteral("<tr>") + cell(line.caption.toHtmlEscaped(), "left", rolePercent.constData())
           + cell(QStringLiteral("<p>") + EstimateForm::Blank + QStringLiteral(" ") + filledIn(line.value)
                  + QStringLiteral("</p><p style=\"font-size:%1pt\">").arg(EstimateForm::CaptionPoints)
                  + EstimateForm::SignatureCaption.toHtmlEscaped() + QStringLiteral("</p>"))
           + QStringLiteral("</tr>");
}

QString documentHtml(const EstimateDocumentContent &content, const QLocale &locale)
{
    const EstimateHeader &header = content.header;
    QString html =
        QStringLiteral("<html><body><p align=\"right\">") + appendixHtml(header)
        + QStringLiteral("</p><p align=\"center\" style=\"font-size:%1pt\"><b>").arg(EstimateForm::TitlePoints)
        + EstimateHeading(header).toHtmlEscaped() + QStringLiteral("</b></p><p align=\"center\"><b>")
        + EstimateForm::Subtitle.toHtmlEscaped() + QStringLiteral("</b></p>");
    for (const FormLine &line : HeaderLines(header))
        html += headerLine(line.caption, line.value);
    html += QStringLiteral("<p align=\"right\">") + EstimateForm::Currency.toHtmlEscaped()
            + QStringLiteral("</p>"
                             "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\" "
                             "style=\"border-collapse: collapse; border-color: black\">");
    html += tableHead();
    for (qsizetype index = 0; index < content.rows.size(); ++index) {
        const QString heading = ObjectHeading(content.rows, index);
        if (!heading.isEmpty())
            html += QStringLiteral("<tr><td colspan=\"%1\"><b>").arg(EstimateForm::Columns.size())
                    + heading.toHtmlEscaped() + QStringLiteral("</b></td></tr>");
        html += rowHtml(int(index) + 1, content.rows[index], locale);
    }
    html += totalHtml(content.rows, locale) + QStringLiteral("</table>");
    html += QStringLiteral("<p>") + CoefficientLine(content.rows, locale).toHtmlEscaped() + QStringLiteral("<br>")
            + DateLine(content.date).toHtmlEscaped() + QStringLiteral("</p><p></p>");
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">");
    for (const FormLine &line : SignatureLines(header))
        html += signatureRow(line);
    html += QStringLiteral("</table>");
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
    // A job's saved price, which the steps by today's rules make otherwise.
    if (FormatMoney(StepsRubles(steps), locale) != FormatMoney(steps.rubles, locale))
        return EstimateTexts::SavedPrice;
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

QString ObjectHeading(const QList<EstimateRow> &rows, qsizetype index)
{
    const QString &name = rows[index].object;
    return index > 0 && rows[index - 1].object == name ? QString() : name;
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
        if (qAddOverflow(total, *kopecks, &total))
            return std::nullopt;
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

QString EstimateHeading(const EstimateHeader &header)
{
    const QString number = header.number.trimmed();
    return QStringLiteral("СМЕТА № ") + (number.isEmpty() ? QStringLiteral("______") : number);
}

QList<FormLine> HeaderLines(const EstimateHeader &header)
{
    return {{EstimateTexts::Object, header.object.trimmed()},
            {EstimateTexts::Designer, header.designer.trimmed()},
            {EstimateTexts::Customer, header.customer.trimmed()}};
}

QList<FormLine> SignatureLines(const EstimateHeader &header)
{
    return {{EstimateTexts::Head, header.head.trimmed()},
            {EstimateTexts::ChiefEngineer, header.chiefEngineer.trimmed()},
            {EstimateTexts::Compiler, header.compiler.trimmed()}};
}

QString TotalText(const QList<EstimateRow> &rows, const QLocale &locale)
{
    const std::optional<qint64> total = TotalKopecks(rows, locale);
    return total ? GroupedMoneyText(MoneyTextOfKopecks(*total, locale), locale) : QStringLiteral("—");
}

QString TotalInWordsText(const QList<EstimateRow> &rows, const QLocale &locale)
{
    const std::optional<qint64> total = TotalKopecks(rows, locale);
    const std::optional<QString> words = total ? AmountInWords(*total) : std::nullopt;
    return words ? QStringLiteral("(") + *words + QStringLiteral(")")
                 : QStringLiteral("(сумма слишком велика, чтобы записать её прописью)");
}

QString DateLine(const QDate &date)
{
    return EstimateTexts::Date + QStringLiteral(": ") + date.toString(EstimateTexts::DateFormat);
}

QFont EstimateFont(int points)
{
    QFont font;
    font.setFamilies({EstimateForm::FontFamily, EstimateForm::FontTwin});
    font.setPointSize(points);
    return font;
}

std::unique_ptr<QTextDocument> BuildEstimateDocument(const EstimateDocumentContent &content, const QLocale &locale)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(EstimateFont(EstimateForm::FontPoints));
    // A long name without blanks still wraps inside its cell.
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    document->setHtml(documentHtml(content, locale));
    return document;
}
