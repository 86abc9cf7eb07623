/*
 * Builds the estimate form as one HTML string and loads it into a QTextDocument.
 * ReferenceFormDocument sets the font and wrapping, then documentHtml joins the parts in page
 * order: heading, header lines, table, totals, coefficients with the date, signatures. The small
 * helpers return finished HTML fragments, so plain text is escaped before it is wrapped in tags
 * and must not be escaped again on the way up. The locale is handed down to the functions that
 * write numbers.
 */
#include "reference_form.h"

#include <QTextDocument>
#include <QTextOption>

namespace {

// A user's value underlined, or a blank line to fill in by hand.
QString filledIn(const QString &value)
{
    // A value of blanks alone counts as empty and gets the line to fill in. Escaping comes before
    // the tags are added, so "A & B" becomes "<u>A &amp; B</u>" and the tags stay tags.
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? EstimateForm::Blank
                             : QStringLiteral("<u>") + trimmed.toHtmlEscaped() + QStringLiteral("</u>");
}

// Takes ready HTML, so the caller escapes plain text. A null width leaves the attribute out.
QString cell(const QString &html, const char *align = "left", const char *width = nullptr)
{
    QString td = QStringLiteral("<td align=\"%1\" valign=\"top\"").arg(QLatin1String(align));
    if (width)
        td += QStringLiteral(" width=\"%1\"").arg(QLatin1String(width));
    // The content is joined with + after the last arg() call; a "%1" typed by a user would
    // otherwise be taken for a placeholder.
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
    // In "%1%" the second sign is a literal percent: a share of 40 gives width="40%". The normal
    // weight undoes the bold that th has by default.
    for (const EstimateForm::Column &column : EstimateForm::Columns)
        head += QStringLiteral("<th width=\"%1%\" style=\"font-size:%2pt; font-weight:normal\">")
                    .arg(column.percent)
                    .arg(EstimateForm::TableFontPoints)
                + column.caption.toHtmlEscaped() + QStringLiteral("</th>");
    head += QStringLiteral("</tr><tr>");
    // The second row of the head numbers the columns from 1.
    for (int number = 1; number <= int(EstimateForm::Columns.size()); ++number)
        head += QStringLiteral("<td align=\"center\" style=\"font-size:%1pt\">%2</td>")
                    .arg(EstimateForm::TableFontPoints)
                    .arg(number);
    return head + QStringLiteral("</tr>");
}

// An out-of-date row is in italics, as its price in the main window, and
// its note, the description's last line, stands out in bold.
QString rowHtml(int number, const EstimateRow &row, const QLocale &locale)
{
    const EstimateSteps &steps = row.result.steps;
    const bool outOfDate = IsOutOfDate(row);
    // Line breaks become <br> after escaping; the other way round the tag itself would be escaped
    // and shown as text.
    auto text = [outOfDate](const QString &plain) {
        const QString html = plain.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        return outOfDate ? QStringLiteral("<i>") + html + QStringLiteral("</i>") : html;
    };
    QString lines = RowDescription(row, locale);
    // Removes the note and the line break before it, hence the + 1: "A\nNote" with a note of 4
    // characters loses 5 and leaves "A". This relies on RowDescription ending with exactly the
    // text OutOfDateNote returns, which is then added again in bold.
    if (outOfDate)
        lines.chop(OutOfDateNote(row).size() + 1);
    QString description = text(lines);
    if (outOfDate)
        description += QStringLiteral("<br><b>") + text(OutOfDateNote(row)) + QStringLiteral("</b>");
    return QStringLiteral("<tr>") + cell(text(QString::number(number)), "center") + cell(description)
           + cell(text(RowReference(steps, locale))) + cell(text(RowFormula(steps, locale)))
           + cell(text(RowCost(steps, locale)), "right") + QStringLiteral("</tr>");
}

QString appendixHtml(const EstimateHeader &header)
{
    // Without a contract the whole ready-made line is used; with one, the contract is underlined
    // after the opening words.
    if (header.contract.trimmed().isEmpty())
        return AppendixLine(header).toHtmlEscaped();
    return EstimateTexts::AppendixTo.toHtmlEscaped() + QStringLiteral(" ") + filledIn(header.contract);
}

QString totalHtml(const QList<EstimateRow> &rows, const QLocale &locale)
{
    // The spans 4 and 5 follow the five cells rowHtml writes: the caption covers the first four,
    // the sum stands under the cost, and the words take the full width. Change them together.
    return QStringLiteral("<tr><td colspan=\"4\"><b>") + EstimateForm::Total.toHtmlEscaped()
           + QStringLiteral("</b></td>")
           + cell(QStringLiteral("<b>") + TotalText(rows, locale) + QStringLiteral("</b>"), "right")
           + QStringLiteral("</tr><tr><td colspan=\"5\">") + TotalInWordsText(rows, locale).toHtmlEscaped()
           + QStringLiteral("</td></tr>");
}

QString signatureRow(const FormLine &line)
{
    // Held in a local because cell() gets a bare pointer into it, which must stay valid during the
    // call.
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
        // An empty heading means no heading row before this item. Numbering follows the index, so
        // it runs on across objects.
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

// The caller owns the returned document. The default font applies where the HTML sets no size of
// its own, as the title, the table head and the signature captions do.
std::unique_ptr<QTextDocument> ReferenceFormDocument(const EstimateDocumentContent &content, const QLocale &locale)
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
