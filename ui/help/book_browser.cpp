#include "book_browser.h"

#include "chm_records.h"
#include "help_book.h"
#include "page_limits.h"
#include "page_text.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QTextObjectInterface>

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
        connect(this, &QTextDocument::baseUrlChanged, this, [this] { m_pictures.clear(); });
    }

protected:
    // Pictures are kept while their page shows, as they are drawn again and again.
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type != QTextDocument::ImageResource)
            return m_browser->loadResource(type, name);
        auto picture = m_pictures.find(name);
        if (picture == m_pictures.end())
            picture = m_pictures.insert(name, m_browser->loadResource(type, name));
        return *picture;
    }

private:
    BookBrowser *m_browser;
    QHash<QUrl, QVariant> m_pictures;
};

QString noticePage(const QString &notice)
{
    return QStringLiteral("<html><body><p>%1</p><p>Вернуться назад: Alt+←.</p></body></html>")
        .arg(notice.toHtmlEscaped());
}

// A page of the book, or a notice in its place naming it.
QString pageOrNotice(const QUrl &url, const std::optional<QByteArray> &data, const QByteArray &fallbackCharset)
{
    const QString name = url.path(QUrl::FullyDecoded).mid(1);
    if (!data)
        return noticePage(QStringLiteral("Страницы «%1» в справочнике нет.").arg(name));
    const QString page = DecodedPage(*data, fallbackCharset);
    switch (FitOfPage(data->size(), page)) {
    case PageFit::TooLarge:
        return noticePage(QStringLiteral("Страница «%1» слишком велика, чтобы её показать.").arg(name));
    case PageFit::TooComplex:
        return noticePage(QStringLiteral("Страница «%1» слишком сложна, чтобы её показать.").arg(name));
    case PageFit::Fits:
        break;
    }
    return page;
}

// Drawn in place of a picture refused, so that Qt does not look for the
// picture's name on the disk itself, as it does for one it cannot draw.
QImage noPicture()
{
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

// Pictures are decoded here, within the limits: Qt's own decoding would
// take any picture up to its allocation limit of 256 MB.
QImage pictureFrom(const std::optional<QByteArray> &data)
{
    if (!data || data->size() > PageLimits::MaxPictureBytes)
        return noPicture();
    QBuffer buffer;
    buffer.setData(*data);
    if (!buffer.open(QIODevice::ReadOnly))
        return noPicture();
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > PageLimits::MaxPictureSide || size.height() > PageLimits::MaxPictureSide)
        return noPicture();
    const QImage picture = reader.read();
    return picture.isNull() ? noPicture() : picture;
}

const QColor MarkColor(255, 230, 80);
const QColor MarkTextColor(Qt::black);

} // namespace

BookBrowser::BookBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setDocument(new BookDocument(this));
    setObjectName(QStringLiteral("helpPage"));
    setAccessibleName(QStringLiteral("Страница справочника"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &BookBrowser::follow);
    connect(this, &QTextBrowser::sourceChanged, this, &BookBrowser::remark);
}

// Only objects of the book are read. Whatever is refused still gets a value
// that is not null: for a null one Qt opens the name from the disk itself.
QVariant BookBrowser::loadResource(int type, const QUrl &name)
{
    const QUrl url = source().resolved(name);
    std::optional<QByteArray> data;
    if (m_book && url.scheme() == BookScheme)
        data = m_book->read(url.path(QUrl::FullyDecoded));
    const QByteArray fallbackCharset = m_book ? m_book->fallbackCharset() : QByteArray();
    switch (type) {
    case QTextDocument::HtmlResource:
        return pageOrNotice(url, data, fallbackCharset);
    case QTextDocument::ImageResource:
        return pictureFrom(data);
    case QTextDocument::StyleSheetResource:
        if (data && data->size() <= PageLimits::MaxStyleSheetBytes)
            return DecodeText(*data, fallbackCharset);
        return QString();
    default:
        return QByteArray();
    }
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

void BookBrowser::markWords(const QStringList &words)
{
    m_words = words;
    remark();
}

void BookBrowser::remark()
{
    m_marks.clear();
    const QString form = SearchForm(document()->toPlainText());
    for (const Hit &hit : HitsOf(form, m_words)) {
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
