#pragma once

#include <QStringList>
#include <QTextBrowser>

class HelpBook;

inline const QString BookScheme = QStringLiteral("chm");
// The address of an object of the book, "/page.htm#part".
QUrl BookUrl(const QString &objectPath);

// The help window's page: pages, style sheets and pictures come from the
// book, so that its own links and images work; links that leave the book
// open nothing, and nothing from the book is run. Found words can be marked
// in the page and visited in turn.
class BookBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit BookBrowser(QWidget *parent);

    // The book to read from, or none; it outlives its use here.
    void setBook(HelpBook *book) { m_book = book; }

    QVariant loadResource(int type, const QUrl &name) override;

    // Marks where the words (in search form) stand in the page shown; no
    // words mark nothing. The marks are made again for each page shown.
    void markWords(const QStringList &words);
    int markCount() const { return int(m_marks.size()); }
    // Selects the next mark after the cursor (or the one before), from the
    // other end when there is none; false when there are no marks.
    bool goToMark(bool backwards = false);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void follow(const QUrl &link);
    void remark();

    HelpBook *m_book = nullptr;
    QStringList m_words;
    QList<QTextEdit::ExtraSelection> m_marks;
};
