#pragma once

#include "document_settings.h"
#include "estimate_document.h"
#include "menu_windows.h"

#include <QDate>
#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class EstimatePreview;
class QPushButton;

// «Смета на проектные работы»: collects the document's header, names and
// kinds, shows the pages as they will print, and prints or saves them. A
// kind whose price is out of date in the main window says so and is left
// out unless the user ticks it; «Пересчитать» calculates those columns
// again. The firm's lines (the designer and the signatures) are remembered
// when it closes; the number, the date, the contract, the object and the
// customer are the estimate's own and are not.
// Beside the pages it lists the objects of the main window's job, which
// take the main window's current prices; while the job has objects the
// document is theirs, and while the job is in use the header is its own.
// The objects' rows keep the prices they were added or saved with, which the
// window says while the current rules and coefficient give others;
// «Пересчитать все» prices them again and lists what changed.
class EstimateDocumentDialog : public QDialog
{
    Q_OBJECT

public:
    EstimateDocumentDialog(EstimateColumns &columns, QWidget *parent, const QString &settingsPath = UserSettingsPath());

    void done(int result) override;

private:
    enum class Format { Pdf, Odt, Xlsx };

    QLineEdit *newField(QWidget *parent, const char *name, QLabel *caption);
    QLineEdit *addField(QWidget *parent, const char *name, const QString &label);
    QWidget *buildFields();
    QLayout *buildNumberAndDate(QWidget *parent);
    QLayout *buildContract(QWidget *parent);
    QWidget *buildKinds();
    // Shows each kind's row as the main window has it now; a row new to the
    // window, or current again, is ticked when it can be.
    void showKinds();
    void calculateAgain();
    QWidget *buildButtons();
    QWidget *buildObjects();
    // The buttons under the list, each with its tool tip and what it does.
    void makeObjectButtons(QWidget *parent);
    void showObjects(int current);
    void addObject();
    // The name the user gives an object, trimmed; none when asked no more.
    std::optional<QString> askObjectName(const QString &title, const QString &note, const QString &proposed);
    void renameObject();
    // «Пересчитать все»: every object priced again with the main window's
    // coefficient, and what changed shown; the job changes only if anything did.
    void repriceAll();
    void updateObject();
    void toMainWindow();
    void removeObject();
    void moveObjectUp();
    void moveObjectDown();
    // Removes or moves the chosen object, which the job never refuses; the
    // list then chooses the row step away from it.
    void changeAtChosen(void (*change)(EstimateJob &, int), int step);
    // The row of the object chosen in the list; none when none is.
    std::optional<int> chosenObject() const;
    // The job changed as asked, or the reason it was not shown.
    void changeJob(const std::function<QString(EstimateJob &)> &change, int current);
    // The kinds whose column's price is out of date, «СОУЭ, ОС».
    QString outOfDateKinds() const;
    // Whether the job is being made: it has objects or a header.
    bool jobInUse() const;
    // Each header line's field, and whether the line is the firm's, which
    // the window remembers, or the job's own.
    struct HeaderField {
        QLineEdit *field;
        QString EstimateHeader::*line;
        bool firms;
    };
    std::array<HeaderField, 8> headerFields() const;
    void showJobHeader();
    // The header as the fields show it, with what else the job's header holds.
    JobHeader header() const;
    void showRemembered();

    EstimateDocumentContent content() const;
    // Makes the document's rows again: the job's objects' at their saved
    // prices, or the ticked kinds of the main window; the header is no part
    // of them.
    void showRows();
    QLabel *buildSavedPricesNotice();
    RememberedValues remembered() const;
    void onHeaderChanged();
    void schedulePreview();
    void updatePreview();
    void print();
    void save(Format format);

    EstimateColumns &m_columns;
    ShownEstimates m_estimates;
    std::array<std::optional<bool>, EveryKind.size()> m_shownOutOfDate{}; // by EstimateKind, as the boxes show it
    // The document's rows, as showRows made them.
    QList<EstimateRow> m_rows;
    QString m_settingsPath;
    bool m_mayRemember = true; // false when a settings file there could not be read
    QString m_folder;
    Format m_lastFormat = Format::Pdf; // what Ctrl+S saves in

    QLineEdit *m_number = nullptr;
    QDateEdit *m_date = nullptr;
    QLineEdit *m_contract = nullptr;
    QLineEdit *m_object = nullptr;
    QLineEdit *m_designer = nullptr;
    QLineEdit *m_customer = nullptr;
    QLineEdit *m_head = nullptr;
    QLineEdit *m_chiefEngineer = nullptr;
    QLineEdit *m_compiler = nullptr;
    std::array<QCheckBox *, EveryKind.size()> m_kinds{}; // by EstimateKind
    QPushButton *m_calculateAgain = nullptr;
    QLabel *m_settingsNotice = nullptr;
    QList<QPushButton *> m_outputs; // print and save: only with a row to put out
    QPushButton *m_showObjects = nullptr;
    QListWidget *m_objects = nullptr;
    QPushButton *m_addObject = nullptr;
    QPushButton *m_updateObject = nullptr;
    QPushButton *m_toMainWindow = nullptr;
    QPushButton *m_renameObject = nullptr;
    QPushButton *m_repriceAll = nullptr;
    QPushButton *m_removeObject = nullptr;
    QPushButton *m_objectUp = nullptr;
    QPushButton *m_objectDown = nullptr;
    bool m_headerFollows = false; // the job's header follows the fields once they show it
    EstimatePreview *m_preview = nullptr;
    QLabel *m_savedPrices = nullptr; // says the job's prices are as saved, while any is not as now
    QTimer m_previewDelay;
};
