#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <memory>

class BookClient;

inline const QString HelpFileName = QStringLiteral("Spravochnik.chm");
// The size the help window opens at.
inline constexpr QSize HelpWindowSize(720, 520);

// The reference book's window: pages, style sheets and pictures come from the
// compiled help file, so that its own links and images work; links that
// leave the book open nothing, and nothing from the book is run.
class HelpWindow : public QTextBrowser
{
    Q_OBJECT

public:
    // Shows the book's default topic; should its reader break later, the
    // built-in reference with a note why.
    HelpWindow(std::unique_ptr<BookClient> book, QWidget *owner);
    // Shows the built-in reference of base prices, with a note why.
    HelpWindow(const QString &note, QWidget *owner);
    ~HelpWindow() override;

    QVariant loadResource(int type, const QUrl &name) override;

private:
    HelpWindow(QWidget *owner, const QString &title);
    void follow(const QUrl &link);
    // Once the book's reader is broken: the built-in reference, saying why.
    // Deferred, so that it may be called while a page is being loaded.
    void fallBackToBuiltInReference();

    std::unique_ptr<BookClient> m_book;
};

// Opens the reference for its owner window, or brings the one already open to the front.
void ShowReferenceHelp(QWidget *owner, QPointer<HelpWindow> &open);
