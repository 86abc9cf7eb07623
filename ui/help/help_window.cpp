/*
 * Runs the reference help window. ShowReferenceHelp raises the open window or has openReference
 * make one, with the help file if its first page can be read and otherwise with the built-in
 * reference and a note saying why. The constructors given a book or a note first build the widgets
 * through a common one, then call showBook, which also serves a later change of book. Pages chosen
 * in the panes come to openPage, or to openFoundPage when search words are to be marked. The
 * background search reports into the panes, so it is ended before the book or the panes go.
 */
#include "help_window.h"

#include "background_search.h"
#include "book_browser.h"
#include "book_client.h"
#include "book_status_text.h"
#include "builtin_reference.h"
#include "controls.h"
#include "focus_ring.h"
#include "help_book.h"
#include "help_panes.h"
#include "search_cache.h"
#include "settings_writer.h"
#include "user_settings.h"
#include "window_placement.h"

#include <QAction>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>

namespace {

constexpr int PaneWidth = 260;
const QString PaneCaption = QStringLiteral("Панель");
// Narrower than this, the pane and the page would both be cramped.
constexpr int MinimumWidthBeside = 640;
constexpr int MinimumHeightBeside = 360;
const QString SettingsGroup = QStringLiteral("helpWindow");
// Said of a found page with more hits than are marked, while it shows.
const QString FoundNote = QStringLiteral("Совпадений на странице: %1; отмечены первые %2.");

QString unreadableNote(const QString &path, BookStatus why)
{
    // All three values go into one arg call, so a "%2" that happens to stand in the path is not
    // taken for a place to fill.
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
    // The "#part" is cut off because an object is read by its path alone. When the read fails, a
    // client that is still readable means the page is at fault; otherwise the client's own status
    // tells more.
    if (!book.read(book.defaultTopic().section(u'#', 0, 0)))
        return book.readable() ? BookStatus::TopicUnreadable : book.status();
    return BookStatus::Readable;
}

// The book from the first folder that holds the file; else the built-in
// reference, saying why.
HelpWindow *openReference(QWidget *owner)
{
    const QStringList folders = HelpFolders();
    if (const QString path = FindHelpFile(folders); !path.isEmpty()) {
        auto book = std::make_unique<BookClient>(path);
        const BookStatus status = statusOf(*book);
        if (status == BookStatus::Readable)
            return new HelpWindow(std::move(book), owner);
        // A file that was found but cannot be read also ends here, with its reason. The folders
        // are listed only when no file was found.
        return new HelpWindow(unreadableNote(path, status), owner);
    }
    QStringList places;
    for (const QString &folder : folders)
        places << QDir::toNativeSeparators(folder);
    return new HelpWindow(QStringLiteral("Файл справки «%1» не найден; искали в: %2")
                              .arg(HelpFileName, places.join(QStringLiteral("; "))),
                          owner);
}

// Where the book's search index is kept; none without a home folder, or for a book whose index is not kept.
QString searchCacheFile(const HelpBook &book)
{
    const QString folder = UserCacheFolder();
    if (folder.isEmpty() || book.bookFile().isEmpty())
        return {};
    return SearchCacheFile(folder + QLatin1String(SearchCacheFolderName), book.bookFile());
}

QAction *toolAction(QToolBar *bar, const char *name, const QString &text, QStyle::StandardPixmap icon,
                    const QList<QKeySequence> &keys)
{
    QAction *action = bar->addAction(text);
    action->setObjectName(QLatin1String(name));
    // SP_CustomBase is used here to mean a button without an icon.
    if (icon != QStyle::SP_CustomBase)
        action->setIcon(bar->style()->standardIcon(icon));
    action->setShortcuts(keys);
    // The tooltip names the first key only; the others work all the same.
    if (!keys.isEmpty())
        action->setToolTip(QStringLiteral("%1 (%2)").arg(text, keys.first().toString(QKeySequence::NativeText)));
    return action;
}

} // namespace

HelpWindow::HelpWindow(QWidget *owner) : QMainWindow(owner)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowFlag(Qt::Window);
    // Closing deletes the window. The QPointer held by the caller of ShowReferenceHelp then turns
    // null, and the next call opens a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    m_page = new BookBrowser(this);
    buildPane();
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("helpSplitter"));
    m_splitter->addWidget(m_pane);
    m_splitter->addWidget(m_page);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setCollapsible(0, false); // hidden only through its button, which then shows it
    m_splitter->setCollapsible(1, false);
    // With a large font the tabs may need more than PaneWidth.
    const int paneWidth = std::max(PaneWidth, m_pane->minimumSizeHint().width());
    m_splitter->setSizes({paneWidth, HelpWindowSize.width() - PaneWidth});
    setCentralWidget(m_splitter);
    resize(HelpWindowSize);
    // Comes after the default sizes, which stand wherever nothing was saved, and before
    // buildToolBar, which reads from the pane whether it is shown.
    restorePlace();
    KeepInsideScreen(this);
    buildToolBar();
    PressButtonsOnEnter(this);
    new FocusRing(this);
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
    connect(m_page, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
        // Decoded, because the contents tree is keyed by plain paths and a percent-encoded name
        // would not be found there.
        m_contents->follow(url.path(QUrl::FullyDecoded));
        // the window gets a status bar only for something to say
        auto *bar = findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
        // Only this window's own note is taken away; another message, such as the one about unread
        // settings, stays.
        if (bar && !m_foundNote.isEmpty() && bar->currentMessage() == m_foundNote)
            bar->clearMessage();
        m_foundNote.clear();
    });
}

HelpWindow::HelpWindow(std::unique_ptr<BookClient> book, QWidget *owner) : HelpWindow(owner)
{
    // Set while the client is still at hand, since the next line moves it into the book.
    book->onBroken([this] { fallBackToBuiltInReference(); });
    showBook(std::make_unique<ChmHelpBook>(std::move(book)));
}

HelpWindow::HelpWindow(const QString &note, QWidget *owner) : HelpWindow(owner)
{
    showBook(BuiltInReferenceBook(note));
}

// Also when the program ends with the window open.
HelpWindow::~HelpWindow()
{
    // The splitter and the pane are child widgets, destroyed only after this body, so their state
    // can still be read here.
    savePlace();
    m_searchBuilder.reset(); // before the book and the panes it reports to
}

void HelpWindow::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Справка"));
    bar->setObjectName(QStringLiteral("helpToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Shown when the window is too narrow for all the buttons; Qt names it not.
    if (auto *more = bar->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("Остальные кнопки"));
    QAction *pane =
        toolAction(bar, "helpShowPane", PaneCaption, QStyle::SP_FileDialogListView, {QKeySequence(Qt::Key_F9)});
    pane->setCheckable(true);
    // The window is not shown yet, so isVisible() would be false even for a pane that is to
    // appear; isHidden() tells only whether it was hidden itself. The state is set before the
    // connection, so it does not act on the pane.
    pane->setChecked(!m_pane->isHidden());
    connect(pane, &QAction::toggled, m_pane, &QWidget::setVisible);
    bar->addSeparator();
    QAction *back = toolAction(bar, "helpBack", QStringLiteral("Назад"), QStyle::SP_ArrowBack,
                               {QKeySequence(Qt::ALT | Qt::Key_Left)});
    QAction *forward = toolAction(bar, "helpForward", QStringLiteral("Вперед"), QStyle::SP_ArrowForward,
                                  {QKeySequence(Qt::ALT | Qt::Key_Right)});
    QAction *home = toolAction(bar, "helpHome", QStringLiteral("Домой"), QStyle::SP_DirHomeIcon,
                               {QKeySequence(Qt::ALT | Qt::Key_Home)});
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, m_page, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_page, &QTextBrowser::forward);
    connect(m_page, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_page, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Looks up m_book at each press, because the book can be replaced while the window is open.
    connect(home, &QAction::triggered, this, [this] { openPage(m_book->defaultTopic()); });
    bar->addSeparator();
    QAction *print = toolAction(bar, "helpPrint", QStringLiteral("Печать ..."), QStyle::SP_CustomBase,
                                {QKeySequence(QKeySequence::Print)});
    print->setIconText(print->text()); // the button would drop the "..."
    connect(print, &QAction::triggered, this, &HelpWindow::print);
    bar->addSeparator();
    QAction *larger = toolAction(bar, "helpZoomIn", QStringLiteral("Крупнее"), QStyle::SP_CustomBase,
                                 {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction *smaller = toolAction(bar, "helpZoomOut", QStringLiteral("Мельче"), QStyle::SP_CustomBase,
                                  {QKeySequence(QKeySequence::ZoomOut)});
    // The lambda drops the bool that triggered sends; zoomIn would take it as its range, and false
    // would mean a step of 0.
    connect(larger, &QAction::triggered, m_page, [this] { m_page->zoomIn(); });
    connect(smaller, &QAction::triggered, m_page, [this] { m_page->zoomOut(); });

    // Not on the toolbar: the next and the previous word found.
    auto *nextMark = new QAction(QStringLiteral("Следующее совпадение"), this);
    nextMark->setObjectName(QStringLiteral("helpNextMatch"));
    nextMark->setShortcut(QKeySequence(Qt::Key_F3));
    connect(nextMark, &QAction::triggered, this, [this] { m_page->goToMark(); });
    auto *previousMark = new QAction(QStringLiteral("Предыдущее совпадение"), this);
    previousMark->setObjectName(QStringLiteral("helpPreviousMatch"));
    previousMark->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(previousMark, &QAction::triggered, this, [this] { m_page->goToMark(true); });
    // A shortcut works only once its action belongs to a widget, and these two have no button.
    addActions({nextMark, previousMark});
}

void HelpWindow::buildPane()
{
    m_pane = new QTabWidget(this);
    m_pane->setObjectName(QStringLiteral("helpPane"));
    m_pane->setAccessibleName(PaneCaption); // it takes the focus, for its tabs
    m_contents = new ContentsPane(m_pane);
    m_index = new IndexPane(m_pane);
    m_search = new SearchPane(m_pane);
    m_pane->addTab(m_contents, ContentsCaption);
    m_pane->addTab(m_index, IndexCaption);
    m_pane->addTab(m_search, SearchCaption);
    // Every tab shows whole, whatever the user's font: the pane is never narrower than its tabs.
    m_pane->tabBar()->setUsesScrollButtons(false);
    m_pane->tabBar()->setElideMode(Qt::ElideNone);
    connect(m_contents, &ContentsPane::pageChosen, this, &HelpWindow::openPage);
    connect(m_index, &IndexPane::pageChosen, this, &HelpWindow::openPage);
    connect(m_search, &SearchPane::pageChosen, this, &HelpWindow::openFoundPage);
    // A tab chosen takes the typing: the index's filter, the search's field.
    connect(m_pane, &QTabWidget::currentChanged, this, [this](int tab) {
        // Tab 0, the contents, has no field to type in, so the focus stays where it is. The other
        // panes pass the focus on to their fields.
        if (m_pane->isVisible() && tab > 0)
            m_pane->widget(tab)->setFocus();
    });
}

void HelpWindow::showBook(std::unique_ptr<HelpBook> book)
{
    // The order matters: the search of the old book ends, the page lets go of its plain pointer,
    // and only then does the assignment to m_book destroy the old book.
    m_searchBuilder.reset();
    m_page->setBook(nullptr);
    m_book = std::move(book);
    setWindowTitle(m_book->title().isEmpty() ? ReferenceTitle : m_book->title());
    // First, so that the search is made ready while the panes are filled.
    m_search->startPreparing();
    m_searchBuilder = std::make_unique<BackgroundSearch>(
        m_book->searchSourceOpener(), searchCacheFile(*m_book),
        [this](int done, int total) { m_search->showPreparing(done, total); },
        [this](SearchIndex index) { m_search->setIndex(std::move(index)); });
    const QByteArray charset = m_book->fallbackCharset();
    const auto parsed = [&charset](const std::optional<QByteArray> &file, qsizetype *leftOut) {
        // A book without the file gives an empty list and leaves leftOut untouched, which is why
        // it is set to 0 before each use.
        return file ? ParseSitemap(*file, charset, leftOut) : QList<SitemapEntry>();
    };
    qsizetype leftOut = 0;
    const QList<SitemapEntry> contents = parsed(m_book->contents(), &leftOut);
    m_contents->setEntries(contents, leftOut);
    leftOut = 0;
    const QList<SitemapEntry> index = parsed(m_book->index(), &leftOut);
    m_index->setEntries(index, leftOut);
    m_page->setBook(m_book.get());
    // Back must not lead to a page of the previous book.
    m_page->clearHistory();
    m_page->markWords({});
    // Comes last, when the page has its new book to load from and the contents tree is filled, so
    // that the tree can follow the page.
    openPage(m_book->defaultTopic());
}

void HelpWindow::openPage(const QString &path)
{
    if (path.isEmpty())
        return;
    // Marks belong to one search; a page opened by another way shows none. openFoundPage sets its
    // own after this.
    m_page->markWords({});
    const QUrl url = BookUrl(path);
    // QTextBrowser does not load again a page it already shows, so the same address is reloaded.
    // The part counts in the comparison: going from "#a" to "#b" takes the other branch.
    if (url == m_page->source())
        m_page->reload();
    else
        m_page->setSource(url, QTextDocument::HtmlResource);
}

void HelpWindow::openFoundPage(const QString &path)
{
    openPage(path);
    // Must follow openPage, which removes all marks.
    m_page->markWords(m_search->words());
    // The same page may have been open with the cursor far down; from the start, goToMark leads to
    // the first hit.
    m_page->moveCursor(QTextCursor::Start);
    m_page->goToMark();
    if (m_page->foundCount() > m_page->markCount()) {
        // Set only now, because opening the page emits sourceChanged, whose handler empties the
        // note. With 900 hits and 500 marks it names both numbers.
        m_foundNote = FoundNote.arg(m_page->foundCount()).arg(m_page->markCount());
        statusBar()->showMessage(m_foundNote);
    }
}

void HelpWindow::print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("helpPrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Печать страницы"));
    if (dialog.exec() == QDialog::Accepted)
        m_page->print(&printer);
}

void HelpWindow::restorePlace()
{
    QString problem;
    const std::unique_ptr<QSettings> settings = OpenUserSettings(UserSettingsPath(), &problem);
    if (!settings) {
        statusBar()->showMessage(
            QStringLiteral("Настройки не прочитаны: %1. Размер и место окна не запоминаются.").arg(problem));
    } else {
        settings->beginGroup(SettingsGroup);
        // False when nothing usable was saved, as on the first run; the window is then placed
        // beside its owner below.
        const bool placed = restoreGeometry(settings->value(QStringLiteral("geometry")).toByteArray());
        m_splitter->restoreState(settings->value(QStringLiteral("splitter")).toByteArray());
        m_pane->setVisible(settings->value(QStringLiteral("pane"), true).toBool());
        if (placed) {
            // The screen may be smaller than when the place was saved, so the window is fitted
            // into its available area. The return keeps the placing beside the owner from
            // overriding the saved place.
            if (const QScreen *screen = this->screen())
                setGeometry(FitInside(geometry(), screen->availableGeometry()));
            return;
        }
    }
    if (const QWidget *owner = parentWidget())
        PlaceBesideOwner(this, owner, MinimumWidthBeside, MinimumHeightBeside);
}

void HelpWindow::savePlace() const
{
    // The window closes whether or not its place is kept: nobody to tell.
    const std::unique_ptr<QSettings> settings =
        OpenUserSettingsToWrite(UserSettingsPath(), nullptr, RoomForWindowPlaces);
    if (!settings)
        return;
    settings->beginGroup(SettingsGroup);
    settings->setValue(QStringLiteral("geometry"), saveGeometry());
    settings->setValue(QStringLiteral("splitter"), m_splitter->saveState());
    // By the time the window is destroyed it is usually hidden, and isVisible() would be false for
    // a pane the user had kept open. isVisibleTo(this) leaves the window's own state out.
    settings->setValue(QStringLiteral("pane"), m_pane->isVisibleTo(this));
    SaveUserSettings(*settings, nullptr);
}

void HelpWindow::fallBackToBuiltInReference()
{
    // Showing another book destroys the client whose callback this is, so the change waits for the
    // event loop. With the window as context, the call is dropped if the window is deleted first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Looked up when the call runs, not when it was queued: if the built-in reference is
            // already shown, a second report changes nothing.
            auto *chm = dynamic_cast<ChmHelpBook *>(m_book.get());
            if (!chm)
                return;
            // The note is complete before showBook starts, so the path and status are read while
            // the client still exists.
            showBook(BuiltInReferenceBook(unreadableNote(chm->client().path(), chm->client().status())));
        },
        Qt::QueuedConnection);
}

void ShowReferenceHelp(QWidget *owner, QPointer<QWidget> &open)
{
    if (!open)
        open = openReference(owner);
    // Takes away only the minimized state, so a maximized window comes back maximized.
    open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
    open->show();
    open->raise();
    open->activateWindow();
}
