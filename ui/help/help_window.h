#pragma once

#include "book_location.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class BackgroundSearch;
class BookBrowser;
class BookClient;
class ContentsPane;
class HelpBook;
class IndexPane;
class QSplitter;
class QTabWidget;
class SearchPane;

// The size the help window opens at the first time.
inline constexpr QSize HelpWindowSize(900, 600);

// The reference book's window: a side pane with the book's contents, index
// and search, the page, and a toolbar to go back and forth, home, print and
// zoom. It opens beside its owner and remembers its size, place and pane
// width in the user's settings; Esc and Ctrl+W close it.
class HelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Shows the book's default topic; should its reader break later, the
    // built-in reference with a note why.
    HelpWindow(std::unique_ptr<BookClient> book, QWidget *owner);
    // Shows the built-in reference, with a note why.
    HelpWindow(const QString &note, QWidget *owner);
    ~HelpWindow() override;

    BookBrowser *page() const { return m_page; }

private:
    explicit HelpWindow(QWidget *owner);
    void buildToolBar();
    void buildPane();
    void showBook(std::unique_ptr<HelpBook> book);
    void openPage(const QString &path);
    void openFoundPage(const QString &path);
    void print();
    void restorePlace();
    void savePlace() const;
    // Once the book's reader is broken: the built-in reference, saying why.
    // Deferred, so that it may be called while a page is being loaded.
    void fallBackToBuiltInReference();

    std::unique_ptr<HelpBook> m_book;
    BookBrowser *m_page = nullptr;
    QSplitter *m_splitter = nullptr;
    QTabWidget *m_pane = nullptr;
    ContentsPane *m_contents = nullptr;
    IndexPane *m_index = nullptr;
    SearchPane *m_search = nullptr;
    std::unique_ptr<BackgroundSearch> m_searchBuilder;
    QString m_foundNote; // the found-hits note shown, cleared on leaving its page
};

// Opens the reference for its owner window, or brings the one already open to the front.
void ShowReferenceHelp(QWidget *owner, QPointer<QWidget> &open);
