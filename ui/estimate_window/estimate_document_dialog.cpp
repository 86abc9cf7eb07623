/*
 * Shows an estimate's header fields, kinds, job objects and page preview in one dialog, and prints
 * or saves the result. The job stays with m_columns: a change is made on a copy, handed over with
 * setJob, and the controls are then shown again from there. Edits to fields, boxes or objects end
 * in schedulePreview, and showRows decides which rows go into the pages. The preview, the printer
 * and the saved files take the same content(). The constructor builds all controls before it fills
 * them, and m_headerFollows stays off until the fields hold the job's header.
 */
#include "estimate_document_dialog.h"

#include "calculation_text.h"
#include "controls.h"
#include "document_files.h"
#include "estimate_pages.h"
#include "estimate_preview.h"
#include "look.h"
#include "notices.h"
#include "office_files.h"
#include "price_changes_box.h"
#include "texts.h"
#include "window_placement.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int FieldsWidth = 340; // at the program's own font
// The constructor swaps FieldsWidth in this width for the real width of the fields, so the rest of
// the window keeps its 940 - 340 = 600 pixels.
const QSize DialogSize(940, 580);
constexpr int PreviewDelayMilliseconds = 150;
constexpr int ObjectLinesShown = 4; // the list scrolls beyond
const QString RepriceAllText = QStringLiteral("Пересчитать все");

// What the save dialog offers, in the order of EstimateDocumentDialog::Format.
struct SavedFormat {
    // Without the dot: withSuffix() adds it.
    const char *suffix;
    QString title;
    QString filter;
    // False on failure, with the reason put into the third argument, which save() shows to the
    // user.
    bool (*write)(const EstimateDocumentContent &, const QString &, QString *, const QLocale &);
};
// save(), remembered() and showRemembered() turn a Format into an index here, or back, by a plain
// cast, so a new format goes at the same place in both.
const SavedFormat SavedFormats[] = {
    {"pdf", QStringLiteral("Сохранить смету в PDF"), QStringLiteral("Документ PDF (*.pdf)"), WriteEstimatePdf},
    {"odt", QStringLiteral("Сохранить смету в ODT"), QStringLiteral("Документ ODT (*.odt)"), WriteEstimateOdt},
    {"xlsx", QStringLiteral("Сохранить смету в XLSX"), QStringLiteral("Книга XLSX (*.xlsx)"), WriteEstimateXlsx},
};

// The name with the format's suffix in place of another format's, or added.
QString withSuffix(const QString &name, const QString &suffix)
{
    // «Смета.odt» with «xlsx» loses 3 + 1 characters, the dot included, and becomes «Смета.xlsx».
    // «Смета 1.2» has the suffix «2», which is no format's, so the name is kept whole: «Смета
    // 1.2.xlsx».
    const QString old = QFileInfo(name).suffix();
    const bool formats = std::any_of(std::begin(SavedFormats), std::end(SavedFormats), [&](const SavedFormat &format) {
        return old.compare(QLatin1String(format.suffix), Qt::CaseInsensitive) == 0;
    });
    return (formats ? name.chopped(old.size() + 1) : name) + QStringLiteral(".") + suffix;
}

QStringList savedFilters()
{
    // save() takes a filter's place in this list as the index of its format, so the list keeps the
    // order of SavedFormats and leaves none out.
    QStringList filters;
    for (const SavedFormat &format : SavedFormats)
        filters << format.filter;
    return filters;
}

QString documentsFolder()
{
    // The save dialog starts here until a folder is remembered or a save succeeds.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The text as a sentence of its own: a capital first letter and a full stop.
QString sentence(const QString &text)
{
    // front() below must not be called on an empty text.
    if (text.isEmpty())
        return text;
    const QString capital = text.front().toUpper() + text.mid(1);
    // «нет цены» gives «Нет цены.»; a text that already ends in a full stop gets no second one.
    return capital.endsWith(u'.') ? capital : capital + u'.';
}

// «АУПС, СОУЭ» of the kinds for which has says yes.
template <class Has> QString kindNames(Has has)
{
    // Names come in the order of EveryKind. With no kind chosen the result is empty, which callers
    // test to learn whether there is any.
    QStringList names;
    for (EstimateKind kind : EveryKind) {
        if (has(kind))
            names << KindName(kind);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

// m_columns works on the caller's columns, which must outlive the dialog. m_estimates is a copy of
// what they show, and is taken again after each call here that may change those prices.
EstimateDocumentDialog::EstimateDocumentDialog(EstimateColumns &columns, QWidget *parent, const QString &settingsPath)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMaximizeButtonHint),
      m_columns(columns), m_estimates(columns.shown()), m_settingsPath(settingsPath), m_folder(documentsFolder())
{
    setObjectName(QStringLiteral("frmSmeta"));
    setWindowTitle(EstimateTexts::Title);

    // The pages as the PDF and the printer get them, laid out on the estimate's own page.
    m_preview = new EstimatePreview(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAccessibleName(QStringLiteral("Предварительный просмотр сметы"));

    auto *side = new QVBoxLayout;
    side->addWidget(buildFields());
    side->addWidget(buildKinds());
    // Comes before buildButtons(), which places the m_showObjects button made here.
    side->addWidget(buildObjects());
    side->addStretch();
    side->addWidget(buildButtons());
    auto *sideWidget = new QWidget(this);
    sideWidget->setLayout(side);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(4);
    // The fields grow with the user's font; what the window's height cannot
    // hold scrolls.
    const int sideWidth =
        std::max(FieldsWidth * fontMetrics().averageCharWidth() / QFontMetrics(ControlFont()).averageCharWidth(),
                 sideWidget->minimumSizeHint().width());
    auto *sideScroll = new QScrollArea(this);
    sideScroll->setObjectName(QStringLiteral("sideScroll"));
    sideScroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the fields in it
    sideScroll->setFrameShape(QFrame::NoFrame);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideScroll->setWidgetResizable(true);
    sideScroll->setWidget(sideWidget);
    // Room for the vertical scroll bar is kept even while it is hidden. Otherwise it would cover
    // the right edge of the fields when it appears, and there is no horizontal bar to reach them
    // with.
    sideScroll->setFixedWidth(sideWidth + sideScroll->verticalScrollBar()->sizeHint().width());
    sideWidget->setFixedWidth(sideWidth);

    auto *layout = new QHBoxLayout(this);
    // At the program's own font the fields, kinds and buttons fit the window's height, unscrolled.
    layout->setContentsMargins(layout->contentsMargins().left(), 6, layout->contentsMargins().right(), 6);
    layout->addWidget(sideScroll);
    auto *pages = new QVBoxLayout;
    pages->addWidget(m_preview, 1);
    pages->addWidget(buildSavedPricesNotice());
    layout->addLayout(pages, 1);

    m_previewDelay.setSingleShot(true);
    m_previewDelay.setInterval(PreviewDelayMilliseconds);
    connect(&m_previewDelay, &QTimer::timeout, this, &EstimateDocumentDialog::updatePreview);

    // The order matters: the firm's remembered lines go in first, and a job in use then writes its
    // own header over all the fields.
    showRemembered();
    if (jobInUse())
        showJobHeader();
    // Chooses the first object; with an empty list it still has to run, to disable the buttons
    // that need one.
    showObjects(0);
    // Ends in showRows(), so m_rows is filled before updatePreview() lays out the first pages.
    showKinds();
    // Set only now: while the fields were filled one by one, each change would have written the
    // still empty ones into the job's header.
    m_headerFollows = true;
    // Makes the first pages at once and stops the delay timer that filling the fields has started.
    updatePreview();
    PressButtonsOnEnter(this); // a focused button, as in any dialog; the buttons are no default of a field
    // With a font half as wide again as the program's own, the fields take 510 pixels instead of
    // 340 and the window 940 - 340 + 510 = 1110, so the pages lose no width to them.
    const QSize designed(DialogSize.width() - FieldsWidth + sideWidth, DialogSize.height());
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // Not shown yet, the window knows no frame: it will get one like its owner's.
    const QSize frame = parent ? parent->frameGeometry().size() - parent->size() : QSize();
    // The frame is taken off the available area first, so that window and frame together fit the
    // screen. The resulting size is also the minimum passed to PlaceBesideOwner(), so the window
    // is not narrowed to fit beside its owner: it goes above, below or over it instead.
    resize(screen ? designed.boundedTo(screen->availableGeometry().size() - frame) : designed);
    // Beside the main window where there is room, so that its prices stay in sight.
    if (parent && PlaceBesideOwner(this, parent, width() + frame.width(), height() + frame.height()))
        KeepInsideScreen(this);
    else
        CentreOnScreen(this);
    m_number->setFocus();
}

// Makes and connects a field but lays nothing out, so that the caller can put field and caption
// where it needs them.
QLineEdit *EstimateDocumentDialog::newField(QWidget *parent, const char *name, QLabel *caption)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(int(MaxHeaderTextLength)); // as the job's file keeps it
    LabelControl(caption, field);
    // textChanged comes for setText() in code as well as for typing, which is why
    // onHeaderChanged() asks m_headerFollows.
    connect(field, &QLineEdit::textChanged, this, &EstimateDocumentDialog::onHeaderChanged);
    return field;
}

// The parent must already have a layout: the caption and then the field are appended to it.
QLineEdit *EstimateDocumentDialog::addField(QWidget *parent, const char *name, const QString &label)
{
    auto *caption = new QLabel(label, parent);
    caption->setWordWrap(true);
    QLineEdit *field = newField(parent, name, caption);
    parent->layout()->addWidget(caption);
    parent->layout()->addWidget(field);
    return field;
}

// The number and, beside it, the date of the estimate: today unless the user sets another.
QLayout *EstimateDocumentDialog::buildNumberAndDate(QWidget *parent)
{
    auto *numberCaption = new QLabel(QStringLiteral("Номер сметы"), parent);
    m_number = newField(parent, "txtNumber", numberCaption);
    auto *dateCaption = new QLabel(EstimateTexts::Date, parent);
    m_date = new QDateEdit(QDate::currentDate(), parent);
    m_date->setObjectName(QStringLiteral("txtDate"));
    m_date->setDisplayFormat(EstimateTexts::DateFormat);
    m_date->setCalendarPopup(true);
    LabelControl(dateCaption, m_date);
    connect(m_date, &QDateEdit::dateChanged, this, &EstimateDocumentDialog::onHeaderChanged);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    grid->addWidget(numberCaption, 0, 0);
    grid->addWidget(m_number, 1, 0);
    grid->addWidget(dateCaption, 0, 1);
    grid->addWidget(m_date, 1, 1);
    grid->setColumnStretch(0, 1);
    return grid;
}

// «Приложение к» and what to: the contract's or agreement's number and date.
QLayout *EstimateDocumentDialog::buildContract(QWidget *parent)
{
    auto *caption = new QLabel(EstimateTexts::AppendixTo, parent);
    m_contract = newField(parent, "txtContract", caption);
    // Only a hint: the field's text() stays empty, so the example does not get into the header.
    m_contract->setPlaceholderText(QStringLiteral("договору № 15 от 01.02.2026"));
    m_contract->setToolTip(QStringLiteral("К какому договору или дополнительному соглашению приложена смета: его "
                                          "номер и дата. Пустое поле оставит в смете строку, чтобы вписать их от "
                                          "руки."));
    m_contract->setAccessibleDescription(m_contract->toolTip());
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 4, 0, 0);
    row->addWidget(caption);
    row->addWidget(m_contract, 1);
    return row;
}

QWidget *EstimateDocumentDialog::buildFields()
{
    auto *fields = new QWidget(this);
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    // Stays hidden unless showRemembered() meets a settings file that could not be read.
    m_settingsNotice = new QLabel(fields);
    m_settingsNotice->setObjectName(QStringLiteral("lblSettings"));
    m_settingsNotice->setWordWrap(true);
    UseLook(m_settingsNotice, ControlFont(), WarningColor);
    m_settingsNotice->hide();
    column->addWidget(m_settingsNotice);

    column->addLayout(buildNumberAndDate(fields));
    column->addLayout(buildContract(fields));
    m_object = addField(fields, "txtObject", EstimateTexts::Object);
    m_designer = addField(fields, "txtDesigner", EstimateTexts::Designer);
    m_customer = addField(fields, "txtCustomer", EstimateTexts::Customer);

    auto *signatures = new QGroupBox(QStringLiteral("Подписи"), fields);
    signatures->setObjectName(QStringLiteral("frameSignatures"));
    // This gives the group box the layout that addField() appends to, so it is made before the
    // three fields.
    auto *names = new QVBoxLayout(signatures);
    names->setSpacing(3);
    m_head = addField(signatures, "txtHead", EstimateTexts::Head);
    m_chiefEngineer = addField(signatures, "txtChiefEngineer", EstimateTexts::ChiefEngineer);
    m_compiler = addField(signatures, "txtCompiler", EstimateTexts::Compiler);
    column->addSpacing(4);
    column->addWidget(signatures);
    return fields;
}

// The kinds one under another, each with room to say its price is out of
// date, and beside them the button that calculates those again.
QWidget *EstimateDocumentDialog::buildKinds()
{
    auto *kinds = new QGroupBox(QStringLiteral("Включить в смету"), this);
    kinds->setObjectName(QStringLiteral("frameKinds"));
    auto *grid = new QGridLayout(kinds);
    grid->setVerticalSpacing(2);
    // Ordered by KindIndex, as the grid's rows are: a kind added to EveryKind needs its name here,
    // at its own index.
    const char *names[] = {"chkAUPS", "chkSO", "chkOS"};
    for (EstimateKind kind : EveryKind) {
        auto *box = new QCheckBox(KindName(kind), kinds);
        box->setObjectName(QLatin1String(names[KindIndex(kind)]));
        // For clicks by the user; showKinds() blocks this signal and calls showRows() once itself.
        connect(box, &QCheckBox::toggled, this, &EstimateDocumentDialog::showRows);
        grid->addWidget(box, int(KindIndex(kind)), 0);
        m_kinds[KindIndex(kind)] = box;
    }
    m_calculateAgain = MakeButton(kinds, "cmdRecalculate", QStringLiteral("Пересчитать"));
    m_calculateAgain->setToolTip(QStringLiteral("Рассчитать заново цены, исходные данные которых изменены после "
                                                "расчета, — как кнопкой «%1» в главном окне")
                                     .arg(Texts::Calculate));
    m_calculateAgain->setAccessibleDescription(m_calculateAgain->toolTip());
    connect(m_calculateAgain, &QPushButton::clicked, this, &EstimateDocumentDialog::calculateAgain);
    // Spans the rows of all the kinds, so the button stands level with their middle.
    grid->addWidget(m_calculateAgain, 0, 1, int(EveryKind.size()), 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnStretch(0, 1);
    return kinds;
}

// Sets each kind's caption, hint and tick from m_estimates, which the caller has to refresh first
// where the columns may have changed. While the job has objects the boxes are disabled, because
// showRows() then takes its rows from the objects alone; their ticks are kept for when the last
// object is removed.
void EstimateDocumentDialog::showKinds()
{
    bool anyOutOfDate = false;
    for (EstimateKind kind : EveryKind) {
        QCheckBox *box = m_kinds[KindIndex(kind)];
        const QSignalBlocker quiet(box); // the preview follows once, below
        const std::optional<EstimateRow> &estimate = m_estimates[KindIndex(kind)];
        // A kind without a price above zero cannot be ticked, and loses the tick it had.
        const bool priced = estimate && HasPositivePrice(*estimate);
        const bool outOfDate = estimate && IsOutOfDate(*estimate);
        anyOutOfDate = anyOutOfDate || outOfDate;
        box->setText(outOfDate ? KindName(kind) + QStringLiteral(" — ") + EstimateTexts::OutOfDate : KindName(kind));
        const bool byObjects = !m_columns.job().objects().isEmpty();
        box->setEnabled(priced && !byObjects);
        // The first reason that holds is the one shown: objects in the job come before anything
        // about the price, and an out-of-date price is explained only if it is above zero.
        QString why;
        if (byObjects)
            why = QStringLiteral("В смету входят объекты из списка");
        else if (!estimate)
            why = QStringLiteral("Цена %1 ещё не рассчитана: нажмите «%2» в главном окне")
                      .arg(KindName(kind), Texts::Calculate);
        else if (!priced)
            why = QStringLiteral("Цена %1 — %2: в смету входят только цены больше нуля")
                      .arg(KindName(kind), estimate->result.text);
        else if (outOfDate)
            why = QStringLiteral("Цена %1 рассчитана до того, как изменились исходные данные: %2.\nНажмите "
                                 "«Пересчитать», чтобы рассчитать её заново. Отмеченной она войдёт в смету с "
                                 "пометкой «%3».")
                      .arg(KindName(kind), estimate->outOfDate, EstimateTexts::OutOfDate);
        // Empty for a current price that can be ticked, which clears the hint of an earlier state.
        box->setToolTip(why);
        box->setAccessibleDescription(why);
        // The state this box was last set for, empty while there was no estimate. While the state
        // stays the same, the user's own tick is left alone. An empty value differs from both true
        // and false, so the first price sets the tick: on if current, off if out of date. A user
        // may tick an out-of-date price, and the tick then lasts through further calls until the
        // price is current again, when the box is ticked in any case.
        std::optional<bool> &shown = m_shownOutOfDate[KindIndex(kind)];
        if (!priced)
            box->setChecked(false);
        else if (shown != outOfDate) // first shown, or current again
            box->setChecked(!outOfDate);
        shown = estimate ? std::optional<bool>(outOfDate) : std::nullopt;
    }
    // Does not depend on the job's objects: even when the boxes are disabled, new objects are
    // still made from the main window's columns.
    m_calculateAgain->setEnabled(anyOutOfDate);
    showRows();
}

void EstimateDocumentDialog::calculateAgain()
{
    m_columns.calculateOutOfDate();
    // The copy is taken again after the calculation; showKinds() would otherwise go on showing the
    // old prices.
    m_estimates = m_columns.shown();
    showKinds();
}

QWidget *EstimateDocumentDialog::buildButtons()
{
    auto *buttons = new QWidget(this);
    auto *grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    QPushButton *print = MakeButton(buttons, "cmdPrint", QStringLiteral("Печать ..."));
    QPushButton *pdf = MakeButton(buttons, "cmdSavePdf", QStringLiteral("Сохранить PDF ..."));
    QPushButton *odt = MakeButton(buttons, "cmdSaveOdt", QStringLiteral("Сохранить ODT ..."));
    QPushButton *xlsx = MakeButton(buttons, "cmdSaveXlsx", QStringLiteral("Сохранить XLSX ..."));
    QPushButton *close = MakeButton(buttons, "cmdClose", QStringLiteral("Закрыть"));
    connect(print, &QPushButton::clicked, this, &EstimateDocumentDialog::print);
    connect(pdf, &QPushButton::clicked, this, [this] { save(Format::Pdf); });
    connect(odt, &QPushButton::clicked, this, [this] { save(Format::Odt); });
    connect(xlsx, &QPushButton::clicked, this, [this] { save(Format::Xlsx); });
    // reject() goes through done(), as closing the window by its title bar does, so the values are
    // remembered either way.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(print, 0, 0);
    grid->addWidget(pdf, 0, 1);
    grid->addWidget(odt, 1, 0);
    grid->addWidget(close, 1, 1);
    grid->addWidget(xlsx, 2, 0);
    grid->addWidget(m_showObjects, 2, 1);
    // showRows() enables and disables these together; the close button is left out, so it works
    // with no rows too.
    m_outputs = {print, pdf, odt, xlsx};
    // Saves again in the format last saved in.
    auto *saveAgain = new QShortcut(QKeySequence::Save, this);
    // The PDF button stands for all outputs here, as they are enabled together: with no rows the
    // shortcut does nothing, whatever the last format was.
    connect(saveAgain, &QShortcut::activated, this, [this, pdf] {
        if (pdf->isEnabled())
            save(m_lastFormat);
    });
    return buttons;
}

void EstimateDocumentDialog::showRemembered()
{
    const RememberedRead read = ReadRememberedValues(m_settingsPath);
    if (!read.problem.isEmpty()) {
        // Keeps done() from writing over the file that could not be read.
        m_mayRemember = false;
        m_settingsNotice->setText(QStringLiteral("Сохранённые значения не прочитаны: %1. Этот файл оставлен как "
                                                 "есть, и значения окна в него не запишутся.")
                                      .arg(read.problem));
        m_settingsNotice->show();
        return;
    }
    // Only the firm's own lines come back. The number, contract, object and customer belong to one
    // estimate and start empty.
    for (const HeaderField &shown : headerFields()) {
        if (shown.firms)
            shown.field->setText(read.values.header.*shown.line);
    }
    // With no folder remembered, the documents folder set by the constructor stays.
    if (!read.values.folder.isEmpty())
        m_folder = read.values.folder;
    // A remembered suffix that matches none of the formats leaves m_lastFormat as it was.
    for (std::size_t format = 0; format < std::size(SavedFormats); ++format) {
        if (read.values.format == QLatin1String(SavedFormats[format].suffix))
            m_lastFormat = Format(format);
    }
}

// Read afresh from the fields and m_rows on each call, so printing or saving right after a
// keystroke has the new text even if the delayed preview has not caught up.
EstimateDocumentContent EstimateDocumentDialog::content() const
{
    EstimateDocumentContent content;
    content.header = header();
    content.date = m_date->date();
    content.rows = m_rows;
    return content;
}

// Under the pages: a job opened or kept is never priced again unasked.
QLabel *EstimateDocumentDialog::buildSavedPricesNotice()
{
    m_savedPrices = new QLabel(QStringLiteral("Цены объектов — те, с которыми они внесены в смету; по нынешним "
                                              "правилам и коэффициенту некоторые из них другие. «%1» пересчитает их.")
                                   .arg(RepriceAllText),
                               this);
    m_savedPrices->setObjectName(QStringLiteral("lblSavedPrices"));
    m_savedPrices->setWordWrap(true);
    // showRows() decides on each call whether it is seen, since either the job or its prices may
    // have changed.
    m_savedPrices->hide();
    return m_savedPrices;
}

// Rows come from the job's objects or from the ticked kinds, not from both: without objects the
// first loop adds nothing, and with them the second adds nothing. Call it after any change to the
// job, m_estimates or the ticks; it brings the output buttons, the notice and the pages into line.
void EstimateDocumentDialog::showRows()
{
    m_rows.clear();
    const QList<JobObject> &objects = m_columns.job().objects();
    for (const JobObject &object : objects)
        m_rows << ObjectRows(object);
    for (EstimateKind kind : EveryKind) {
        const std::optional<EstimateRow> &row = m_estimates[KindIndex(kind)];
        if (objects.isEmpty() && row && m_kinds[KindIndex(kind)]->isChecked())
            m_rows << *row;
    }
    // With no rows there is nothing to print or save.
    for (QPushButton *output : std::as_const(m_outputs))
        output->setEnabled(!m_rows.isEmpty());
    m_savedPrices->setVisible(!m_columns.job().pricedAsNow(m_columns.coefficient()));
    schedulePreview();
}

RememberedValues EstimateDocumentDialog::remembered() const
{
    RememberedValues values;
    const JobHeader shown = header();
    // The counterpart of showRemembered(): the same flag picks the lines to keep, so those of a
    // single estimate are not carried into the next one.
    for (const HeaderField &field : headerFields()) {
        if (field.firms)
            values.header.*field.line = shown.*field.line;
    }
    values.folder = m_folder;
    // Kept as text and not as a number, so the order of SavedFormats can change without giving an
    // old settings file another meaning.
    values.format = QLatin1String(SavedFormats[int(m_lastFormat)].suffix);
    return values;
}

void EstimateDocumentDialog::onHeaderChanged()
{
    // Edits reach the job only once it is in use. Before that the fields stand alone, and
    // addObject() hands them over with the first object.
    if (m_headerFollows && jobInUse()) {
        EstimateJob job = m_columns.job(); // its objects shared, not copied
        // The fields hold nothing it refuses but a date off the calendar.
        if (job.setHeader(header()).isEmpty() && job != m_columns.job())
            m_columns.setJob(job);
    }
    // Runs even where the job took nothing, since the pages are made from the fields.
    schedulePreview();
}

// While the user types, the pages are made again at most so often.
void EstimateDocumentDialog::schedulePreview()
{
    // A running timer is not started again: changes at 0, 50 and 140 ms give one new layout, at
    // 150 ms, and steady typing cannot put the pages off for as long as it lasts.
    if (!m_previewDelay.isActive())
        m_previewDelay.start();
}

void EstimateDocumentDialog::updatePreview()
{
    // A layout still waiting would only repeat this one.
    m_previewDelay.stop();
    auto pages = std::make_shared<const EstimatePages>(content(), EstimatePageLayout());
    // A screen reader reads the pages' text as the preview's description.
    m_preview->setAccessibleDescription(pages->text());
    // The pointer is given away here, so the text had to be read from the pages before.
    m_preview->showPages(std::move(pages));
}

void EstimateDocumentDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The layout the preview uses too, set before the dialog opens so that the dialog starts from
    // it.
    printer.setPageLayout(EstimatePageLayout());
    // Qt's dialog proposes printing to a file named after the document, its last suffix replaced.
    printer.setDocName(ProposedFileName(m_number->text(), m_date->date(), QStringLiteral("pdf")));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintEstimate(content(), printer);
    // A failure is read from the printer's own state; cancelling the dialog has already returned
    // above, without a message.
    if (printer.printerState() == QPrinter::Error)
        ShowInformation(this, Texts::NoticeTitle, QStringLiteral("Не удалось напечатать смету."));
}

// The format passed in is only where the dialog starts. The user may pick another there, so the
// one written is worked out from the filter after the dialog closes.
void EstimateDocumentDialog::save(Format format)
{
    const SavedFormat &chosen = SavedFormats[int(format)];
    QFileDialog chooser(this, chosen.title, m_folder);
    chooser.setObjectName(QStringLiteral("saveChooser"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setNameFilters(savedFilters());
    chooser.selectNameFilter(chosen.filter);
    chooser.setDefaultSuffix(QLatin1String(chosen.suffix));
    chooser.selectFile(ProposedFileName(m_number->text(), m_date->date(), QLatin1String(chosen.suffix)));
    // Another format chosen in the dialog: the name proposed takes its suffix.
    connect(&chooser, &QFileDialog::filterSelected, &chooser, [&chooser](const QString &filter) {
        // The suffix follows the filter: with «Смета.pdf» entered, choosing the ODT filter turns
        // it into «Смета.odt».
        const QString suffix = QLatin1String(SavedFormats[savedFilters().indexOf(filter)].suffix);
        const QFileInfo typed(chooser.selectedFiles().value(0));
        chooser.setDefaultSuffix(suffix);
        // A selected folder, or no name at all, gets no suffix.
        if (!typed.fileName().isEmpty() && !typed.isDir())
            chooser.selectFile(withSuffix(typed.fileName(), suffix));
    });
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    const QString path = chooser.selectedFiles().constFirst();
    const qsizetype written = savedFilters().indexOf(chooser.selectedNameFilter());
    // The chosen filter decides the format, not the suffix the user typed. A filter that is not in
    // the list gives -1, and the format first asked for is used.
    const Format used = written < 0 ? format : Format(written);
    QString why;
    if (!SavedFormats[int(used)].write(content(), path, &why, QLocale())) {
        ShowEstimateNotSaved(this, path, why);
        return;
    }
    // Only a save that worked changes the folder and format proposed next time; done() writes both
    // to the settings.
    m_folder = QFileInfo(path).absolutePath();
    m_lastFormat = used;
}

void EstimateDocumentDialog::done(int result)
{
    QString why;
    // A failed write is reported but does not keep the window open. The flag is tested first, so
    // nothing is written where the old file could not be read.
    if (m_mayRemember && !WriteRememberedValues(remembered(), &why, m_settingsPath))
        ShowInformation(this, Texts::NoticeTitle, QStringLiteral("Не удалось запомнить значения окна: %1.").arg(why));
    m_mayRemember = false; // once, however the window is closed
    QDialog::done(result);
}

// The job's objects, and the buttons that fill the list from the main
// window's columns and put an object's inputs back there.
QWidget *EstimateDocumentDialog::buildObjects()
{
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("frameObjects"));
    // Folded away while the job has no objects, so that the fields fit the window unscrolled.
    m_showObjects = MakeButton(this, "cmdShowObjects", QStringLiteral("Объекты сметы"));
    m_showObjects->setCheckable(true);
    m_showObjects->setToolTip(QStringLiteral("Показать или скрыть список объектов сметы"));
    m_showObjects->setAccessibleDescription(m_showObjects->toolTip());
    connect(m_showObjects, &QPushButton::toggled, body, &QWidget::setVisible);
    m_showObjects->setChecked(!m_columns.job().objects().isEmpty());
    // setChecked() sends toggled only when the state changes: with no objects the new button stays
    // unchecked and silent, so the list is hidden here directly.
    body->setVisible(m_showObjects->isChecked());

    m_objects = new QListWidget(body);
    m_objects->setObjectName(QStringLiteral("lstObjects"));
    m_objects->setAccessibleName(QStringLiteral("Объекты сметы"));
    // Four lines of text and the frame above and below them: 16-pixel lines with a 1-pixel frame
    // give 16 * 4 + 2 = 66.
    m_objects->setFixedHeight(m_objects->fontMetrics().height() * ObjectLinesShown + 2 * m_objects->frameWidth());
    // Choosing another row only updates the buttons; the pages do not depend on it.
    connect(m_objects, &QListWidget::currentRowChanged, this, [this](int row) { showObjects(row); });
    auto *buttons = new QGridLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setVerticalSpacing(2);
    // Sets the button members that the layouts below place, so it has to run before them.
    makeObjectButtons(body);
    // WidgetShortcut limits F2 to the list while it has the focus, so that the key does nothing
    // while the user types in a field.
    auto *rename = new QShortcut(QKeySequence(Qt::Key_F2), m_objects, nullptr, nullptr, Qt::WidgetShortcut);
    connect(rename, &QShortcut::activated, this, &EstimateDocumentDialog::renameObject);
    auto *namesAndPrices = new QHBoxLayout;
    namesAndPrices->setSpacing(buttons->horizontalSpacing());
    namesAndPrices->addWidget(m_renameObject);
    namesAndPrices->addWidget(m_repriceAll);
    buttons->addWidget(m_addObject, 0, 0, 1, 3);
    buttons->addWidget(m_updateObject, 1, 0, 1, 3);
    buttons->addWidget(m_toMainWindow, 2, 0, 1, 3);
    buttons->addLayout(namesAndPrices, 3, 0, 1, 3);
    buttons->addWidget(m_removeObject, 4, 0);
    buttons->addWidget(m_objectUp, 4, 1);
    buttons->addWidget(m_objectDown, 4, 2);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    rows->addWidget(m_objects);
    rows->addLayout(buttons);
    return body;
}

// In the order Tab goes through them.
void EstimateDocumentDialog::makeObjectButtons(QWidget *parent)
{
    // Each entry names the member that receives the button and the method its click calls, so one
    // loop can make and connect them all.
    struct ObjectButton {
        QPushButton *EstimateDocumentDialog::*button;
        const char *name;
        QString text;
        QString toolTip;
        void (EstimateDocumentDialog::*act)();
    };
    const ObjectButton buttons[] = {
        {&EstimateDocumentDialog::m_addObject, "cmdAddObject", QStringLiteral("Добавить из окна расчета ..."),
         QStringLiteral("Добавить в смету объект с текущими ценами окна расчета"), &EstimateDocumentDialog::addObject},
        {&EstimateDocumentDialog::m_updateObject, "cmdUpdateObject", QStringLiteral("Обновить из окна расчета"),
         QStringLiteral("Заменить цены выбранного объекта текущими ценами окна расчета"),
         &EstimateDocumentDialog::updateObject},
        {&EstimateDocumentDialog::m_toMainWindow, "cmdToMainWindow", QStringLiteral("Перенести в окно расчета"),
         QStringLiteral("Перенести исходные данные выбранного объекта в окно расчета"),
         &EstimateDocumentDialog::toMainWindow},
        {&EstimateDocumentDialog::m_removeObject, "cmdRemoveObject", QStringLiteral("Удалить"),
         QStringLiteral("Удалить выбранный объект из сметы"), &EstimateDocumentDialog::removeObject},
        {&EstimateDocumentDialog::m_objectUp, "cmdObjectUp", QStringLiteral("Выше"),
         QStringLiteral("Переместить выбранный объект выше в смете"), &EstimateDocumentDialog::moveObjectUp},
        {&EstimateDocumentDialog::m_objectDown, "cmdObjectDown", QStringLiteral("Ниже"),
         QStringLiteral("Переместить выбранный объект ниже в смете"), &EstimateDocumentDialog::moveObjectDown},
        {&EstimateDocumentDialog::m_renameObject, "cmdRenameObject", QStringLiteral("Переименовать ..."),
         QStringLiteral("Изменить наименование выбранного объекта (F2)"), &EstimateDocumentDialog::renameObject},
        {&EstimateDocumentDialog::m_repriceAll, "cmdRepriceAll", RepriceAllText,
         QStringLiteral("Рассчитать цены всех объектов заново по нынешним правилам и коэффициенту и показать, какие "
                        "из них изменились"),
         &EstimateDocumentDialog::repriceAll},
    };
    for (const ObjectButton &made : buttons) {
        QPushButton *button = MakeButton(parent, made.name, made.text);
        button->setToolTip(made.toolTip);
        button->setAccessibleDescription(made.toolTip);
        connect(button, &QPushButton::clicked, this, made.act);
        this->*made.button = button;
    }
}

// The list as the job has it, with the object at current chosen.
void EstimateDocumentDialog::showObjects(int current)
{
    const QList<JobObject> &objects = m_columns.job().objects();
    // The list is filled again only if its names differ from the job's. This method also answers
    // the list's own row change, where clearing it would undo the choice just made.
    bool same = m_objects->count() == objects.size();
    for (int row = 0; same && row < m_objects->count(); ++row)
        same = m_objects->item(row)->text() == objects[row].name;
    if (!same) {
        // Clearing and filling can change the current row, and its signal would call this method
        // again halfway through.
        const QSignalBlocker quiet(m_objects);
        m_objects->clear();
        for (const JobObject &object : objects)
            m_objects->addItem(object.name);
    }
    if (!objects.isEmpty()) {
        const QSignalBlocker quiet(m_objects);
        // After the last of three objects is removed, row 2 is asked for and row 1 is chosen; -1
        // becomes 0. An empty list must not get here, as clamp() would have an upper bound of -1,
        // below its lower one.
        m_objects->setCurrentRow(std::clamp(current, 0, int(objects.size()) - 1));
    }
    const std::optional<int> chosen = chosenObject();
    for (QPushButton *button : {m_updateObject, m_toMainWindow, m_renameObject, m_removeObject})
        button->setEnabled(chosen.has_value());
    m_repriceAll->setEnabled(!objects.isEmpty());
    // Of three objects, row 0 can only go down and row 2 only up. changeAtChosen() checks no range
    // of its own and relies on these states.
    m_objectUp->setEnabled(chosen && *chosen > 0);
    m_objectDown->setEnabled(chosen && *chosen + 1 < objects.size());
}

QString EstimateDocumentDialog::outOfDateKinds() const
{
    // Goes by the copy in m_estimates, so the kinds named in a message are those whose boxes say
    // they are out of date.
    return kindNames([this](EstimateKind kind) {
        const std::optional<EstimateRow> &row = m_estimates[KindIndex(kind)];
        return row && IsOutOfDate(*row);
    });
}

void EstimateDocumentDialog::addObject()
{
    const PricedKinds columns = m_columns.currentColumns();
    const QString outOfDate = outOfDateKinds();
    const QString leftOut = outOfDate.isEmpty()
                                ? QString()
                                : QStringLiteral("Цены %1 рассчитаны до изменения исходных данных и в объект не "
                                                 "войдут; чтобы добавить их, нажмите «Пересчитать».")
                                      .arg(outOfDate);
    // With no kind to add, the message depends on the cause: if some prices are out of date it
    // asks to calculate them again, otherwise it says that there are none.
    if (kindNames([&columns](EstimateKind kind) { return columns[KindIndex(kind)].has_value(); }).isEmpty()) {
        ShowInformation(this, Texts::NoticeTitle,
                        leftOut.isEmpty()
                            ? QStringLiteral("В окне расчета нет цен для сметы: нажмите «%1».").arg(Texts::Calculate)
                            : leftOut);
        return;
    }
    // The question also names the kinds that will be left out, so the user can cancel and
    // calculate them first. With two objects in the job it proposes «Объект 3».
    const std::optional<QString> name = askObjectName(
        QStringLiteral("Добавить объект"), leftOut.isEmpty() ? QString() : QStringLiteral("\n\n") + leftOut,
        QStringLiteral("Объект %1").arg(m_columns.job().objects().size() + 1));
    if (!name)
        return;
    JobObject object;
    object.name = *name;
    object.kinds = columns;
    const bool first = !jobInUse();
    const JobHeader shown = header();
    // If the header is refused the object stays out too, as the reason returned makes changeJob()
    // drop the whole copy. The row to choose is the number of objects before the change, which is
    // the index of the one added at the end.
    changeJob(
        [&](EstimateJob &job) {
            // The first object takes the header as the window shows it.
            const QString why = first ? job.setHeader(shown) : QString();
            return why.isEmpty() ? job.add(object) : why;
        },
        int(m_columns.job().objects().size()));
}

// Cancelling gives no value. A name left blank gives an empty string, which is a different answer
// and is passed on to the job.
std::optional<QString> EstimateDocumentDialog::askObjectName(const QString &title, const QString &note,
                                                             const QString &proposed)
{
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("objectNameInput"));
    ask.setWindowTitle(title);
    ask.setLabelText(QStringLiteral("Наименование объекта:") + note);
    ask.setTextValue(proposed);
    // QInputDialog has no length limit to set, so the limit goes on the line edit inside it.
    if (auto *name = ask.findChild<QLineEdit *>())
        name->setMaxLength(int(MaxObjectNameLength));
    if (ask.exec() != QDialog::Accepted)
        return std::nullopt;
    return ask.textValue().trimmed();
}

void EstimateDocumentDialog::renameObject()
{
    // F2 comes here as well, and it works with an empty list, when the button is disabled; hence
    // the check.
    const std::optional<int> index = chosenObject();
    if (!index)
        return;
    const std::optional<QString> name =
        askObjectName(QStringLiteral("Переименовать объект"), QString(), m_columns.job().objects().at(*index).name);
    if (name)
        changeJob([&](EstimateJob &job) { return job.rename(*index, *name); }, *index);
}

void EstimateDocumentDialog::repriceAll()
{
    // The prices are worked out on a copy, so a problem leaves the whole estimate as it was, not
    // partly priced anew.
    EstimateJob job = m_columns.job();
    const Repricing repricing = job.repriceAll(m_columns.coefficient());
    if (!repricing.problem.isEmpty()) {
        ShowInformation(
            this, Texts::NoticeTitle,
            QStringLiteral("Цены не пересчитаны, смета осталась прежней.\n%1").arg(sentence(repricing.problem)));
        return;
    }
    if (job != m_columns.job()) { // the coefficient each was priced with, if no price
        m_columns.setJob(job);
        // Enough here, without showObjects(): pricing changes neither the list of objects nor the
        // one chosen.
        showRows();
    }
    if (repricing.changes.isEmpty())
        ShowInformation(this, Texts::NoticeTitle, QStringLiteral("Цены не изменились."));
    else
        ShowPriceChanges(this, job, repricing.changes);
}

void EstimateDocumentDialog::updateObject()
{
    // The button is enabled only while an object is chosen, so the row is used unchecked.
    const int index = m_objects->currentRow();
    const PricedKinds columns = m_columns.currentColumns();
    changeJob([&](EstimateJob &job) { return job.updateRows(index, columns); }, index);
    // Names the kinds left out because their inputs have changed since they were calculated, so
    // the user knows why those prices stay.
    if (const QString outOfDate = outOfDateKinds(); !outOfDate.isEmpty())
        ShowInformation(this, Texts::NoticeTitle,
                        QStringLiteral("Цены %1 не обновлены: они рассчитаны до изменения исходных данных. Нажмите "
                                       "«Пересчитать» и обновите объект снова.")
                            .arg(outOfDate));
}

void EstimateDocumentDialog::toMainWindow()
{
    const std::optional<int> index = chosenObject();
    if (!index)
        return;
    m_columns.showObjectInputs(m_columns.job().objects().at(*index));
    // The job itself is untouched, but the columns now hold other inputs, so the copy and the
    // boxes made from it are brought up to date.
    m_estimates = m_columns.shown();
    showKinds();
}

void EstimateDocumentDialog::removeObject()
{
    // Step 0 chooses the object that took the freed place, or the new last one through the clamp
    // in showObjects().
    changeAtChosen([](EstimateJob &job, int index) { job.remove(index); }, 0);
}

void EstimateDocumentDialog::moveObjectUp()
{
    // The step moves the choice along with the object, so that further clicks go on moving the
    // same one.
    changeAtChosen([](EstimateJob &job, int index) { job.moveUp(index); }, -1);
}

void EstimateDocumentDialog::moveObjectDown()
{
    changeAtChosen([](EstimateJob &job, int index) { job.moveDown(index); }, 1);
}

void EstimateDocumentDialog::changeAtChosen(void (*change)(EstimateJob &, int), int step)
{
    // Read before the change, because the list is filled again afterwards; the row to choose is
    // counted from it.
    const int index = m_objects->currentRow();
    changeJob(
        [&](EstimateJob &job) {
            change(job, index);
            // These changes report no problem, and an empty string is what changeJob() takes for
            // success.
            return QString();
        },
        index + step);
}

std::optional<int> EstimateDocumentDialog::chosenObject() const
{
    // The row is -1 when none is chosen. The upper bound comes from the job and not from the list,
    // since callers use the index on the job's objects.
    const int index = m_objects->currentRow();
    if (index < 0 || index >= m_columns.job().objects().size())
        return std::nullopt;
    return index;
}

// change works on a copy and returns the problem in words, or an empty string for success. Only
// then does the copy replace the job, so a change that fails halfway leaves no trace. Changes to
// the list of objects go through here; an edited header and new prices call setJob() themselves.
void EstimateDocumentDialog::changeJob(const std::function<QString(EstimateJob &)> &change, int current)
{
    EstimateJob job = m_columns.job();
    if (const QString why = change(job); !why.isEmpty()) {
        ShowInformation(this, Texts::NoticeTitle, QStringLiteral("Список объектов не изменён: %1.").arg(why));
        return;
    }
    m_columns.setJob(job);
    // Both this and showKinds() read the job from m_columns, so setJob() has to come first.
    showObjects(current);
    showKinds(); // their boxes count only without objects
}

bool EstimateDocumentDialog::jobInUse() const
{
    // A header alone is enough: a job whose objects have all been removed still counts if its
    // header is filled in, and goes on following the fields.
    const EstimateJob &job = m_columns.job();
    return !job.objects().isEmpty() || job.header() != JobHeader();
}

std::array<EstimateDocumentDialog::HeaderField, 8> EstimateDocumentDialog::headerFields() const
{
    // Ties each field to its line of the header; the loops that fill, read and remember the header
    // all use this table. True marks the firm's own lines, which are remembered from one estimate
    // to the next. A new line needs the array's size raised with it: an entry left out would be a
    // null field that those loops dereference. The pointers are set by buildFields(), so it must
    // have run.
    return {{
        {m_number, &EstimateHeader::number, false},
        {m_contract, &EstimateHeader::contract, false},
        {m_object, &EstimateHeader::object, false},
        {m_designer, &EstimateHeader::designer, true},
        {m_customer, &EstimateHeader::customer, false},
        {m_head, &EstimateHeader::head, true},
        {m_chiefEngineer, &EstimateHeader::chiefEngineer, true},
        {m_compiler, &EstimateHeader::compiler, true},
    }};
}

void EstimateDocumentDialog::showJobHeader()
{
    const JobHeader &job = m_columns.job().header();
    for (const HeaderField &shown : headerFields())
        shown.field->setText(job.*shown.line);
    // A job without a date leaves today's, which the date field was made with.
    if (!job.date.isNull())
        m_date->setDate(job.date);
}

JobHeader EstimateDocumentDialog::header() const
{
    JobHeader shown = m_columns.job().header(); // with the fields of a later version
    for (const HeaderField &field : headerFields())
        shown.*field.line = field.field->text();
    // The date field cannot be empty, so a header from here has a date even where the job had
    // none.
    shown.date = m_date->date();
    return shown;
}
