#pragma once

#include "coefficient_store.h"
#include "main_window.h"
#include "modal_boxes.h"

#include <QString>
#include <memory>

class HelpWindow;
class QLineEdit;

// Russian numbers and the program's look, as the program starts with them.
void UseProgramSettings();

// Points the user's settings and cache at a new, empty temporary folder, which lasts
// until the next call or the end of the test; returns the folder.
QString UseFreshUserSettings();

// Writes the coefficient file in folder: the line, then CR LF.
void WriteCoefficient(const QString &folder, const QByteArray &line);

// Puts a compiled book in folder under the name the program looks for.
void UseBook(const QString &folder, const QString &book);

// Replaces a text box's text by typing, as a user would, Cyrillic too.
void TypeInto(QLineEdit *field, const QString &text);

// The program started on a folder the test owns: its coefficient store, its
// main window shown, and a watch on the modal boxes and menus it opens.
class RunningProgram
{
public:
    explicit RunningProgram(const QString &folder);
    explicit RunningProgram(const CoefficientLocation &location);

    // Whether the main window came up active.
    bool started() const { return m_started; }
    MainWindow *window() const { return m_window.get(); }
    CoefficientStore &store() { return m_store; }
    ModalBoxes &boxes() { return m_boxes; }
    // Chooses the reference book in the menu: its window, or none.
    HelpWindow *openHelp() const;
    template <class Control = QWidget> Control *find(const QString &name) const
    {
        return m_window->findChild<Control *>(name);
    }

    // Stray boxes that were closed and answers never used; empty when all
    // went as the test expected.
    QString leftovers() const;

private:
    CoefficientStore m_store;
    std::unique_ptr<MainWindow> m_window;
    ModalBoxes m_boxes;
    bool m_started = false;
};
