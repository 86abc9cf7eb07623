#include "controls.h"

#include "look.h"
#include "wrap_check_box.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {

template <class Control> Control *placed(Control *control, const char *name, QRect place)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}

// QComboBox makes its drop-down list, an item view in a window of its own,
// as soon as its font changes, and the window's font reaches every list once
// the window is built. The list is made when it first opens instead, as the
// box's child, and so in the box's font.
class ListBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        m_opened = true;
        QComboBox::showPopup();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange && !m_opened)
            QWidget::changeEvent(event); // repaints the box
        else
            QComboBox::changeEvent(event);
    }

private:
    bool m_opened = false;
};

} // namespace

QGroupBox *MakeFrame(QWidget *parent, const char *name, QRect place, const QString &title, const QColor &titleColor)
{
    auto *frame = placed(new QGroupBox(title, parent), name, place);
    if (!title.isEmpty())
        UseTitleLook(frame, titleColor);
    return frame;
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *label = placed(new QLabel(text, parent), name, place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel *MakeFittedLabel(QWidget *parent, const char *name, const QString &text, QPoint topLeft)
{
    auto *label = placed(new QLabel(text, parent), name, QRect(topLeft, QSize()));
    label->adjustSize();
    return label;
}

QLineEdit *MakeTextBox(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *box = placed(new QLineEdit(text, parent), name, place);
    // QLineEdit cuts what is pasted at 32767 characters by default, and a
    // number cut short has another value ("000…050" would become 0).
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

WrapCheckBox *MakeCheckBox(QWidget *parent, const char *name, const QString &text, QRect place)
{
    return placed(new WrapCheckBox(text, parent), name, place);
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false); // Enter in a field presses no button
    return button;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text, QRect place)
{
    QPushButton *button = MakeButton(parent, name, text);
    button->setGeometry(place);
    return button;
}

QComboBox *MakeList(QWidget *parent, const char *name, const QStringList &items, QRect place)
{
    auto *list = placed(new ListBox(parent), name, place);
    list->addItems(items);
    return list;
}

void LabelControl(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    control->setAccessibleName(label->text()); // a list would otherwise be named by its current item
}

namespace {

class EnterPressesButton : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                static_cast<QPushButton *>(watched)->click();
                return true;
            }
        }
        return false;
    }
};

} // namespace

void PressButtonsOnEnter(QWidget *window)
{
    auto *filter = new EnterPressesButton(window);
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->installEventFilter(filter);
}
