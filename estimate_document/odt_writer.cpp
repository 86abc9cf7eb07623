/*
 * Writes the estimate as an ODF text document, building each XML part of the package in memory
 * before anything is written at the path. contentXml holds the styles, paragraphs and tables,
 * stylesXml the paper and the default font, metaXml the title, and manifestXml the list of parts.
 * Each of these fills an OdfWriter of its own from top to bottom, so elements come out in the
 * order of the calls and every start needs its end at the right depth. Text refers to styles by
 * plain string names, which must match those that contentStyles and stylesXml define.
 * WriteEstimateOdt zips the parts and hands the bytes over to be written.
 */
#include "office_files.h"

#include "document_files.h"
#include "estimate_document.h"
#include "whole_file.h"
#include "zip_package.h"

#include <QBuffer>
#include <QPageLayout>
#include <QRectF>
#include <QXmlStreamWriter>

// The ODF package is written here rather than by Qt, whose writer knows
// neither the page nor the widths of columns. Every style is named and
// written in a fixed order, so the same estimate gives the same bytes.

namespace {

// Stands both in the package's mimetype file and in the manifest's entry for the root, and the two
// must agree.
const QString MimeType = QStringLiteral("application/vnd.oasis.opendocument.text");
// Written on the root element of every part and on the manifest's root entry, so that all parts
// declare one version.
const QString OdfVersion = QStringLiteral("1.2");

// Between paragraphs, as on the printed page.
const QString ParagraphGap = QStringLiteral("3mm");
// Space inside a cell's border. The paragraph styles used for plain cell text have no gap of their
// own, so this is what keeps the text off the lines.
const QString CellPadding = QStringLiteral("1mm");
const QString CellBorder = QStringLiteral("0.5pt solid #000000");

using Attributes = QList<std::pair<const char *, QString>>;

// What XML 1.0 can hold: a control character pasted into a field, a
// surrogate without its pair, or a noncharacter is left out.
QString xmlSafe(const QString &text)
{
    // A carriage return goes too, being below the blank and neither a line feed nor a tab: "a",
    // CR, LF, "b" comes out as "a", LF, "b", which text() later writes as one line break.
    QString safe;
    safe.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        // A whole pair is tested first and copied as two units, with the index moved past its low
        // half. Without this branch both halves would fail the surrogate test below and a
        // character outside the basic plane would be lost.
        if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            safe += c;
            safe += text.at(++at);
        } else if ((c >= u' ' || c == u'\n' || c == u'\t') && !c.isSurrogate() && c != QChar(0xFFFE)
                   && c != QChar(0xFFFF)) {
            safe += c;
        }
    }
    return safe;
}

// One XML document written into memory from front to back. Names are given with their prefix, and
// the prefixes are declared as ordinary attributes of the root element, so the caller must pass
// them there. The order of the fields matters: the stream writer is destroyed before its buffer,
// and the buffer before the bytes it writes into.
class OdfWriter
{
public:
    OdfWriter() : m_buffer(&m_bytes)
    {
        // The buffer must be open before the first write, since QXmlStreamWriter doesn't open its
        // device. Its auto-formatting stays off, as by default, so no indentation gets in among a
        // paragraph's text.
        m_buffer.open(QIODevice::WriteOnly);
        m_xml.setDevice(&m_buffer);
        m_xml.writeStartDocument();
    }

    // Opens an element that stays open until the matching end(). Attributes can be given only
    // here, because QXmlStreamWriter accepts them only before any content of the element.
    void start(const char *name, const Attributes &attributes = {})
    {
        m_xml.writeStartElement(QLatin1String(name));
        for (const auto &[attribute, value] : attributes)
            m_xml.writeAttribute(QLatin1String(attribute), value);
    }
    void end() { m_xml.writeEndElement(); }
    // For an element that carries attributes alone, so that the caller has no end() to balance.
    void empty(const char *name, const Attributes &attributes = {})
    {
        start(name, attributes);
        end();
    }

    // ODF keeps one blank of a run unless told the count; a line break and
    // a tab are elements of their own.
    void text(const QString &text)
    {
        // Cleaned before the blanks are counted, so that neighbours are judged as they will be
        // written: a control character between two blanks disappears, and the two then count as
        // one run.
        const QString safe = xmlSafe(text);
        QString run;
        for (qsizetype at = 0; at < safe.size(); ++at) {
            const QChar c = safe.at(at);
            if (c == u'\n' || c == u'\t') {
                // What has been gathered so far must be written before the element, or the break
                // would land ahead of the text it follows.
                flush(run);
                empty(c == u'\n' ? "text:line-break" : "text:tab");
            } else if (c == u' ' && at > 0 && safe.at(at - 1) == u' ') {
                // The first blank of a run has already gone into the text as a plain character, so
                // this counts the ones after it. For "a", three blanks and "b", the text "a " is
                // written, then text:s with a count of 2, then "b".
                qsizetype blanks = 0;
                while (at < safe.size() && safe.at(at) == u' ') {
                    ++blanks;
                    ++at;
                }
                // The inner loop stops one past the last blank and the outer loop steps on again,
                // so without this the character after the blanks would be skipped.
                --at;
                flush(run);
                empty("text:s", {{"text:c", QString::number(blanks)}});
            } else {
                run += c;
            }
        }
        // Writes the tail after the last break or run of blanks; for a text with neither, this is
        // the whole of it.
        flush(run);
    }
    // An element holding only text.
    void element(const char *name, const QString &content, const Attributes &attributes = {})
    {
        // The content goes through text(), so line breaks, tabs and repeated blanks in a user's
        // value keep their meaning in spans and paragraphs too.
        start(name, attributes);
        text(content);
        end();
    }
    // Must be called inside an open paragraph. The style is one made by textStyle.
    void span(const char *style, const QString &content)
    {
        element("text:span", content, {{"text:style-name", QLatin1String(style)}});
    }
    // A complete paragraph in one style; one that mixes styles is opened with start("text:p") and
    // filled by text() and span() instead.
    void paragraph(const char *style, const QString &content)
    {
        element("text:p", content, {{"text:style-name", QLatin1String(style)}});
    }

    // The document, closed.
    QByteArray finish()
    {
        // Ends the document and closes the buffer before the bytes are handed out, so nothing more
        // can be written through this object afterwards.
        m_xml.writeEndDocument();
        m_buffer.close();
        return m_bytes;
    }

private:
    // Writes the gathered characters, with the markup characters escaped by the stream writer, and
    // empties the caller's string so that the next run starts afresh.
    void flush(QString &run)
    {
        if (!run.isEmpty())
            m_xml.writeCharacters(run);
        run.clear();
    }

    QByteArray m_bytes;
    QBuffer m_buffer;
    QXmlStreamWriter m_xml;
};

// For the root of content.xml and of styles.xml. It copies OdfVersion, and constants of one source
// file are initialised in the order they stand, so it must stay below it.
const Attributes OfficeNamespaces{
    {"xmlns:office", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0")},
    {"xmlns:style", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0")},
    {"xmlns:text", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0")},
    {"xmlns:table", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0")},
    {"xmlns:fo", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")},
    {"xmlns:svg", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0")},
    {"office:version", OdfVersion},
};

// QString::number writes a point whatever the locale, as ODF lengths need: 42.5 gives "42.50mm".
QString millimetres(double mm)
{
    return QString::number(mm, 'f', 2) + QStringLiteral("mm");
}

// Written in both content.xml and styles.xml, as each part declares the fonts it uses. The
// declared name is the family name itself, which stylesXml then uses as style:font-name; the
// quotes keep a family name with blanks in one piece.
void fontFaces(OdfWriter &odf)
{
    odf.start("office:font-face-decls");
    odf.empty("style:font-face", {{"style:name", EstimateForm::FontFamily},
                                  {"svg:font-family", QStringLiteral("'%1'").arg(EstimateForm::FontFamily)},
                                  {"style:font-family-generic", QStringLiteral("roman")},
                                  {"style:font-pitch", QStringLiteral("variable")}});
    odf.end();
}

// Whole points only: 12 gives "12pt".
QString points(int size)
{
    return QString::number(size) + QStringLiteral("pt");
}

// A paragraph style: its alignment, size, weight and the gap after it.
void paragraphStyle(OdfWriter &odf, const char *name, const char *align, int size, bool bold, const QString &gap)
{
    // The font family isn't repeated here: it comes down from the default paragraph style through
    // Standard, which stylesXml defines.
    odf.start("style:style", {{"style:name", QLatin1String(name)},
                              {"style:family", QStringLiteral("paragraph")},
                              {"style:parent-style-name", QStringLiteral("Standard")}});
    // With no margin above, the distance between two paragraphs is just the gap below the upper
    // one.
    odf.empty(
        "style:paragraph-properties",
        {{"fo:text-align", QLatin1String(align)}, {"fo:margin-top", QStringLiteral("0mm")}, {"fo:margin-bottom", gap}});
    Attributes text{{"fo:font-size", points(size)}};
    if (bold)
        text.append({"fo:font-weight", QStringLiteral("bold")});
    odf.empty("style:text-properties", text);
    odf.end();
}

// Character styles, for use by span(). They set only the given properties, so size and family stay
// those of the paragraph around them.
void textStyle(OdfWriter &odf, const char *name, const Attributes &properties)
{
    odf.start("style:style", {{"style:name", QLatin1String(name)}, {"style:family", QStringLiteral("text")}});
    odf.empty("style:text-properties", properties);
    odf.end();
}

// Makes one style for the table and one for each column, named "Estimate.1", "Estimate.2" and so
// on, counted from 1. columns() builds the same names again, so the pattern must be changed in
// both places.
void tableStyles(OdfWriter &odf, const char *table, const QList<int> &percents)
{
    const double width = EstimateTextWidth(QPageLayout::Millimeter);
    odf.start("style:style", {{"style:name", QLatin1String(table)}, {"style:family", QStringLiteral("table")}});
    odf.empty("style:table-properties", {{"style:width", millimetres(width)},
                                         {"table:align", QStringLiteral("margins")},
                                         {"fo:margin-bottom", ParagraphGap}});
    odf.end();
    for (qsizetype column = 0; column < percents.size(); ++column) {
        odf.start("style:style", {{"style:name", QStringLiteral("%1.%2").arg(QLatin1String(table)).arg(column + 1)},
                                  {"style:family", QStringLiteral("table-column")}});
        // The width is given twice, in millimetres and as a share. On a text 170 mm wide, a column
        // of 25 percent gets "42.50mm" and "2500*". The percents must add up to 100 for the
        // columns to fill the table's width.
        odf.empty("style:table-column-properties",
                  {{"style:column-width", millimetres(width * percents[column] / 100.0)},
                   {"style:rel-column-width", QStringLiteral("%1*").arg(percents[column] * 100)}});
        odf.end();
    }
}

// The border is written even when there is none, so a plain cell states it outright instead of
// leaving it to the program that opens the file.
void cellStyle(OdfWriter &odf, const char *name, bool bordered)
{
    odf.start("style:style", {{"style:name", QLatin1String(name)}, {"style:family", QStringLiteral("table-cell")}});
    Attributes properties{{"style:vertical-align", QStringLiteral("top")}, {"fo:padding", CellPadding}};
    properties.append({"fo:border", bordered ? CellBorder : QStringLiteral("none")});
    odf.empty("style:table-cell-properties", properties);
    odf.end();
}

// Defines the styles that the body refers to by name. A name used in cell(), paragraph() or span()
// needs its definition here.
void contentStyles(OdfWriter &odf)
{
    odf.start("office:automatic-styles");
    // Taken from the form's own columns, so a width changed there changes here as well.
    QList<int> estimateColumns;
    for (const EstimateForm::Column &column : EstimateForm::Columns)
        estimateColumns << column.percent;
    tableStyles(odf, "Estimate", estimateColumns);
    // The second column takes what the first leaves, so the two make 100 whatever the role's share
    // is.
    tableStyles(odf, "Signatures", {EstimateForm::SignatureRolePercent, 100 - EstimateForm::SignatureRolePercent});
    cellStyle(odf, "Bordered", true);
    cellStyle(odf, "Plain", false);
    const int body = EstimateForm::FontPoints;
    const int small = EstimateForm::TableFontPoints;
    const QString none = QStringLiteral("0mm");
    paragraphStyle(odf, "Right", "end", body, false, ParagraphGap);
    paragraphStyle(odf, "Title", "center", EstimateForm::TitlePoints, true, ParagraphGap);
    paragraphStyle(odf, "Subtitle", "center", body, true, ParagraphGap);
    paragraphStyle(odf, "Body", "start", body, false, ParagraphGap);
    // Styles for text inside cells have no gap below, or each row would grow by it; Signature
    // keeps one because a caption follows it in the same cell.
    paragraphStyle(odf, "Head", "center", small, false, none);
    paragraphStyle(odf, "Cell", "start", body, false, none);
    paragraphStyle(odf, "CellCentre", "center", body, false, none);
    paragraphStyle(odf, "CellRight", "end", body, false, none);
    paragraphStyle(odf, "CellBold", "start", body, true, none);
    paragraphStyle(odf, "CellBoldRight", "end", body, true, none);
    paragraphStyle(odf, "Signature", "start", body, false, ParagraphGap);
    paragraphStyle(odf, "SignatureCaption", "start", EstimateForm::CaptionPoints, false, none);
    textStyle(odf, "Filled",
              {{"style:text-underline-style", QStringLiteral("solid")},
               {"style:text-underline-width", QStringLiteral("auto")},
               {"style:text-underline-color", QStringLiteral("font-color")}});
    odf.end();
}

// A user's value underlined, or a blank line to fill in by hand.
void filledIn(OdfWriter &odf, const QString &value)
{
    // Must be called inside an open paragraph, since it adds text or a span but no paragraph of
    // its own. The blank is written without the Filled style, so it isn't underlined a second
    // time.
    if (value.isEmpty())
        odf.text(EstimateForm::Blank);
    else
        odf.span("Filled", value);
}

// A cell of one paragraph, written inside an open row. ODF wants every column of the grid
// accounted for, so a cell spanning 4 columns is followed by 3 covered ones; without them the next
// cell of the row would be out of place.
void cell(OdfWriter &odf, const char *cellStyle, const char *paragraphStyle, const QString &text, int spanned = 1)
{
    Attributes attributes{{"table:style-name", QLatin1String(cellStyle)},
                          {"office:value-type", QStringLiteral("string")}};
    if (spanned > 1)
        attributes.append({"table:number-columns-spanned", QString::number(spanned)});
    odf.start("table:table-cell", attributes);
    odf.paragraph(paragraphStyle, text);
    odf.end();
    for (int covered = 1; covered < spanned; ++covered)
        odf.empty("table:covered-table-cell");
}

// Declares the columns ahead of the rows. The count must be the number of percents tableStyles was
// given for the same table, or a column would name a style that doesn't exist.
void columns(OdfWriter &odf, const char *table, qsizetype count)
{
    for (qsizetype column = 1; column <= count; ++column)
        odf.empty("table:table-column",
                  {{"table:style-name", QStringLiteral("%1.%2").arg(QLatin1String(table)).arg(column)}});
}

void estimateTable(OdfWriter &odf, const QList<EstimateRow> &rows, const QLocale &locale)
{
    // Used for the column declarations, the row of column numbers and the spans, so these follow
    // the form's list by themselves.
    const int count = int(EstimateForm::Columns.size());
    odf.start("table:table",
              {{"table:name", QStringLiteral("Смета")}, {"table:style-name", QStringLiteral("Estimate")}});
    columns(odf, "Estimate", count);
    // Both rows, the captions and the numbers below them, are inside the header element, which
    // makes the office suite repeat them at the top of each page the table reaches.
    odf.start("table:table-header-rows");
    odf.start("table:table-row");
    for (const EstimateForm::Column &column : EstimateForm::Columns)
        cell(odf, "Bordered", "Head", column.caption);
    odf.end();
    odf.start("table:table-row");
    for (int number = 1; number <= count; ++number)
        cell(odf, "Bordered", "Head", QString::number(number));
    odf.end();
    odf.end();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        // An empty heading means that no heading row stands before this one. A heading takes no
        // number: the rows are numbered by their index, so the count runs on across headings.
        const QString heading = ObjectHeading(rows, index);
        if (!heading.isEmpty()) {
            odf.start("table:table-row");
            cell(odf, "Bordered", "CellBold", heading, count);
            odf.end();
        }
        const EstimateRow &row = rows[index];
        const EstimateSteps &steps = row.result.steps;
        odf.start("table:table-row");
        // The cells are written one by one in the order of the form's columns, so a column added
        // to or moved in EstimateForm::Columns needs the same change here.
        cell(odf, "Bordered", "CellCentre", QString::number(index + 1));
        cell(odf, "Bordered", "Cell", RowDescription(row, locale));
        cell(odf, "Bordered", "Cell", RowReference(steps, locale));
        cell(odf, "Bordered", "Cell", RowFormula(steps, locale));
        cell(odf, "Bordered", "CellRight", RowCost(steps, locale));
        odf.end();
    }
    odf.start("table:table-row");
    // Spans everything but the last column, which leaves the sum under the costs.
    cell(odf, "Bordered", "CellBold", EstimateForm::Total, count - 1);
    cell(odf, "Bordered", "CellBoldRight", TotalText(rows, locale));
    odf.end();
    odf.start("table:table-row");
    cell(odf, "Bordered", "Cell", TotalInWordsText(rows, locale), count);
    odf.end();
    odf.end();
}

// A table without borders, used to set each role beside its signature. Rows come from
// SignatureLines, one for each line.
void signatureTable(OdfWriter &odf, const EstimateHeader &header)
{
    odf.start("table:table",
              {{"table:name", QStringLiteral("Подписи")}, {"table:style-name", QStringLiteral("Signatures")}});
    columns(odf, "Signatures", 2);
    for (const FormLine &line : SignatureLines(header)) {
        odf.start("table:table-row");
        cell(odf, "Plain", "Cell", line.caption);
        // Opened by hand, not through cell(), because it holds two paragraphs and the first of
        // them mixes plain and underlined text.
        odf.start("table:table-cell",
                  {{"table:style-name", QStringLiteral("Plain")}, {"office:value-type", QStringLiteral("string")}});
        odf.start("text:p", {{"text:style-name", QStringLiteral("Signature")}});
        // One blank line and a space, then the value; with no value, filledIn adds a second blank
        // line after the space.
        odf.text(EstimateForm::Blank + QStringLiteral(" "));
        filledIn(odf, line.value);
        odf.end();
        odf.paragraph("SignatureCaption", EstimateForm::SignatureCaption);
        odf.end();
        odf.end();
    }
    odf.end();
}

// Puts the parts in the order ODF asks for: fonts, then styles, then the body. Inside the body the
// order is that of the form as it is read.
QByteArray contentXml(const EstimateDocumentContent &content, const QLocale &locale)
{
    OdfWriter odf;
    odf.start("office:document-content", OfficeNamespaces);
    fontFaces(odf);
    contentStyles(odf);
    odf.start("office:body");
    odf.start("office:text");
    odf.paragraph("Right", AppendixLine(content.header));
    odf.paragraph("Title", EstimateHeading(content.header));
    odf.paragraph("Subtitle", EstimateForm::Subtitle);
    for (const FormLine &line : HeaderLines(content.header)) {
        odf.start("text:p", {{"text:style-name", QStringLiteral("Body")}});
        odf.text(line.caption + QStringLiteral(": "));
        filledIn(odf, line.value);
        odf.end();
    }
    odf.paragraph("Right", EstimateForm::Currency);
    estimateTable(odf, content.rows, locale);
    // The line feed becomes a text:line-break in text(), so the two lines stay one paragraph with
    // no gap between them.
    odf.paragraph("Body", CoefficientLine(content.rows, locale) + u'\n' + DateLine(content.date));
    // An empty paragraph to set the signatures apart from the lines above.
    odf.paragraph("Body", QString());
    signatureTable(odf, content.header);
    odf.end();
    odf.end();
    odf.end();
    return odf.finish();
}

// The page and the defaults, with nothing taken from the estimate. Paper and margins are read from
// the same page layout as the other outputs use, so the table widths worked out in tableStyles fit
// between these margins.
QByteArray stylesXml()
{
    const QMarginsF margins = EstimatePageLayout().margins(QPageLayout::Millimeter);
    const QSizeF paper = EstimatePageLayout().fullRect(QPageLayout::Millimeter).size();
    OdfWriter odf;
    odf.start("office:document-styles", OfficeNamespaces);
    fontFaces(odf);
    odf.start("office:styles");
    odf.start("style:default-style", {{"style:family", QStringLiteral("paragraph")}});
    odf.empty("style:text-properties", {{"style:font-name", EstimateForm::FontFamily},
                                        {"fo:font-size", points(EstimateForm::FontPoints)},
                                        {"fo:language", QStringLiteral("ru")},
                                        {"fo:country", QStringLiteral("RU")}});
    odf.end();
    // Sets nothing itself; it exists to be the parent of the paragraph styles in content.xml and
    // to pass the defaults above on to them.
    odf.empty("style:style", Attributes{{"style:name", QStringLiteral("Standard")},
                                        {"style:family", QStringLiteral("paragraph")},
                                        {"style:class", QStringLiteral("text")}});
    odf.end();
    odf.start("office:automatic-styles");
    odf.start("style:page-layout", {{"style:name", QStringLiteral("Page")}});
    odf.empty("style:page-layout-properties", {{"fo:page-width", millimetres(paper.width())},
                                               {"fo:page-height", millimetres(paper.height())},
                                               {"style:print-orientation", QStringLiteral("portrait")},
                                               {"fo:margin-top", millimetres(margins.top())},
                                               {"fo:margin-bottom", millimetres(margins.bottom())},
                                               {"fo:margin-left", millimetres(margins.left())},
                                               {"fo:margin-right", millimetres(margins.right())}});
    odf.end();
    odf.end();
    odf.start("office:master-styles");
    // Ties the page layout to the text: the layout is found by its name "Page", and without a
    // master page naming it the paper and margins would go unused.
    odf.empty("style:master-page",
              {{"style:name", QStringLiteral("Standard")}, {"style:page-layout-name", QStringLiteral("Page")}});
    odf.end();
    odf.end();
    return odf.finish();
}

// Holds no creation or saving time, which would make the bytes differ from one saving to the next.
QByteArray metaXml()
{
    OdfWriter odf;
    odf.start("office:document-meta",
              {{"xmlns:office", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0")},
               {"xmlns:meta", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0")},
               {"xmlns:dc", QStringLiteral("http://purl.org/dc/elements/1.1/")},
               {"office:version", OdfVersion}});
    odf.start("office:meta");
    odf.element("meta:generator", EstimateTexts::Creator);
    odf.element("dc:title", EstimateTexts::Title);
    odf.element("dc:language", QStringLiteral("ru-RU"));
    odf.end();
    odf.end();
    return odf.finish();
}

// Lists the root and the three XML parts. A part added to the package in WriteEstimateOdt needs an
// entry here too, or a reader may reject or ignore it.
QByteArray manifestXml()
{
    OdfWriter odf;
    odf.start("manifest:manifest",
              {{"xmlns:manifest", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0")},
               {"manifest:version", OdfVersion}});
    odf.empty("manifest:file-entry", {{"manifest:full-path", QStringLiteral("/")},
                                      {"manifest:version", OdfVersion},
                                      {"manifest:media-type", MimeType}});
    for (const char *part : {"content.xml", "styles.xml", "meta.xml"})
        odf.empty("manifest:file-entry",
                  {{"manifest:full-path", QLatin1String(part)}, {"manifest:media-type", QStringLiteral("text/xml")}});
    odf.end();
    return odf.finish();
}

} // namespace

bool WriteEstimateOdt(const EstimateDocumentContent &content, const QString &path, QString *whyNot,
                      const QLocale &locale)
{
    // The package's files are dated by the estimate, not by the clock, so that
    // saving it again gives the same bytes.
    const QDateTime dated(content.date, QTime(0, 0));
    // The whole package is made in memory first, so a failure here leaves the path untouched.
    const std::optional<QByteArray> package =
        ZipPackage({{QStringLiteral("mimetype"), MimeType.toLatin1(), true}, // first and stored, as ODF asks
                    {QStringLiteral("content.xml"), contentXml(content, locale)},
                    {QStringLiteral("styles.xml"), stylesXml()},
                    {QStringLiteral("meta.xml"), metaXml()},
                    {QStringLiteral("META-INF/manifest.xml"), manifestXml()}},
                   dated);
    // whyNot may be null, in which case the caller learns of the failure from the result alone.
    if (!package) {
        if (whyNot)
            *whyNot = QStringLiteral("не удалось составить документ ODT");
        return false;
    }
    return WriteWholeFile(path, *package, whyNot);
}
