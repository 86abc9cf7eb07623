#include "help_window.h"

#include "builtin_reference.h"
#include "chm_book.h"
#include "coefficient_store.h"

#include <QDir>
#include <QFileInfo>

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

// The book from the first folder that holds the file; else the built-in
// reference, saying why.
HelpWindow *openReference(QWidget *owner)
{
    const QStringList folders = helpFolders();
    for (const QString &folder : folders) {
        const QString path = folder + HelpFileName;
        if (!QFileInfo::exists(path))
            continue;
        std::unique_ptr<ChmBook> book = ChmBook::open(path);
        if (book && !book->defaultTopic().isEmpty())
            return new HelpWindow(std::move(book), owner);
        return new HelpWindow(QStringLiteral("Файл справки «%1» не удалось прочитать: %2")
                                  .arg(HelpFileName, QDir::toNativeSeparators(path)),
                              owner);
    }
    QStringList places;
    for (const QString &folder : folders)
        places << QDir::toNativeSeparators(folder);
    return new HelpWindow(QStringLiteral("Файл справки «%1» не найден; искали в: %2")
                              .arg(HelpFileName, places.join(QStringLiteral("; "))),
                          owner);
}

} // namespace

HelpWindow::HelpWindow(QWidget *owner, const QString &title) : QTextBrowser(owner)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title.isEmpty() ? ReferenceTitle : title);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    resize(720, 520);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
}

HelpWindow::HelpWindow(std::unique_ptr<ChmBook> book, QWidget *owner) : HelpWindow(owner, book->title())
{
    m_book = std::move(book);
    setSource(bookUrl(m_book->defaultTopic()), QTextDocument::HtmlResource);
}

HelpWindow::HelpWindow(const QString &note, QWidget *owner) : HelpWindow(owner, ReferenceTitle)
{
    setHtml(BuiltInReferenceHtml(note));
}

HelpWindow::~HelpWindow() = default;

QVariant HelpWindow::loadResource(int type, const QUrl &name)
{
    if (!m_book || name.scheme() != BookScheme)
        return {}; // nothing from outside the book: no files, no network
    const std::optional<QByteArray> data = m_book->read(name.path(QUrl::FullyDecoded));
    if (!data)
        return {};
    if (type == QTextDocument::ImageResource)
        return *data;
    return DecodeText(*data, m_book->fallbackCharset());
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
