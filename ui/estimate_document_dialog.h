#pragma once

#include "document_settings.h"
#include "estimate_document.h"

#include <QDate>
#include <QDialog>
#include <QPrinter>
#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPushButton;

// «Смета на проектные работы»: collects the document's header, names and
// kinds, shows the pages as they will print, and prints or saves them. The
// header lines and names are remembered when it closes.
class EstimateDocumentDialog : public QDialog
{
    Q_OBJECT

public:
    EstimateDocumentDialog(const ShownEstimates &estimates, QWidget *parent,
                           const QString &settingsPath = UserSettingsPath());

    void done(int result) override;

private:
    enum class Format { Pdf, Odt };

    QLineEdit *addField(QWidget *parent, const char *name, const QString &label);
    QWidget *buildFields();
    QWidget *buildKinds();
    QWidget *buildButtons();
    void showRemembered();

    EstimateDocumentContent content() const;
    RememberedValues remembered() const;
    void onChanged();
    void print();
    void save(Format format);

    ShownEstimates m_estimates;
    QString m_settingsPath;
    bool m_mayRemember = true; // false when a settings file there could not be read
    QString m_folder;
    QDate m_date;

    QLineEdit *m_number = nullptr;
    QLineEdit *m_object = nullptr;
    QLineEdit *m_designer = nullptr;
    QLineEdit *m_customer = nullptr;
    QLineEdit *m_head = nullptr;
    QLineEdit *m_chiefEngineer = nullptr;
    QLineEdit *m_compiler = nullptr;
    std::array<QCheckBox *, EveryKind.size()> m_kinds{}; // by EstimateKind
    QLabel *m_settingsNotice = nullptr;
    QList<QPushButton *> m_outputs; // print and save: only with a row to put out
    QPrinter m_previewPrinter;
    QPrintPreviewWidget *m_preview = nullptr;
};
