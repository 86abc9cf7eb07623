#include "estimate_pages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// The form's spacing in the pixels its HTML gave them, a 96th of an inch.
constexpr qreal Pixel = qreal(EstimatePages::DotsPerInch) / 96;
constexpr qreal ParagraphMargin = 12 * Pixel;
constexpr qreal CellPadding = 4 * Pixel;
constexpr qreal Border = 1 * Pixel;
constexpr qreal TableTop = 2 * Pixel; // from the paragraph above to a table's frame, its border within

const QString PageNumber = QStringLiteral("Страница %1 из %2");

struct Look {
    int points = EstimateForm::FontPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    int key() const { return points * 8 + int(bold) * 4 + int(italic) * 2 + int(underline); }
};

struct Span {
    QString text; // '\n' breaks the line
    Look look = {};
};

struct Paragraph {
    QList<Span> spans;
    Qt::Alignment align = Qt::AlignLeft;
    bool spaced = false; // a paragraph of its own, with the form's margins about it
};

struct Cell {
    QList<Paragraph> paragraphs;
    int columns = 1; // how many of the table's it spans
};

struct LaidText {
    QTextLayout layout;
    qreal height = 0;
};
using SharedText = std::shared_ptr<const LaidText>;

struct Piece {
    SharedText text;
    QPointF at; // from the block's top left
    // Of a paragraph cut between pages, the lines on this one: from the first to before the second.
    std::optional<std::pair<int, int>> lines = std::nullopt;
};

// A paragraph or a table row, laid out: the unit pages are cut between.
struct Block {
    qreal height = 0;
    qreal before = 0; // margins, collapsing with the neighbour's
    qreal after = 0;
    QList<Piece> pieces;
    QList<qreal> edges;    // of the cells, left to right, in a bordered row
    bool row = false;      // of a table, which stands right under the paragraph before it, as in QTextDocument
    bool tableRow = false; // of the estimate table's body: the table's head goes above it at a page's top
    QStringList lines;     // its text, a paragraph a line
};

// Blocks that stand on one page: from first to last, in order.
struct Unit {
    int first;
    int last;
};

struct Placed {
    int block;
    qreal y;
};

QString plainText(const Paragraph &paragraph)
{
    QString text;
    for (const Span &span : paragraph.spans)
        text += span.text;
    return text;
}

// What the user typed, underlined, or the blank to fill in by hand.
Span filledIn(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return {EstimateForm::Blank};
    Look underlined;
    underlined.underline = true;
    return {trimmed, underlined};
}

Paragraph spaced(QList<Span> spans, Qt::Alignment align = Qt::AlignLeft)
{
    return {std::move(spans), align, true};
}

Cell cell(const QString &text, Qt::Alignment align = Qt::AlignLeft, Look look = {}, int columns = 1)
{
    Cell made;
    made.paragraphs = {Paragraph{{Span{text, look}}, align}};
    made.columns = columns;
    return made;
}

// Lays out each text once, at one resolution, and gives the same layout to
// every place a text repeats at the same width.
class TextLayouts
{
public:
    TextLayouts() : m_device(1, 1, QImage::Format_ARGB32)
    {
        const int dotsPerMeter = qRound(EstimatePages::DotsPerInch / 0.0254);
        m_device.setDotsPerMeterX(dotsPerMeter);
        m_device.setDotsPerMeterY(dotsPerMeter);
    }

    SharedText laidOut(const Paragraph &paragraph, qreal width)
    {
        // Each text after its length, so that no texts typed make another's key.
        QString key = QString::number(width, 'g', 12) + u'|' + QString::number(int(paragraph.align));
        for (const Span &span : paragraph.spans)
            key +=
                u'|' + QString::number(span.look.key()) + u',' + QString::number(span.text.size()) + u':' + span.text;
        SharedText &known = m_known[key];
        if (!known)
            known = layOut(paragraph, width);
        return known;
    }

private:
    const QFont &font(const Look &look)
    {
        auto known = m_fonts.find(look.key());
        if (known != m_fonts.end())
            return *known;
        QFont font = EstimateFont(look.points);
        font.setBold(look.bold);
        font.setItalic(look.italic);
        font.setUnderline(look.underline);
        return *m_fonts.insert(look.key(), QFont(font, &m_device));
    }

    SharedText layOut(const Paragraph &paragraph, qreal width)
    {
        auto laid = std::make_shared<LaidText>();
        QString text;
        QList<QTextLayout::FormatRange> formats;
        for (const Span &span : paragraph.spans) {
            QTextCharFormat format;
            format.setFont(font(span.look));
            formats.append({int(text.size()), int(span.text.size()), format});
            text += span.text;
        }
        text.replace(u'\n', QChar::LineSeparator);
        const QFont &base = font(paragraph.spans.isEmpty() ? Look() : paragraph.spans.constFirst().look);
        laid->layout.setFont(base);
        laid->layout.setText(text);
        QTextOption option(paragraph.align);
        // A long name without blanks still wraps inside its cell.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        laid->layout.setTextOption(option);
        laid->layout.setFormats(formats);
        laid->layout.beginLayout();
        for (QTextLine line = laid->layout.createLine(); line.isValid(); line = laid->layout.createLine()) {
            line.setLineWidth(width);
            line.setLeadingIncluded(true); // as QTextDocument spaces its lines
            line.setPosition(QPointF(0, laid->height));
            laid->height += line.height();
        }
        laid->layout.endLayout();
        if (laid->height == 0)
            laid->height = QFontMetricsF(base).height();
        return laid;
    }

    QImage m_device; // measures at the layout's resolution
    QHash<int, QFont> m_fonts;
    QHash<QString, SharedText> m_known;
};

// The paragraphs of a cell, or one of the page, top to bottom: their
// margins collapse, and in a cell only those between them count.
struct Stacked {
    QList<Piece> pieces;
    qreal height = 0;
    QStringList lines;
};

Stacked stack(TextLayouts &layouts, const QList<Paragraph> &paragraphs, qreal width)
{
    Stacked stacked;
    qreal margin = 0;
    for (const Paragraph &paragraph : paragraphs) {
        const qreal own = paragraph.spaced ? ParagraphMargin : 0;
        if (!stacked.pieces.isEmpty())
            stacked.height += std::max(margin, own);
        margin = own;
        const SharedText laid = layouts.laidOut(paragraph, width);
        stacked.pieces.append({laid, QPointF(0, stacked.height)});
        stacked.height += laid->height;
        stacked.lines << plainText(paragraph);
    }
    return stacked;
}

class BlockMaker
{
public:
    explicit BlockMaker(qreal width) : m_width(width) {}

    Block paragraph(const Paragraph &paragraph)
    {
        Stacked stacked = stack(m_layouts, {paragraph}, m_width);
        Block block;
        block.height = stacked.height;
        block.before = block.after = paragraph.spaced ? ParagraphMargin : 0;
        block.pieces = std::move(stacked.pieces);
        block.lines = std::move(stacked.lines);
        return block;
    }

    // A row of a table as wide as the page, of columns of these percents,
    // each cell's padding inside its share, as QTextDocument lays out the
    // form's HTML: a bordered table loses its outer borders' width first.
    Block row(const QList<Cell> &cells, const QList<int> &percents, bool bordered)
    {
        Block block;
        block.row = true;
        const qreal border = bordered ? Border : 0;
        const qreal shared = m_width - 3 * border;
        QList<Stacked> stacks;
        QList<qreal> lefts;
        qreal x = border;
        int column = 0;
        for (const Cell &cell : cells) {
            qreal width = 0;
            for (int spanned = 0; spanned < cell.columns && column < percents.size(); ++spanned)
                width += shared * percents[column++] / 100;
            stacks << stack(m_layouts, cell.paragraphs, std::max<qreal>(width - 2 * CellPadding - border, 1));
            lefts << x;
            x += width;
            block.height = std::max(block.height, stacks.constLast().height + 2 * CellPadding + border);
        }
        for (int index = 0; index < cells.size(); ++index) {
            const Stacked &stacked = stacks[index];
            for (const Piece &piece : stacked.pieces)
                block.pieces.append(
                    {piece.text, piece.at + QPointF(lefts[index] + CellPadding + border, CellPadding + border)});
            block.lines << stacked.lines;
        }
        if (bordered) {
            block.edges = lefts;
            block.edges << x;
        }
        return block;
    }

    SharedText text(const Paragraph &paragraph) { return m_layouts.laidOut(paragraph, m_width); }

private:
    qreal m_width;
    TextLayouts m_layouts;
};

// A paragraph taller than a page (the coefficients of many rows priced
// with different ones), cut between its lines into parts that fit one.
QList<Block> cutToPages(const Block &block, qreal height)
{
    if (block.height <= height || block.pieces.size() != 1)
        return {block};
    const Piece &whole = block.pieces.constFirst();
    const QTextLayout &layout = whole.text->layout;
    QList<Block> parts;
    qreal top = 0;
    for (int line = 0; line < layout.lineCount();) {
        int next = line + 1;
        while (next < layout.lineCount() && layout.lineAt(next).rect().bottom() - top <= height)
            ++next;
        const qreal bottom = layout.lineAt(next - 1).rect().bottom();
        Block part;
        part.height = bottom - top;
        part.before = parts.isEmpty() ? block.before : 0;
        part.after = next == layout.lineCount() ? block.after : 0;
        part.pieces = {{whole.text, whole.at - QPointF(0, top), std::pair(line, next)}};
        if (parts.isEmpty())
            part.lines = block.lines;
        parts << part;
        top = bottom;
        line = next;
    }
    return parts;
}

QList<int> tablePercents()
{
    QList<int> percents;
    for (const EstimateForm::Column &column : EstimateForm::Columns)
        percents << column.percent;
    return percents;
}

QList<Cell> rowCells(int number, const EstimateRow &row, const QLocale &locale)
{
    const EstimateSteps &steps = row.result.steps;
    const bool outOfDate = IsOutOfDate(row);
    Look look;
    look.italic = outOfDate;
    QString description = RowDescription(row, locale);
    Cell described = cell(description, Qt::AlignLeft, look);
    // The note of an out-of-date row, its last line, stands out in bold.
    if (outOfDate) {
        const QString note = OutOfDateNote(row);
        description.chop(note.size());
        Look bold = look;
        bold.bold = true;
        described.paragraphs.first().spans = {{description, look}, {note, bold}};
    }
    return {cell(QString::number(number), Qt::AlignHCenter, look), described,
            cell(RowReference(steps, locale), Qt::AlignLeft, look),
            cell(RowFormula(steps, locale), Qt::AlignLeft, look), cell(RowCost(steps, locale), Qt::AlignRight, look)};
}

QList<Cell> headCaptions()
{
    Look small;
    small.points = EstimateForm::TableFontPoints;
    QList<Cell> captions;
    for (const EstimateForm::Column &column : EstimateForm::Columns) {
        captions << cell(column.caption, Qt::AlignHCenter, small);
    }
    return captions;
}

QList<Cell> headNumbers()
{
    Look small;
    small.points = EstimateForm::TableFontPoints;
    QList<Cell> numbers;
    for (int number = 1; number <= int(EstimateForm::Columns.size()); ++number)
        numbers << cell(QString::number(number), Qt::AlignHCenter, small);
    return numbers;
}

Paragraph appendix(const EstimateHeader &header)
{
    if (header.contract.trimmed().isEmpty())
        return spaced({{AppendixLine(header)}}, Qt::AlignRight);
    return spaced({{EstimateTexts::AppendixTo + QStringLiteral(" ")}, filledIn(header.contract)}, Qt::AlignRight);
}

QList<Cell> signatureCells(const FormLine &line)
{
    Look caption;
    caption.points = EstimateForm::CaptionPoints;
    Cell signature;
    signature.paragraphs = {spaced({{EstimateForm::Blank + QStringLiteral(" ")}, filledIn(line.value)}),
                            spaced({{EstimateForm::SignatureCaption, caption}})};
    return {cell(line.caption), signature};
}

} // namespace

struct EstimatePages::Layout {
    QRectF paper;
    QRectF text;
    QList<Block> blocks;
    Unit head{0, -1}; // the table's head, repeated on every page it runs over
    QList<Unit> units;
    QList<QList<Placed>> pages;
    QList<SharedText> pageNumbers; // none on a single page
};

namespace {

using Layout = EstimatePages::Layout;

// The space above a block, after one whose bottom margin is given: the
// larger of the two margins, and none above a table's row.
qreal spaceBetween(qreal margin, const Block &block)
{
    return block.row ? block.before : std::max(margin, block.before);
}

// Fills pages from the top, a unit at a time: a unit that does not fit the
// rest of a page starts the next, below the table's head when it is of the
// table; one taller than a page is cut between its blocks.
class Pager
{
public:
    Pager(const Layout &layout, qreal height) : m_layout(layout), m_height(height) { m_pages.append(QList<Placed>()); }

    void place(const Unit &unit)
    {
        if (!m_pages.constLast().isEmpty() && extent(unit, false) > m_height)
            newPage();
        if (unit.first == unit.last || extent(unit, true) <= m_height) {
            put(unit);
            return;
        }
        for (int block = unit.first; block <= unit.last; ++block)
            place({block, block});
    }

    QList<QList<Placed>> pages() const { return m_pages; }

private:
    bool needsHead(const Unit &unit, bool headShown) const
    {
        return !headShown && m_layout.blocks[unit.first].tableRow;
    }

    // How far down the page the unit would end, placed now or at a new page's top.
    qreal extent(const Unit &unit, bool onNewPage) const
    {
        qreal y = onNewPage ? 0 : m_y;
        qreal margin = m_margin;
        bool top = onNewPage || m_pages.constLast().isEmpty();
        const auto add = [&](int index) {
            const Block &block = m_layout.blocks[index];
            y += (top ? 0 : spaceBetween(margin, block)) + block.height;
            margin = block.after;
            top = false;
        };
        if (needsHead(unit, !onNewPage && m_headShown))
            for (int index = m_layout.head.first; index <= m_layout.head.last; ++index)
                add(index);
        for (int index = unit.first; index <= unit.last; ++index)
            add(index);
        return y;
    }

    void put(const Unit &unit)
    {
        if (needsHead(unit, m_headShown))
            for (int index = m_layout.head.first; index <= m_layout.head.last; ++index)
                putBlock(index);
        for (int index = unit.first; index <= unit.last; ++index)
            putBlock(index);
    }

    void putBlock(int index)
    {
        const Block &block = m_layout.blocks[index];
        if (!m_pages.constLast().isEmpty())
            m_y += spaceBetween(m_margin, block);
        m_pages.last().append({index, m_y});
        m_y += block.height;
        m_margin = block.after;
        m_headShown = m_headShown || (index >= m_layout.head.first && index <= m_layout.head.last);
    }

    void newPage()
    {
        m_pages.append(QList<Placed>());
        m_y = 0;
        m_margin = 0;
        m_headShown = false;
    }

    const Layout &m_layout;
    qreal m_height;
    QList<QList<Placed>> m_pages;
    qreal m_y = 0;
    qreal m_margin = 0;
    bool m_headShown = false;
};

QList<QList<Placed>> paginate(const Layout &layout, qreal height)
{
    Pager pager(layout, height);
    for (const Unit &unit : layout.units)
        pager.place(unit);
    return pager.pages();
}

// The blocks of the document in order, and the units they stand on pages in.
void makeBlocks(Layout &layout, const EstimateDocumentContent &content, const QLocale &locale, qreal pageHeight)
{
    BlockMaker maker(layout.text.width());
    QList<Block> &blocks = layout.blocks;
    const auto add = [&blocks](Block block) {
        blocks.append(std::move(block));
        return int(blocks.size()) - 1;
    };
    const auto alone = [&layout](int block) { layout.units.append({block, block}); };
    const EstimateHeader &header = content.header;
    Look title;
    title.points = EstimateForm::TitlePoints;
    title.bold = true;
    Look bold;
    bold.bold = true;

    alone(add(maker.paragraph(appendix(header))));
    alone(add(maker.paragraph(spaced({{EstimateHeading(header), title}}, Qt::AlignHCenter))));
    alone(add(maker.paragraph(spaced({{EstimateForm::Subtitle, bold}}, Qt::AlignHCenter))));
    for (const FormLine &line : HeaderLines(header))
        alone(add(maker.paragraph(spaced({{line.caption + QStringLiteral(": ")}, filledIn(line.value)}))));
    const int currency = add(maker.paragraph(spaced({{EstimateForm::Currency}}, Qt::AlignRight)));

    const QList<int> percents = tablePercents();
    Block captions = maker.row(headCaptions(), percents, true);
    captions.before = TableTop - Border;
    layout.head.first = add(std::move(captions));
    layout.head.last = add(maker.row(headNumbers(), percents, true));
    const auto tableRow = [&](const QList<Cell> &cells) {
        Block block = maker.row(cells, percents, true);
        block.tableRow = true;
        return add(std::move(block));
    };
    QList<Unit> rows;
    for (qsizetype index = 0; index < content.rows.size(); ++index) {
        const QString heading = ObjectHeading(content.rows, index);
        // An object's name stays with its first row.
        const int first = heading.isEmpty() ? int(blocks.size())
                                            : tableRow({cell(heading, Qt::AlignLeft, bold, int(percents.size()))});
        rows.append({first, tableRow(rowCells(int(index) + 1, content.rows[index], locale))});
    }
    const QList<Cell> total{cell(EstimateForm::Total, Qt::AlignLeft, bold, int(percents.size()) - 1),
                            cell(TotalText(content.rows, locale), Qt::AlignRight, bold)};
    Unit end{tableRow(total), 0};
    tableRow({cell(TotalInWordsText(content.rows, locale), Qt::AlignLeft, {}, int(percents.size()))});
    Block coefficients =
        maker.paragraph(spaced({{CoefficientLine(content.rows, locale) + u'\n' + DateLine(content.date)}}));
    coefficients.before += TableTop; // the table's frame below it, as above it
    for (Block &part : cutToPages(coefficients, pageHeight))
        add(std::move(part));
    const QList<int> signaturePercents{EstimateForm::SignatureRolePercent, 100 - EstimateForm::SignatureRolePercent};
    const int signatures = int(blocks.size());
    for (const FormLine &line : SignatureLines(header))
        add(maker.row(signatureCells(line), signaturePercents, false));
    blocks[signatures].before = TableTop;
    end.last = int(blocks.size()) - 1;

    // The total and the signatures never stand without the last row, nor the
    // table's first row without its head.
    if (!rows.isEmpty())
        end.first = rows.takeLast().first;
    (rows.isEmpty() ? end : rows.first()).first = currency;
    layout.units << rows << end;
}

} // namespace

EstimatePages::EstimatePages(const EstimateDocumentContent &content, const QPageLayout &page, const QLocale &locale)
    : m_layout(std::make_unique<Layout>())
{
    m_layout->paper = page.fullRectPixels(DotsPerInch);
    m_layout->text = page.paintRectPixels(DotsPerInch);
    BlockMaker maker(m_layout->text.width());
    Look small;
    small.points = EstimateForm::CaptionPoints;
    const auto number = [&](qsizetype page, qsizetype of) {
        return maker.text({{{PageNumber.arg(page).arg(of), small}}, Qt::AlignRight});
    };
    const qreal height = m_layout->text.height();
    // Numbered, a page takes a line less.
    const qreal numberedHeight = height - number(1, 1)->height - ParagraphMargin;
    makeBlocks(*m_layout, content, locale, numberedHeight);
    m_layout->pages = paginate(*m_layout, height);
    if (m_layout->pages.size() < 2)
        return;
    m_layout->pages = paginate(*m_layout, numberedHeight);
    for (qsizetype page = 1; page <= m_layout->pages.size(); ++page)
        m_layout->pageNumbers << number(page, m_layout->pages.size());
}

EstimatePages::~EstimatePages() = default;

int EstimatePages::count() const
{
    return int(m_layout->pages.size());
}

QRectF EstimatePages::paperRect() const
{
    return m_layout->paper;
}

QRectF EstimatePages::textRect() const
{
    return m_layout->text;
}

void EstimatePages::paint(QPainter &painter, int page) const
{
    if (page < 0 || page >= count())
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, Border));
    painter.setBrush(Qt::NoBrush);
    for (const Placed &placed : m_layout->pages[page]) {
        const Block &block = m_layout->blocks[placed.block];
        for (const Piece &piece : block.pieces) {
            const QPointF at = piece.at + QPointF(0, placed.y);
            if (!piece.lines) {
                piece.text->layout.draw(&painter, at);
                continue;
            }
            for (int line = piece.lines->first; line < piece.lines->second; ++line)
                piece.text->layout.lineAt(line).draw(&painter, at);
        }
        if (block.edges.isEmpty())
            continue;
        const qreal bottom = placed.y + block.height;
        painter.drawLine(QLineF(block.edges.constFirst(), placed.y, block.edges.constLast(), placed.y));
        painter.drawLine(QLineF(block.edges.constFirst(), bottom, block.edges.constLast(), bottom));
        for (qreal x : block.edges)
            painter.drawLine(QLineF(x, placed.y, x, bottom));
    }
    if (page < m_layout->pageNumbers.size()) {
        const SharedText &number = m_layout->pageNumbers[page];
        number->layout.draw(&painter, QPointF(0, m_layout->text.height() - number->height));
    }
    painter.restore();
}

QString EstimatePages::text() const
{
    QStringList lines;
    for (const Block &block : m_layout->blocks)
        lines << block.lines;
    return lines.join(u'\n').replace(QChar::Nbsp, u' ');
}
