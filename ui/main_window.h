#pragma once

#include "base_prices.h"
#include "estimate_document.h"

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

// frmMain: the shared area fields, one column per kind of system with its
// options, "Расчет" button and result, the coefficient display and the menus.
class MainWindow : public QMainWindow, private EstimateColumns
{
    Q_OBJECT

public:
    // Loads the coefficient through the store before the window is shown;
    // the menus open the reference and the estimate through `windows`.
    MainWindow(CoefficientStore &store, MenuWindows windows, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;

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
};
