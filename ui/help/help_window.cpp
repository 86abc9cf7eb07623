#include "help_window.h"

#include "book_client.h"
#include "book_status_text.h"
#include "builtin_reference.h"
#include "chm_records.h"
#include "coefficient_store.h"
#include "page_limits.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTextObjectInterface>

namespace {

const QString BookScheme = QStringLiteral("chm");

QUrl bookUrl(const QString &objectPath)
{
    QUrl url;
    url.setScheme(BookScheme);
    url.setPath(objectPath.section(u'#', 0, 0));
    const QString fragment = objectPath.section(u'#', 1);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

// Where the help file is looked for, in order, as a help system resolves a
// bare file name: the program's folder, then the current one.
QStringList helpFolders()
{
    return {AppFolder(), WithTrailingSeparator(QDir::currentPath())};
}

QString unreadableNote(const QString &path, BookStatus why)
{
    return QStringLiteral("Файл справки «%1» не удалось прочитать: %2. Причина: %3.")
        .arg(HelpFileName, QDir::toNativeSeparators(path), BookStatusText(why));
}

// Readable when the book has a default topic whose page can be read.
BookStatus statusOf(BookClient &book)
{
    if (!book.readable())
        return book.status();
    if (book.defaultTopic().isEmpty())
        return BookStatus::NoDefaultTopic;
    if (!book.read(book.defaultTopic().section(u'#', 0, 0)))
        return book.readable() ? BookStatus::TopicUnreadable : book.status();
    return BookStatus::Readable;
}

// The book from the first folder that holds the file; else the built-in
// reference, saying why.
HelpWindow *openReference(QWidget *owner)
{
    const QStringList folders = helpFolders();
    for (const QString &folder : folders) {
        const QString path = folder + HelpFileName;
        if (!QFileInfo::exists(path))
            continue;
        auto book = std::make_unique<BookClient>(path);
        const BookStatus status = statusOf(*book);
        if (status == BookStatus::Readable)
            return new HelpWindow(std::move(book), owner);
        return new HelpWindow(unreadableNote(path, status), owner);
    }
    QStringList places;
    for (const QString &folder : folders)
        places << QDir::toNativeSeparators(folder);
    return new HelpWindow(QStringLiteral("Файл справки «%1» не найден; искали в: %2")
                              .arg(HelpFileName, places.join(QStringLiteral("; "))),
                          owner);
}

} // namespace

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

// The help window's document asks the window for every object, of every
// kind, each time it needs one. QTextDocument's own cache keeps one answer
// per name for all kinds: a picture named like a style sheet would get the
// style sheet's text, and Qt would then read the picture from the disk.
class BookDocument : public QTextDocument
{
public:
    explicit BookDocument(HelpWindow *window) : QTextDocument(window), m_window(window)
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
            return m_window->loadResource(type, name);
        auto picture = m_pictures.find(name);
        if (picture == m_pictures.end())
            picture = m_pictures.insert(name, m_window->loadResource(type, name));
        return *picture;
    }

private:
    HelpWindow *m_window;
    QHash<QUrl, QVariant> m_pictures;
};

} // namespace

HelpWindow::HelpWindow(QWidget *owner, const QString &title) : QTextBrowser(owner)
{
    setDocument(new BookDocument(this));
    setObjectName(QStringLiteral("helpWindow"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title.isEmpty() ? ReferenceTitle : title);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    resize(HelpWindowSize);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
}

HelpWindow::HelpWindow(std::unique_ptr<BookClient> book, QWidget *owner) : HelpWindow(owner, book->title())
{
    m_book = std::move(book);
    m_book->onBroken([this] { fallBackToBuiltInReference(); });
    setSource(bookUrl(m_book->defaultTopic()), QTextDocument::HtmlResource);
}

HelpWindow::HelpWindow(const QString &note, QWidget *owner) : HelpWindow(owner, ReferenceTitle)
{
    setHtml(BuiltInReferenceHtml(note));
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::fallBackToBuiltInReference()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_book)
                return;
            const QString note = unreadableNote(m_book->path(), m_book->status());
            m_book.reset();
            setWindowTitle(ReferenceTitle);
            setHtml(BuiltInReferenceHtml(note));
        },
        Qt::QueuedConnection);
}

namespace {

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
    const QString page =
        data->size() > PageLimits::MaxPageBytes ? QString() : DecodeText(*data, fallbackCharset);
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

} // namespace

// Only objects of the book are read. Whatever is refused still gets a value
// that is not null: for a null one Qt opens the name from the disk itself.
QVariant HelpWindow::loadResource(int type, const QUrl &name)
{
    const QUrl url = source().resolved(name);
    std::optional<QByteArray> data;
    if (m_book && url.scheme() == BookScheme)
        data = m_book->read(url.path(QUrl::FullyDecoded));
    switch (type) {
    case QTextDocument::HtmlResource:
        return pageOrNotice(url, data, m_book ? m_book->fallbackCharset() : QByteArray());
    case QTextDocument::ImageResource:
        return pictureFrom(data);
    case QTextDocument::StyleSheetResource:
        if (data && data->size() <= PageLimits::MaxStyleSheetBytes)
            return DecodeText(*data, m_book->fallbackCharset());
        return QString();
    default:
        return QByteArray();
    }
}

void HelpWindow::follow(const QUrl &link)
{
    const QUrl target = source().resolved(link);
    if (m_book && target.scheme() == BookScheme)
        setSource(target, QTextDocument::HtmlResource);
}

void ShowReferenceHelp(QWidget *owner, QPointer<HelpWindow> &open)
{
    if (!open)
        open = openReference(owner);
    open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
    open->show();
    open->raise();
    open->activateWindow();
}

#include "help_window.moc"
