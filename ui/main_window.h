#pragma once

#include "base_prices.h"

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
    void showResultMenu(EstimateKind kind, const QPoint &at);
    void makeResultMenu(EstimateKind kind);
    CalculationCaptions captionsNow() const;

    QLineEdit *fieldOf(InputField field) const;
    QLabel *resultLabelOf(EstimateKind kind) const;

    CoefficientStore &m_store;

    QLineEdit *m_area = nullptr;
    QLineEdit *m_platforms = nullptr;
    QLabel *m_kInfLabel = nullptr;
    QCheckBox *m_impulse = nullptr;
    QCheckBox *m_manualDetectors = nullptr;
    QCheckBox *m_linearDetectors = nullptr;
    QLabel *m_aupsResult = nullptr;
    QComboBox *m_warningType = nullptr;
    QCheckBox *m_evacuationZones = nullptr;
    QCheckBox *m_noEvacuationProject = nullptr;
    QLabel *m_soResult = nullptr;
    QComboBox *m_protectionLines = nullptr;
    QCheckBox *m_severalModes = nullptr;
    QLineEdit *m_modesCount = nullptr;
    QLabel *m_osResult = nullptr;
    QPointer<HelpWindow> m_help;
    // The last good calculation of each kind, one step a line.
    std::array<QStringList, 3> m_calculations;
};
