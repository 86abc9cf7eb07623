#pragma once

#include "base_prices.h"
#include "estimate_document.h"

#include "help_window.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>

class CoefficientStore;
struct CalculationCaptions;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
enum class InputField;

// frmMain: the shared area fields, one column per kind of system with its
// options, "Расчет" button and result, the coefficient display and the menus.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Loads the coefficient through the store before the window is shown.
    explicit MainWindow(CoefficientStore &store, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildAreaFields(QWidget *client);
    void buildAupsColumn(QWidget *client);
    void buildSoColumn(QWidget *client);
    void buildOsColumn(QWidget *client);
    void buildMenus();
    void setFocusOrder();

    void onLoad();
    void calculate(EstimateKind kind);
    void onSeveralModesClicked();
    void openCoefficientDialog();
    void openEstimateDocument();
    void showResultMenu(EstimateKind kind, const QPoint &at);
    void makeResultMenu(EstimateKind kind);
    CalculationCaptions captionsNow() const;

    QLineEdit *fieldOf(InputField field) const;
    // A kind's result label and the last good calculation shown in it, one step
    // a line and as the estimate document's row.
    struct Result {
        QLabel *label = nullptr;
        QStringList calculation;
        std::optional<EstimateRow> documentRow;
    };
    Result &resultOf(EstimateKind kind);

    CoefficientStore &m_store;

    QLineEdit *m_area = nullptr;
    QLineEdit *m_platforms = nullptr;
    QLabel *m_kInfLabel = nullptr;
    QCheckBox *m_impulse = nullptr;
    QCheckBox *m_manualDetectors = nullptr;
    QCheckBox *m_linearDetectors = nullptr;
    QComboBox *m_warningType = nullptr;
    QCheckBox *m_evacuationZones = nullptr;
    QCheckBox *m_noEvacuationProject = nullptr;
    QComboBox *m_protectionLines = nullptr;
    QCheckBox *m_severalModes = nullptr;
    QLineEdit *m_modesCount = nullptr;
    QPointer<HelpWindow> m_help;
    std::array<Result, 3> m_results; // by EstimateKind
};
