#pragma once

#include "page_limits.h"

#include <QSet>
#include <QStringList>
#include <QTextBrowser>
#include <functional>
#include <memory>
#include <optional>

class HelpBook;
class PageObjects;

inline const QString BookScheme = QStringLiteral("chm");
// The address of an object of the book, "/page.htm#part".
QUrl BookUrl(const QString &objectPath);

// What the end of a page says the budget left out of it.
namespace PageNotes {
inline const QString RunsBroken = QStringLiteral("Слишком длинные строки без пробелов разбиты на части.");
inline const QString PicturesAsText =
    QStringLiteral("Рисунков на странице больше, чем окно может показать: вместо остальных — их описания.");
inline const QString LeftOut =
    QStringLiteral("Страница показана не вся: она требует от справочника слишком много данных или времени.");
} // namespace PageNotes

// The help window's page: pages, style sheets and pictures come from the
// book, so that its own links and images work; links that leave the book
// open nothing, and nothing from the book is run. Each page keeps within its
// budget as a whole, and says on it what it left out. Found words can be
// marked in the page and visited in turn.
class BookBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    // Milliseconds from any fixed moment.
    using Clock = std::function<qint64()>;

    explicit BookBrowser(QWidget *parent);
    ~BookBrowser() override;

    // The book to read from, or none; it outlives its use here.
    void setBook(HelpBook *book) { m_book = book; }
    // The budget of the pages shown from now on, and the clock their time
    // is told by; for tests.
    void setBudget(const PageBudget &budget, Clock clock);

    QVariant loadResource(int type, const QUrl &name) override;

    // Marks where every form of the words stands in the page shown, word
    // by word; no words mark nothing. The marks are made again for each
    // page shown.
    void markWords(const QStringList &words);
    int markCount() const { return int(m_marks.size()); }
    // The words found in the page, marked or not: only the first
    // PageLimits::MaxMarkedHits are marked.
    qsizetype foundCount() const { return m_found; }
    // Selects the next mark after the cursor (or the one before), from the
    // other end when there is none; false when there are no marks.
    bool goToMark(bool backwards = false);

    // The page's text as a screen reader gets it: position for position the
    // document's, with a tab between the cells of a table's row and a line
    // break between rows and paragraphs, where Qt's text has characters of
    // its own that speech drops.
    QString spokenText() const;

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString pageFor(const QUrl &url);
    void appendNotes();
    void follow(const QUrl &link);
    void remark();
    void tellTablesChanged();

    HelpBook *m_book = nullptr;
    PageBudget m_budget;
    Clock m_clock;
    std::unique_ptr<PageObjects> m_objects; // of the page shown
    QStringList m_notes;                    // to be added at the end of the page being shown
    int m_notesAt = -1;                     // where the page's own text ends, when notes follow it
    QSet<QString> m_stems;                  // of the words to mark
    QList<QTextEdit::ExtraSelection> m_marks;
    qsizetype m_found = 0;
    mutable std::optional<QString> m_spoken; // made again once the page changes
    bool m_tablesTold = false;               // a change of the page's tables is about to be told
};
