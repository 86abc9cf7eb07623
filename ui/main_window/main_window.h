#pragma once

#include "base_prices.h"
#include "estimate_document.h"
#include "estimate_job.h"

#include "menu_windows.h"
#include "result_column.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <array>

class CoefficientStore;
class QCheckBox;
class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;

// frmMain: the shared area fields, one column per kind of system with its
// options, "Расчет" button and result, the coefficient display and the menus.
class MainWindow : public QMainWindow, private EstimateColumns
{
    Q_OBJECT

public:
    // Loads the coefficient through the store before the window is shown;
    // the menus open the reference and the estimate through `windows`.
    MainWindow(CoefficientStore &store, MenuWindows windows, QWidget *parent = nullptr);

    // The estimate being made, as «Сохранить смету» writes it, and the file
    // it was opened from or last saved to (empty for a new one).
    const EstimateJob &job() const override { return m_job; }
    QString jobPath() const { return m_jobPath; }
    bool jobChanged() const { return m_job != m_savedJob; }
    // Takes the job as the estimate window changed it; the title then marks
    // what is not saved.
    void setJob(const EstimateJob &job) override;
    // Opens the estimate file at path in place of the job, once the user has
    // decided about its unsaved changes; a file that cannot be read leaves
    // the job as it was, with the reader's notice. Whether it was opened.
    bool openJob(const QString &path);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildAreaFields(QWidget *client);
    void buildAupsColumn(QWidget *client);
    void buildSoColumn(QWidget *client);
    void buildOsColumn(QWidget *client);
    QCheckBox *addFlag(QGroupBox *column, EstimateOption option, const char *name, QRect place);
    void addList(QGroupBox *column, EstimateOption option, const char *name, QRect place, const char *labelName,
                 QPoint labelAt);
    void addResult(QGroupBox *column, EstimateKind kind, const ResultColumn::Names &names, const QString &firstText,
                   const QColor &color);
    void buildMenus();
    void addJobMenuItems(QMenu *file);
    void fillRecentMenu();
    void chooseAndOpenJob();
    void openRecentJob(const QString &path);
    // The job from the file at path, its changes let go; whether it was read.
    bool readJob(const QString &path);
    // Each whether the job is now in a file.
    bool saveJob();
    bool saveJobAs();
    bool writeJob(const QString &path);
    // Whether the job may be put aside: saved, or its changes saved or let go.
    bool mayLeaveJob();
    void rememberRecentJob(const QString &path);
    QString jobFolder() const;
    QString jobName() const;
    void showJobTitle();
    void buildKeyboardShortcuts();
    void openFirstMenu();
    void setFocusOrder();
    void followInputs();

    void onLoad();
    EstimateInput inputNow() const;
    // A kind's «Расчет»: whether it gave a price.
    bool calculate(EstimateKind kind);
    ShownEstimates shown() const override;
    void calculateOutOfDate() override;
    PricedKinds currentColumns() const override;
    void showObjectInputs(const JobObject &object) override;
    double coefficient() const override;
    // Sets the fields, options and lists to the input's; the coefficient is the store's.
    void showInput(const EstimateInput &input);
    void onSeveralModesToggled(bool checked);
    void openCoefficientDialog();
    void openEstimateDocument();
    void openResultMenuFromKeyboard();
    void refreshOutOfDate();

    QLineEdit *fieldOf(InputField field) const;
    ResultColumn *resultOf(EstimateKind kind) const;

    CoefficientStore &m_store;
    MenuWindows m_windows;

    // An option's control, which the input takes its field from.
    struct OptionControl {
        const OptionRule *rule;
        QCheckBox *flag; // a flag's
        QComboBox *list; // a list's
    };

    QLineEdit *m_area = nullptr;
    QLineEdit *m_platforms = nullptr;
    QLabel *m_kInfLabel = nullptr;
    QList<OptionControl> m_options; // in the order of EstimateOptions
    QCheckBox *m_severalModes = nullptr;
    QLineEdit *m_modesCount = nullptr;
    QPointer<QWidget> m_help;
    std::array<ResultColumn *, EveryKind.size()> m_results{}; // by EstimateKind, owned by their columns
    // The last estimate of each kind as the estimate document's row, current when it was made.
    ShownEstimates m_documentRows;
    EstimateJob m_job;
    EstimateJob m_savedJob; // as its file holds it; empty for a new one
    QString m_jobPath;
    QMenu *m_recentMenu = nullptr;
};
