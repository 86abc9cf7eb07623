#include "book_browser.h"

#include "book_layout.h"
#include "chm_records.h"
#include "help_book.h"
#include "page_tables_accessible.h"
#include "page_text.h"
#include "search_words.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextObjectInterface>
#include <QTextTable>
#include <chrono>
#include <limits>

QUrl BookUrl(const QString &objectPath)
{
    QUrl url;
    url.setScheme(BookScheme);
    url.setPath(objectPath.section(u'#', 0, 0));
    const QString fragment = objectPath.section(u'#', 1);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

namespace {

// Lays out and draws pictures from the document's resources only: Qt's own
// handler also looks for a picture's name on the disk, for one it cannot
// draw and for its high-resolution variants.
class BookPictures : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument *document, int, const QTextFormat &format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
        const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
        if (hasWidth && hasHeight)
            return {image.width(), image.height()};
        const QSizeF own = pictureOf(document, image).size();
        if (hasWidth)
            return {image.width(), image.width() * own.height() / own.width()};
        if (hasHeight)
            return {image.height() * own.width() / own.height(), image.height()};
        return own;
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                    const QTextFormat &format) override
    {
        painter->drawImage(rect, pictureOf(document, format.toImageFormat()));
    }

private:
    // Never empty: the window answers every picture with one.
    static QImage pictureOf(QTextDocument *document, const QTextImageFormat &image)
    {
        return document->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    }
};

// The page's document asks the browser for every object, of every kind,
// each time it needs one. QTextDocument's own cache keeps one answer per
// name for all kinds: a picture named like a style sheet would get the
// style sheet's text, and Qt would then read the picture from the disk.
class BookDocument : public QTextDocument
{
public:
    explicit BookDocument(BookBrowser *browser) : QTextDocument(browser), m_browser(browser)
    {
        setUndoRedoEnabled(false);
        documentLayout()->registerHandler(QTextFormat::ImageObject, new BookPictures(this));
    }

protected:
    QVariant loadResource(int type, const QUrl &name) override { return m_browser->loadResource(type, name); }

private:
    BookBrowser *m_browser;
};

QString noticePage(const QString &notice)
{
    return QStringLiteral("<html><body><p>%1</p><p>Вернуться назад: Alt+←.</p></body></html>")
        .arg(notice.toHtmlEscaped());
}

// Drawn in place of a picture refused, so that Qt does not look for the
// picture's name on the disk itself, as it does for one it cannot draw.
QImage noPicture()
{
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

// What a refused object of the kind gets; never null, for then Qt would
// open the name from the disk itself.
QVariant refused(int type)
{
    return type == QTextDocument::ImageResource ? QVariant(noPicture()) : QVariant(QString());
}

// One object of the book whatever query or fragment names it: the help
// library finds names by their path alone, their ASCII letters in either case.
QString objectKey(const QUrl &url)
{
    QString key = url.path(QUrl::FullyDecoded);
    for (QChar &c : key) {
        if (c.unicode() < 0x80)
            c = c.toLower();
    }
    return key;
}

qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The objects of the page shown, each read and decoded once, within the
// page's budget: once its bytes or its time are spent, nothing more is read.
class PageObjects
{
public:
    PageObjects(HelpBook *book, const QUrl &page, const PageBudget &budget, const BookBrowser::Clock &clock)
        : m_book(book), m_page(page), m_budget(budget), m_clock(clock)
    {
    }

    // Whether an object was refused for the budget.
    bool leftOut() const { return m_leftOut; }

    // The page's own bytes, which count as any object's.
    std::optional<QByteArray> page()
    {
        const qint64 started = m_clock();
        const std::optional<QByteArray> bytes = read(m_page);
        spend(bytes ? bytes->size() : 0, started);
        return bytes;
    }

    // An object the page's markup names.
    ObjectAnswer answer(PageObject kind, const QString &name)
    {
        const int type =
            kind == PageObject::StyleSheet ? QTextDocument::StyleSheetResource : QTextDocument::ImageResource;
        return load(type, m_page.resolved(QUrl(name))).answer;
    }

    // An object as the document asks for it, by its full address.
    QVariant resource(int type, const QUrl &url) { return load(type, url).value; }

private:
    struct Loaded {
        QVariant value;
        ObjectAnswer answer = ObjectAnswer::Shown;
    };

    bool spent() const { return m_bytes > m_budget.bytes || m_milliseconds > m_budget.milliseconds; }

    void spend(qint64 bytes, qint64 started)
    {
        m_bytes += bytes;
        m_milliseconds += m_clock() - started;
    }

    // Nothing for what lies outside the book or is named longer than any of its names.
    std::optional<QByteArray> read(const QUrl &url)
    {
        const QString path = url.path(QUrl::FullyDecoded);
        if (!m_book || url.scheme() != BookScheme || path.toUtf8().size() > MaxObjectPathBytes)
            return std::nullopt;
        return m_book->read(path);
    }

    Loaded load(int type, const QUrl &url)
    {
        const std::pair<int, QString> key(type, objectKey(url));
        const auto known = m_loaded.constFind(key);
        if (known != m_loaded.constEnd())
            return *known;
        Loaded loaded{refused(type), ObjectAnswer::BudgetSpent};
        if (!spent()) {
            const qint64 started = m_clock();
            const std::optional<QByteArray> bytes = read(url);
            loaded = made(type, bytes);
            spend(bytes ? bytes->size() : 0, started);
        }
        if (spent())
            loaded = {refused(type), ObjectAnswer::BudgetSpent};
        m_leftOut = m_leftOut || loaded.answer == ObjectAnswer::BudgetSpent;
        m_loaded.insert(key, loaded);
        return loaded;
    }

    Loaded made(int type, const std::optional<QByteArray> &bytes)
    {
        switch (type) {
        case QTextDocument::ImageResource:
            return picture(bytes);
        case QTextDocument::StyleSheetResource:
            if (bytes && bytes->size() <= PageLimits::MaxStyleSheetBytes)
                return {DecodeText(*bytes, m_book->fallbackCharset())};
            return {QString()};
        default:
            return {QByteArray()};
        }
    }

    // Pictures are decoded here, within the limits: Qt's own decoding would
    // take any picture up to its allocation limit of 256 MB.
    Loaded picture(const std::optional<QByteArray> &bytes)
    {
        if (!bytes || bytes->size() > PageLimits::MaxPictureBytes)
            return {noPicture()};
        QBuffer buffer;
        buffer.setData(*bytes);
        if (!buffer.open(QIODevice::ReadOnly))
            return {noPicture()};
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > PageLimits::MaxPictureSide || size.height() > PageLimits::MaxPictureSide)
            return {noPicture()};
        const qint64 pixels = qint64(size.width()) * size.height();
        if (m_pixels + pixels > m_budget.pixels)
            return {noPicture(), ObjectAnswer::AsText};
        const QImage image = reader.read();
        if (image.isNull())
            return {noPicture()};
        m_pixels += pixels;
        return {image};
    }

    HelpBook *const m_book;
    const QUrl m_page;
    const PageBudget m_budget;
    const BookBrowser::Clock m_clock;
    QHash<std::pair<int, QString>, Loaded> m_loaded;
    qint64 m_bytes = 0;
    qint64 m_milliseconds = 0;
    qint64 m_pixels = 0;
    bool m_leftOut = false;
};

namespace {

// Each table's cells but the first of a row begin with a mark of Qt's own,
// already made a line break in text: the tab a screen reader pauses at.
void separateCells(const QTextFrame *frame, QString &text)
{
    for (const QTextFrame *child : frame->childFrames()) {
        if (const auto *table = qobject_cast<const QTextTable *>(child)) {
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 1; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    const int mark = cell.firstPosition() - 1;
                    if (cell.row() == row && cell.column() == column && mark >= 0 && mark < text.size())
                        text[mark] = u'\t';
                }
            }
        }
        separateCells(child, text);
    }
}

// The page as a screen reader reads it: a document, its text with
// separators speech keeps, and its tables as tables after its widgets.
class PageAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PageAccessible(BookBrowser *page) : QAccessibleWidget(page, QAccessible::Document) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? page()->spokenText() : QAccessibleWidget::text(kind);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(tables().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const QList<QTextTable *> found = tables();
        return index - widgets < found.size() ? QAccessible::queryAccessibleInterface(found[index - widgets]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const qsizetype table = child ? tables().indexOf(qobject_cast<QTextTable *>(child->object())) : -1;
        return table >= 0 ? QAccessibleWidget::childCount() + int(table) : QAccessibleWidget::indexOfChild(child);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        const QTextCursor cursor = page()->textCursor();
        const bool selected = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = selected ? cursor.selectionStart() : 0;
        *endOffset = selected ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return page()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { setCursorPosition(cursorPosition()); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        page()->setTextCursor(cursorAt(startOffset, endOffset));
    }

    int cursorPosition() const override { return page()->textCursor().position(); }
    void setCursorPosition(int position) override { page()->setTextCursor(cursorAt(position, position)); }

    QString text(int startOffset, int endOffset) const override
    {
        const QString text = page()->spokenText();
        const int start = bounded(startOffset);
        return text.mid(start, std::max(0, bounded(endOffset) - start));
    }
    int characterCount() const override { return int(page()->spokenText().size()); }

    QRect characterRect(int offset) const override
    {
        QRect rect = page()->cursorRect(cursorAt(offset, offset));
        const QString character = text(offset, offset + 1);
        rect.setWidth(character.isEmpty() ? 1 : page()->fontMetrics().horizontalAdvance(character));
        rect.moveTopLeft(page()->viewport()->mapToGlobal(rect.topLeft()));
        return rect;
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint at = page()->viewport()->mapFromGlobal(point);
        if (!page()->viewport()->rect().contains(at))
            return -1;
        return page()->cursorForPosition(at).position();
    }

    // Scrolls the start of the text into view, leaving the cursor where it is.
    void scrollToSubstring(int startIndex, int) override
    {
        const QRect rect = page()->cursorRect(cursorAt(startIndex, startIndex));
        const QRect view = page()->viewport()->rect();
        if (!view.contains(rect)) {
            QScrollBar *bar = page()->verticalScrollBar();
            bar->setValue(bar->value() + rect.top() - view.top());
        }
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    BookBrowser *page() const { return static_cast<BookBrowser *>(widget()); }
    QList<QTextTable *> tables() const
    {
        return TablesWithin(page()->document()->rootFrame(), 0, std::numeric_limits<int>::max());
    }
    int bounded(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor cursorAt(int anchor, int position) const
    {
        QTextCursor cursor(page()->document());
        cursor.setPosition(bounded(anchor));
        cursor.setPosition(bounded(position), QTextCursor::KeepAnchor);
        return cursor;
    }
};

QAccessibleInterface *pageAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(BookBrowser::staticMetaObject.className()))
        return new PageAccessible(static_cast<BookBrowser *>(object));
    if (className == QLatin1String(QTextTable::staticMetaObject.className())) {
        auto *table = static_cast<QTextTable *>(object);
        if (auto *page = qobject_cast<BookBrowser *>(table->document()->parent()))
            return NewTableAccessible(page, table);
    }
    return nullptr;
}

const QColor MarkColor(255, 230, 80);
const QColor MarkTextColor(Qt::black);

} // namespace

BookBrowser::BookBrowser(QWidget *parent) : QTextBrowser(parent), m_clock(steadyMilliseconds)
{
    // Before anything asks the page for its interface, which Qt then keeps.
    static const bool spoken = [] {
        QAccessible::installFactory(pageAccessible);
        return true;
    }();
    Q_UNUSED(spoken)
    setDocument(new BookDocument(this));
    setObjectName(QStringLiteral("helpPage"));
    setAccessibleName(QStringLiteral("Страница справочника"));
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        m_spoken.reset();
        tellTablesChanged();
    });
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &BookBrowser::follow);
    connect(this, &QTextBrowser::sourceChanged, this, &BookBrowser::remark);
}

BookBrowser::~BookBrowser() = default;

void BookBrowser::setBudget(const PageBudget &budget, Clock clock)
{
    m_budget = budget;
    m_clock = std::move(clock);
}

// Only objects of the book are read, each page's within its budget.
QVariant BookBrowser::loadResource(int type, const QUrl &name)
{
    const QUrl url = source().resolved(name);
    if (type == QTextDocument::HtmlResource)
        return pageFor(url);
    return m_objects ? m_objects->resource(type, url) : refused(type);
}

// A page of the book fitted to its budget, or a notice in its place naming it.
QString BookBrowser::pageFor(const QUrl &url)
{
    m_objects = std::make_unique<PageObjects>(m_book, url, m_budget, m_clock);
    m_notes.clear();
    m_notesAt = -1;
    const QString path = url.path(QUrl::FullyDecoded);
    const QString name = QuotedName(path.mid(1));
    if (path.toUtf8().size() > MaxObjectPathBytes)
        return noticePage(
            QStringLiteral("Страницы «%1» в справочнике быть не может: её имя длиннее любого имени в книге.")
                .arg(name));
    const std::optional<QByteArray> data = m_objects->page();
    if (!data)
        return noticePage(QStringLiteral("Страницы «%1» в справочнике нет.").arg(name));
    const QString page = DecodedPage(*data, m_book->fallbackCharset());
    switch (FitOfPage(data->size(), page)) {
    case PageFit::TooLarge:
        return noticePage(QStringLiteral("Страница «%1» слишком велика, чтобы её показать.").arg(name));
    case PageFit::TooComplex:
        return noticePage(QStringLiteral("Страница «%1» слишком сложна, чтобы её показать.").arg(name));
    case PageFit::Fits:
        break;
    }
    const FittedPage fitted = FitPage(page, m_budget.pictures, [this](PageObject kind, const QString &object) {
        return m_objects->answer(kind, object);
    });
    if (fitted.runsBroken)
        m_notes << PageNotes::RunsBroken;
    if (fitted.picturesAsText)
        m_notes << PageNotes::PicturesAsText;
    return fitted.html;
}

// The notes follow the page once Qt has made its document of it, and so
// has also asked for what its style sheets name.
void BookBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    QTextBrowser::doSetSource(name, type);
    if (m_notesAt < 0 && m_objects && m_objects->leftOut())
        m_notes << PageNotes::LeftOut;
    appendNotes();
}

void BookBrowser::appendNotes()
{
    if (m_notes.isEmpty())
        return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    m_notesAt = cursor.position();
    QTextBlockFormat block;
    block.setTopMargin(12);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertBlock(block, italic);
    cursor.insertText(m_notes.join(u' '), italic);
    m_notes.clear();
    remark();
}

void BookBrowser::follow(const QUrl &link)
{
    const QUrl target = source().resolved(link);
    if (m_book && target.scheme() == BookScheme)
        setSource(target, QTextDocument::HtmlResource);
}

void BookBrowser::keyPressEvent(QKeyEvent *event)
{
    // Backspace goes back, as in the usual help viewers.
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        backward();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

// Qt gives a page's links their colour as it makes the page, from the
// colour scheme of the moment: a new scheme makes the page again, where it
// was, so that its links do not stay dark on a page turned dark.
void BookBrowser::changeEvent(QEvent *event)
{
    QTextBrowser::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || source().isEmpty())
        return;
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    reload();
    horizontalScrollBar()->setValue(scrolled.x());
    verticalScrollBar()->setValue(scrolled.y());
}

void BookBrowser::markWords(const QStringList &words)
{
    m_stems.clear();
    for (const QString &word : words) {
        const QString form = SearchForm(word);
        for (const WordAt &at : WordsOf(form))
            m_stems.insert(StemOf(QStringView(form).sliced(at.at, at.length)));
    }
    remark();
}

void BookBrowser::remark()
{
    m_marks.clear();
    const QString text = document()->toPlainText();
    const QString form = SearchForm(m_notesAt < 0 ? text : text.left(m_notesAt));
    const QList<WordAt> hits = FormsOf(form, m_stems);
    m_found = hits.size();
    for (const WordAt &hit : hits.first(std::min<qsizetype>(hits.size(), PageLimits::MaxMarkedHits))) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(int(hit.at));
        mark.cursor.setPosition(int(hit.at + hit.length), QTextCursor::KeepAnchor);
        mark.format.setBackground(MarkColor);
        mark.format.setForeground(MarkTextColor); // readable on the mark under a dark colour scheme too
        m_marks.append(mark);
    }
    setExtraSelections(m_marks);
}

// Once the change is made, however many steps it takes: a screen reader
// that keeps the page's children asks for them again.
void BookBrowser::tellTablesChanged()
{
    if (m_tablesTold)
        return;
    m_tablesTold = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_tablesTold = false;
            QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&reorder);
        },
        Qt::QueuedConnection);
}

QString BookBrowser::spokenText() const
{
    if (!m_spoken) {
        QString text = document()->toPlainText(); // every separator of Qt's own a line break, in its place
        separateCells(document()->rootFrame(), text);
        m_spoken = text;
    }
    return *m_spoken;
}

bool BookBrowser::goToMark(bool backwards)
{
    if (m_marks.isEmpty())
        return false;
    const int at = textCursor().selectionStart();
    const int end = textCursor().selectionEnd();
    const QTextEdit::ExtraSelection *chosen = nullptr;
    if (backwards) {
        for (auto it = m_marks.crbegin(); it != m_marks.crend() && !chosen; ++it) {
            if (it->cursor.selectionStart() < at)
                chosen = &*it;
        }
        if (!chosen)
            chosen = &m_marks.last();
    } else {
        for (const QTextEdit::ExtraSelection &mark : m_marks) {
            if (mark.cursor.selectionStart() >= end) {
                chosen = &mark;
                break;
            }
        }
        if (!chosen)
            chosen = &m_marks.first();
    }
    setTextCursor(chosen->cursor);
    ensureCursorVisible();
    return true;
}

#include "book_browser.moc"
