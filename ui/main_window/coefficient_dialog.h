#pragma once

#include <QDialog>

class CoefficientStore;
class QLineEdit;

// Form1: shows the inflation coefficient and stores a new one. It ends only
// through "Применить" or its close box; Enter and Esc do nothing.
class CoefficientDialog : public QDialog
{
    Q_OBJECT

public:
    CoefficientDialog(CoefficientStore &store, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void apply();

    CoefficientStore &m_store;
    QLineEdit *m_value = nullptr;
};
