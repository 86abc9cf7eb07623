/*
 * Fills the help window's side panes with the book's contents tree, its keyword list and its
 * full-text search, and emits pageChosen when the user picks a page. ContentsPane and IndexPane
 * take parsed sitemap entries and switch a stacked layout between the list and a label saying
 * there is none. SearchPane starts without an index, remembers a search asked for too early and
 * runs it when setIndex delivers one. Tree rows carry their page path as item data, while an index
 * row is traced back to its keyword through m_shown.
 */
#include "help_panes.h"

#include "page_text.h"
#include "search_words.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <numeric>

namespace {

// The field's button that empties it, named for a screen reader: Qt leaves
// it without a name.
void addClearButton(QLineEdit *field)
{
    field->setClearButtonEnabled(true);
    // Must follow setClearButtonEnabled, which creates the button as a child of the field.
    for (QToolButton *button : field->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        button->setAccessibleName(QStringLiteral("Очистить поле"));
}

// Holds a row's page path. SearchPane's own roles start at Qt::UserRole + 1, so a result row can
// carry all four values without one overwriting another.
constexpr int PathRole = Qt::UserRole;

// What a pane shows where the book has nothing for it.
QLabel *noneLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(8);
    return label;
}

// The path without its "#part", in the form pages are compared.
QString pageKey(const QString &path)
{
    // "/Page.htm#part" becomes "/page.htm", so that an entry and the page shown match whatever
    // their letter case or part.
    return path.section(u'#', 0, 0).toLower();
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Below a pane's list, shown when the book's list was too long for it.
QLabel *cutLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->hide();
    return label;
}

void sayCut(QLabel *label, const QString &text, qsizetype leftOut)
{
    // The count fills the text's %1. The label takes up room in the pane only when the count is
    // above zero.
    label->setText(text.arg(leftOut));
    label->setVisible(leftOut > 0);
}

// What the search could not read, and why; nothing when it read every page.
QString leftOutText(const SearchIndex &index)
{
    using LeftOut = SearchIndex::LeftOut;
    // Each reason adds a sentence only when its count is not zero, so several can stand side by
    // side. An empty result tells setIndex that there is nothing to add to the status.
    QStringList sentences;
    if (!index.unlisted().isEmpty())
        sentences << QStringLiteral("Перечень страниц книги не прочитан (%1): искать не в чем.").arg(index.unlisted());
    if (const qsizetype pages = index.leftOut(LeftOut::NotListed))
        sentences << QStringLiteral("Не вошло в поиск страниц: %1 — перечень страниц книги длиннее, чем "
                                    "принимает окно справки.")
                         .arg(pages);
    if (const qsizetype pages = index.leftOut(LeftOut::NotShown))
        sentences << QStringLiteral("Не вошло в поиск страниц: %1 — они слишком велики или сложны, чтобы их "
                                    "показать.")
                         .arg(pages);
    if (const qsizetype pages = index.leftOut(LeftOut::Unreadable))
        sentences << QStringLiteral("Не прочитано страниц: %1 — их нет в книге или они не читаются.").arg(pages);
    if (const qsizetype pages = index.leftOut(LeftOut::NoRoom))
        sentences << QStringLiteral("Не поместилось страниц: %1.").arg(pages);
    return sentences.join(u' ');
}

// A found page's row: its title, and below it its passage with the hit in bold.
class PassageDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Room for the passage under the title. The results view has uniform row heights, so this
        // must not depend on the row: the view lays out all rows by one height.
        if (index.column() == 0)
            size.rheight() += option.fontMetrics.lineSpacing();
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString title = item.text;
        // The style draws the background, the selection and the focus with the text emptied. The
        // title is painted afterwards by hand; left in place, it would be drawn twice.
        item.text.clear();
        const QWidget *view = option.widget;
        // The option may come without a widget, and then the application's style stands in for the
        // view's.
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
        // The painter is shared with the cells drawn after this one, so the pen and fonts set
        // below must be undone by restore().
        painter->save();
        painter->setPen(
            item.palette.color(item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                               item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const int line = item.fontMetrics.lineSpacing();
        // The two lines are centred as one block. With a text area 40 high and lines of 16, (40 -
        // 32) / 2 puts the title 4 below the top and the passage at 20.
        const QRect first(text.left(), text.top() + (text.height() - 2 * line) / 2, text.width(), line);
        painter->setFont(item.font);
        painter->drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                          item.fontMetrics.elidedText(title, Qt::ElideRight, first.width()));
        drawPassage(painter, item, index, first.translated(0, line));
        painter->restore();
    }

private:
    // The hit shows whole where it can, with as much of the text before it as fits a third of the line.
    static void drawPassage(QPainter *painter, const QStyleOptionViewItem &item, const QModelIndex &index,
                            const QRect &line)
    {
        const QString passage = index.data(SearchPane::PassageRole).toString();
        // Both values are clamped so that the hit cannot reach past the passage: in 50 characters,
        // a hit at 45 of length 10 is cut to 5. A row without these roles reads as 0 and draws
        // with no bold part.
        const qsizetype at =
            std::clamp<qsizetype>(index.data(SearchPane::PassageHitAtRole).toLongLong(), 0, passage.size());
        const qsizetype length =
            std::clamp<qsizetype>(index.data(SearchPane::PassageHitLengthRole).toLongLong(), 0, passage.size() - at);
        QFont bold = item.font;
        bold.setBold(true);
        const QFontMetrics plain(item.font);
        const QFontMetrics strong(bold);
        const QString before = plain.elidedText(passage.left(at), Qt::ElideLeft, line.width() / 3);
        const QString hit =
            strong.elidedText(passage.mid(at, length), Qt::ElideRight, line.width() - plain.horizontalAdvance(before));
        int x = line.left();
        // Draws one run at x and moves x past it, so the runs must be drawn in reading order. The
        // metrics must belong to the font passed with them, since bold text is wider and the next
        // run would otherwise overlap it.
        const auto draw = [&](const QString &run, const QFont &font, const QFontMetrics &metrics) {
            painter->setFont(font);
            painter->drawText(QRect(x, line.top(), line.right() - x, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              run);
            x += metrics.horizontalAdvance(run);
        };
        draw(before, item.font, plain);
        draw(hit, bold, strong);
        // The rest of the passage gets whatever width is left; max keeps that from turning
        // negative when the hit has filled the line.
        draw(plain.elidedText(passage.mid(at + length), Qt::ElideRight, std::max(0, line.right() - x)), item.font,
             plain);
    }
};

// What the status says of the pages found.
QString foundText(const QList<SearchIndex::Result> &found)
{
    // Tested first, because an empty list would also pass the everyPart == found.size() test below
    // and be reported as a count of 0.
    if (found.isEmpty())
        return QStringLiteral("Ничего не найдено.");
    const qsizetype everyPart =
        std::count_if(found.cbegin(), found.cend(), [](const SearchIndex::Result &result) { return result.everyPart; });
    if (everyPart == found.size())
        return QStringLiteral("Найдено страниц: %1.").arg(found.size());
    if (everyPart == 0)
        return QStringLiteral("Найдено страниц: %1, но ни на одной нет всего, что искали.").arg(found.size());
    return QStringLiteral("Найдено страниц: %1, из них со всем, что искали: %2.").arg(found.size()).arg(everyPart);
}

int mostHits(const QList<SearchIndex::Result> &found)
{
    // Starts from 0, so an empty list gives 0 and the count column still has a number to be
    // measured by.
    return std::accumulate(found.cbegin(), found.cend(), 0,
                           [](int most, const SearchIndex::Result &result) { return std::max(most, result.hits); });
}

} // namespace

ContentsPane::ContentsPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("helpContentsPane"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("helpContents"));
    m_tree->setHeaderHidden(true);
    m_tree->setAccessibleName(ContentsCaption);
    m_none = noneLabel(QStringLiteral("В этой книге нет содержания."), this);
    m_none->setObjectName(QStringLiteral("helpNoContents"));
    auto *page = new QWidget(this);
    m_cut = cutLabel("helpContentsCut", page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    layout->addWidget(m_cut);
    // The order of the two widgets fixes the numbers setEntries uses: 0 is the tree with its
    // notice, 1 is the label.
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(page);
    m_stack->addWidget(m_none);
    // A click is enough to open a page; itemActivated adds the keyboard.
    connect(m_tree, &QTreeWidget::itemClicked, this, &ContentsPane::choose);
    connect(m_tree, &QTreeWidget::itemActivated, this, &ContentsPane::choose);
}

void ContentsPane::setEntries(const QList<SitemapEntry> &entries, qsizetype leftOutBefore)
{
    m_tree->clear();
    // The hash points at items that clear() has just deleted, so it must be emptied together with
    // the tree.
    m_firstOfPage.clear();
    QList<QTreeWidgetItem *> top;
    QList<QTreeWidgetItem *> parents; // the last item at each depth
    qsizetype characters = 0;
    qsizetype shown = 0;
    for (const SitemapEntry &entry : entries) {
        const QString name = ShownText(entry.name);
        const QString path = ContentsEntryPage(entry);
        characters += name.size() + path.size();
        // The entry that crosses the limit is dropped with everything after it. It has not been
        // counted in shown, so the notice below includes it.
        if (characters > PaneLimits::MaxPaneCharacters)
            break;
        // Entries come as a flat list with depths. Cutting the list to the entry's depth leaves
        // its ancestors, the parent last: with depths 0, 1, 1 the third entry drops the second and
        // hangs under the first. This relies on the depth growing by no more than one from entry
        // to entry, since resize would fill a gap with null pointers.
        parents.resize(entry.depth);
        auto *item = new QTreeWidgetItem(parents.isEmpty() ? nullptr : parents.last(), {name});
        if (parents.isEmpty())
            top.append(item);
        if (!path.isEmpty()) {
            // Stored as ContentsEntryPage gave it, not in the lowered form of pageKey, because
            // this is the path that pageChosen sends. A row without it is treated by choose() as a
            // mere folder.
            item->setData(0, PathRole, path);
            const QString key = pageKey(path);
            // Several entries may lead to one page; the first keeps the place, so follow() always
            // goes to the topmost of them.
            if (!m_firstOfPage.contains(key))
                m_firstOfPage.insert(key, item);
        }
        parents.append(item);
        ++shown;
    }
    m_tree->addTopLevelItems(top); // at once: one change to the view
    // Adds the entries cut before this call to those cut here: 10 before, 500 given and 480 shown
    // make 30.
    sayCut(m_cut, QStringLiteral("Содержание показано не полностью: не вошло разделов: %1."),
           leftOutBefore + entries.size() - shown);
    // Asks about the entries given, not those shown: a list cut at its very first entry still
    // shows the tree page with its notice, not the label that the book has no contents.
    m_stack->setCurrentIndex(entries.isEmpty() ? 1 : 0);
}

void ContentsPane::follow(const QString &pagePath)
{
    QTreeWidgetItem *item = m_firstOfPage.value(pageKey(pagePath));
    if (!item) {
        // The page has no entry, and a selection left from the previous page would point to the
        // wrong place.
        m_tree->clearSelection();
        return;
    }
    // Keeps the tree from signalling a change the user did not make. It lasts to the end of the
    // method, so the expanding below is quiet too.
    const QSignalBlocker quiet(m_tree);
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item);
    item->setExpanded(true); // the page's own sub-pages show
}

void ContentsPane::choose(QTreeWidgetItem *item)
{
    const QString path = item->data(0, PathRole).toString();
    if (!path.isEmpty())
        emit pageChosen(path);
    else
        item->setExpanded(!item->isExpanded()); // a folder without a page of its own
}

IndexPane::IndexPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("helpIndexPane"));
    auto *page = new QWidget(this);
    auto *prompt = new QLabel(QStringLiteral("Введите ключевое слово:"), page);
    m_filter = new QLineEdit(page);
    m_filter->setObjectName(QStringLiteral("helpIndexFilter"));
    addClearButton(m_filter);
    prompt->setBuddy(m_filter);
    m_list = new QListWidget(page);
    m_list->setObjectName(QStringLiteral("helpIndex"));
    m_list->setAccessibleName(IndexCaption);
    m_list->setUniformItemSizes(true); // one line each: laid out without measuring every row
    m_cut = cutLabel("helpIndexCut", page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(prompt);
    layout->addWidget(m_filter);
    layout->addWidget(m_list);
    layout->addWidget(m_cut);
    m_none = noneLabel(QStringLiteral("В этой книге нет указателя."), this);
    m_none->setObjectName(QStringLiteral("helpNoIndex"));
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(page);
    m_stack->addWidget(m_none);
    connect(m_filter, &QLineEdit::textChanged, this, &IndexPane::filter);
    connect(m_list, &QListWidget::itemActivated, this, &IndexPane::choose);
    // Lets eventFilter see the keys before the field does.
    m_filter->installEventFilter(this);
    // Focus given to the pane lands in the field; the window relies on this when its tab is
    // chosen.
    setFocusProxy(m_filter);
}

void IndexPane::setEntries(const QList<SitemapEntry> &entries, qsizetype leftOutBefore)
{
    IndexLines lines = IndexLinesOf(entries);
    // One total for the notice: what was cut before this call and what IndexLinesOf cut itself.
    lines.leftOut += leftOutBefore;
    m_lines = std::move(lines.lines);
    sayCut(m_cut, QStringLiteral("Указатель показан не полностью: не вошло ключевых слов: %1."), lines.leftOut);
    // The label shows only for a book with no keywords at all. If all of them were left out, the
    // list stays, empty, with the notice below it.
    m_stack->setCurrentIndex(m_lines.isEmpty() && lines.leftOut == 0 ? 1 : 0);
    // m_shown still holds positions in the old m_lines, so the rows must be rebuilt before one can
    // be chosen. The text already in the field goes on applying to the new book.
    filter(m_filter->text());
}

void IndexPane::filter(const QString &text)
{
    const QString wanted = SearchForm(text.trimmed());
    m_shown.clear();
    QStringList texts;
    for (qsizetype line = 0; line < m_lines.size(); ++line) {
        // The text may stand anywhere in a keyword, not just at its start. An empty wanted is
        // contained in every form, so it lists all the lines.
        if (m_lines[line].form.contains(wanted)) {
            m_shown.append(line);
            texts.append(m_lines[line].text);
        }
    }
    m_list->clear();
    m_list->addItems(texts);
    // The first match becomes current, so that Enter in the field has something to open; -1 means
    // no row.
    m_list->setCurrentRow(texts.isEmpty() ? -1 : 0);
}

bool IndexPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key)) {
            // With no match there is nothing to open, but Enter is still consumed here and does
            // not reach the field.
            if (QListWidgetItem *item = m_list->currentItem())
                choose(item);
            return true;
        }
        // Moving through the list while typing in the field.
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up || key->key() == Qt::Key_PageDown
            || key->key() == Qt::Key_PageUp) {
            // The list gets a copy of the key while the focus stays in the field, so typing can go
            // on. sendEvent returns only after the key is handled, so a copy on the stack lives
            // long enough.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(m_list, &copy);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IndexPane::choose(QListWidgetItem *item)
{
    // row() gives -1 for an item that is not in the list. The range is checked because the number
    // is used next as a position in m_shown.
    const int shownRow = m_list->row(item);
    if (shownRow < 0 || shownRow >= m_shown.size())
        return;
    const QList<SitemapTopic> &topics = m_lines[m_shown[shownRow]].topics;
    if (topics.size() == 1) {
        emit pageChosen(BookPathOfLocal(topics.first().local));
        return;
    }
    // A keyword of several pages offers them by name.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("helpIndexTopics"));
    for (const SitemapTopic &topic : topics)
        menu.addAction(ShownText(topic.name))->setData(BookPathOfLocal(topic.local));
    // visualItemRect answers in the viewport's coordinates, so the point is mapped from the
    // viewport and not from the list. The menu opens just under the row; exec returns null when it
    // is dismissed, and then no page is chosen.
    const QRect row = m_list->visualItemRect(item);
    if (QAction *chosen = menu.exec(m_list->viewport()->mapToGlobal(row.bottomLeft())))
        emit pageChosen(chosen->data().toString());
}

SearchPane::SearchPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("helpSearchPane"));
    auto *prompt = new QLabel(QStringLiteral("Что искать:"), this);
    m_query = new QLineEdit(this);
    m_query->setObjectName(QStringLiteral("helpSearchText"));
    addClearButton(m_query);
    prompt->setBuddy(m_query);
    m_start = new QPushButton(QStringLiteral("Найти"), this);
    m_start->setObjectName(QStringLiteral("helpSearchStart"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("helpSearchStatus"));
    m_status->setWordWrap(true);
    m_results = new QTreeWidget(this);
    m_results->setObjectName(QStringLiteral("helpSearchResults"));
    m_results->setAccessibleName(QStringLiteral("Найденные страницы"));
    m_results->setRootIsDecorated(false);
    m_results->setHeaderLabels({QStringLiteral("Страница"), QStringLiteral("Совпадений")});
    m_results->header()->setStretchLastSection(false);
    m_results->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_results->header()->setSectionResizeMode(1, QHeaderView::Fixed); // fitted to each search's counts
    // Gives the column a width before the first search; search() fits it again for its own counts.
    fitCountColumn(0);
    m_results->setItemDelegate(new PassageDelegate(m_results));
    m_results->setUniformRowHeights(true); // two lines each: laid out without measuring every row
    m_typing = new QTimer(this);
    m_typing->setSingleShot(true);
    m_typing->setInterval(TypingPauseMilliseconds);
    auto *row = new QHBoxLayout;
    row->addWidget(m_query);
    row->addWidget(m_start);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(prompt);
    layout->addLayout(row);
    layout->addWidget(m_status);
    layout->addWidget(m_results);
    // Every edit restarts the single-shot timer, so the search waits for a pause: with keys at 0,
    // 150 and 300 ms it runs once, at 500 ms. textEdited reports the user's edits only, not text
    // set by the program. qOverload picks the start() that keeps the interval set above.
    connect(m_query, &QLineEdit::textEdited, m_typing, qOverload<>(&QTimer::start));
    connect(m_typing, &QTimer::timeout, this, &SearchPane::search);
    connect(m_query, &QLineEdit::returnPressed, this, &SearchPane::search);
    connect(m_start, &QPushButton::clicked, this, &SearchPane::search);
    connect(m_results, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { emit pageChosen(item->data(0, PathRole).toString()); });
    m_query->installEventFilter(this);
    setFocusProxy(m_query);
    // Comes last because it writes to the results and the status label created above.
    startPreparing();
}

void SearchPane::startPreparing()
{
    m_index.reset();
    m_results->clear();
    m_words.clear();
    // A search asked of the previous book is dropped. This must come before showPreparing, which
    // would otherwise promise that it will still run.
    m_pending = false;
    showPreparing(0, 0);
}

void SearchPane::showPreparing(int done, int total)
{
    // Kept so that search() can repeat the line, now with the promise to run, without waiting for
    // the next report. A total of 0 gives the text without numbers.
    m_done = done;
    m_total = total;
    QString text = total == 0 ? QStringLiteral("Поиск готовится…")
                              : QStringLiteral("Поиск готовится: прочитано страниц %1 из %2…").arg(done).arg(total);
    if (m_pending)
        text += QStringLiteral(" Поиск начнётся, как только всё будет готово.");
    m_status->setText(text);
}

void SearchPane::setIndex(SearchIndex index)
{
    m_index = std::move(index);
    const QString ready = m_index->full()
                              ? QStringLiteral("Поиск готов по первым %1 страницам: все страницы книги для него "
                                               "слишком велики.")
                                    .arg(m_index->pageCount())
                              : QStringLiteral("Поиск готов.");
    const QString leftOut = leftOutText(*m_index);
    m_status->setText(leftOut.isEmpty() ? ready : ready + u' ' + leftOut);
    // Runs after the status is set, since search() replaces that text with its own result.
    if (m_pending)
        search();
}

void SearchPane::search()
{
    // Enter or the button may come during the typing pause; without this the same search would run
    // again when the timer fires.
    m_typing->stop();
    if (!m_index) {
        m_pending = true; // runs once the index is ready
        showPreparing(m_done, m_total);
        return;
    }
    m_pending = false;
    // Cleared before the query is looked at, so that an empty query does not leave the rows of the
    // last one standing.
    m_results->clear();
    const SearchQuery query = ParseSearchQuery(m_query->text());
    // The window reads these through words() to mark them in the page it opens, so they belong to
    // the last search run and not to text typed since.
    m_words = query.words;
    if (m_words.isEmpty()) {
        m_status->setText(QStringLiteral("Введите слова для поиска."));
        return;
    }
    const QList<SearchIndex::Result> found = m_index->find(query);
    QList<QTreeWidgetItem *> items;
    items.reserve(found.size());
    for (const SearchIndex::Result &result : found) {
        auto *item = new QTreeWidgetItem({result.title, QString::number(result.hits)});
        item->setData(0, PathRole, result.path);
        item->setData(0, PassageRole, result.passage.text);
        item->setData(0, PassageHitAtRole, qlonglong(result.passage.hitAt));
        item->setData(0, PassageHitLengthRole, qlonglong(result.passage.hitLength));
        item->setData(0, Qt::ToolTipRole, result.passage.text);
        // The delegate paints the passage by itself, so the item's text holds just the title. This
        // gives a screen reader both.
        item->setData(0, Qt::AccessibleTextRole, result.title + QStringLiteral(": ") + result.passage.text);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    fitCountColumn(mostHits(found));
    m_results->addTopLevelItems(items); // at once: one change to the view
    m_status->setText(foundText(found));
    // The first row becomes current, so that Down from the field arrives on a row. Nothing opens
    // yet: only activating a row emits pageChosen.
    if (!found.isEmpty())
        m_results->setCurrentItem(m_results->topLevelItem(0));
}

// As wide as its caption and its widest number, the one of most digits:
// Qt would measure every row, which in a large book takes longer than the
// search itself.
void SearchPane::fitCountColumn(int mostHits)
{
    // The space on both sides of the number: the style's focus margin plus one pixel, twice. A
    // margin of 2 makes 6.
    const int margins = 2 * (m_results->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_results) + 1);
    const int number = m_results->fontMetrics().horizontalAdvance(QString::number(mostHits)) + margins;
    m_results->header()->resizeSection(1, std::max(m_results->header()->sectionSizeHint(1), number));
}

// With no results, or for another key, the event passes on and the field handles it as usual.
bool SearchPane::eventFilter(QObject *watched, QEvent *event)
{
    // From the field, Down moves into the results.
    if (watched == m_query && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && m_results->topLevelItemCount() > 0) {
        m_results->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
