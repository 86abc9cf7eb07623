#pragma once

#include "search_index.h"
#include "sitemap.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedLayout;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The tabs of the help window's side pane. Each offers pages of the book
// and says pageChosen with the page's path ("/page.htm#part").
inline const QString ContentsCaption = QStringLiteral("Содержание");
inline const QString IndexCaption = QStringLiteral("Указатель");
inline const QString SearchCaption = QStringLiteral("Поиск");

// «Содержание»: the book's contents tree, following the page shown.
class ContentsPane : public QWidget
{
    Q_OBJECT

public:
    explicit ContentsPane(QWidget *parent);
    // The entries of the book's contents file; none shows that it has none.
    // leftOutBefore: entries the book holds beyond those given.
    void setEntries(const QList<SitemapEntry> &entries, qsizetype leftOutBefore = 0);
    // Selects the first entry for the page, if any, without choosing it.
    void follow(const QString &pagePath);

signals:
    void pageChosen(const QString &path);

private:
    void choose(QTreeWidgetItem *item);

    QStackedLayout *m_stack;
    QTreeWidget *m_tree;
    QLabel *m_none;
    QLabel *m_cut;                                   // says how many entries did not fit
    QHash<QString, QTreeWidgetItem *> m_firstOfPage; // by pageKey
};

// «Указатель»: the book's keywords, filtered as the user types.
class IndexPane : public QWidget
{
    Q_OBJECT

public:
    explicit IndexPane(QWidget *parent);
    // leftOutBefore: entries the book holds beyond those given.
    void setEntries(const QList<SitemapEntry> &entries, qsizetype leftOutBefore = 0);

signals:
    void pageChosen(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lists anew the keywords the text is in: one change to the list, however
    // many rows it had, and a pass over at most PaneLimits::MaxPaneCharacters.
    void filter(const QString &text);
    void choose(QListWidgetItem *item);

    QStackedLayout *m_stack;
    QLineEdit *m_filter;
    QListWidget *m_list;
    QLabel *m_none;
    QLabel *m_cut; // says how many keywords did not fit
    QList<IndexLine> m_lines;
    QList<qsizetype> m_shown; // the line of each of the list's rows
};

// «Поиск»: full-text search over every page, once the index is built, as
// the user types (after a short pause) or on Enter. Each page found shows
// a passage around its first hit, the hit marked.
class SearchPane : public QWidget
{
    Q_OBJECT

public:
    explicit SearchPane(QWidget *parent);
    // A new book: no search until its index is ready.
    void startPreparing();
    // While the index is being built.
    void showPreparing(int done, int total);
    // The index is ready: a search asked for meanwhile runs now.
    void setIndex(SearchIndex index);
    // The words (in search form) of the last search run; none before one.
    QStringList words() const { return m_words; }

    // The pause after a key typed before the search runs.
    static constexpr int TypingPauseMilliseconds = 200;
    // What a result row holds besides its title and hits: its passage and
    // where the hit stands in it.
    static constexpr int PassageRole = Qt::UserRole + 1;
    static constexpr int PassageHitAtRole = Qt::UserRole + 2;
    static constexpr int PassageHitLengthRole = Qt::UserRole + 3;

signals:
    void pageChosen(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    void fitCountColumn(int mostHits);

    QLineEdit *m_query;
    QPushButton *m_start;
    QLabel *m_status;
    QTreeWidget *m_results;
    QTimer *m_typing;
    std::optional<SearchIndex> m_index;
    QStringList m_words;
    bool m_pending = false; // a search asked for before the index was ready
    int m_done = 0;         // how far the index is
    int m_total = 0;
};
