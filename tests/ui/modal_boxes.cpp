#include "modal_boxes.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {
constexpr int PollMs = 10;
constexpr int StuckLimitTicks = 300; // three seconds
} // namespace

ModalBoxes::ModalBoxes(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ModalBoxes::poll);
    m_timer.start(PollMs);
}

void ModalBoxes::expect(Answer answer)
{
    m_answers.push_back(std::move(answer));
}

ModalBoxes::Answer ModalBoxes::clickOk(QString *title, QString *text)
{
    return [title, text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY2(box, "expected a message box");
        if (title)
            *title = box->windowTitle();
        if (text)
            *text = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    };
}

ModalBoxes::Answer ModalBoxes::chooseMenuItem(const QString &text, QStringList *items, bool *enabled)
{
    return [text, items, enabled](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QVERIFY2(menu, "expected a pop-up menu");
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (items)
                *items << action->text();
            if (action->text() == text)
                chosen = action;
        }
        if (enabled)
            *enabled = chosen && chosen->isEnabled();
        if (!chosen || !chosen->isEnabled()) {
            menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    };
}

void ModalBoxes::poll()
{
    m_seen.removeAll(nullptr);
    QWidget *modal = QApplication::activePopupWidget();
    if (!modal)
        modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        m_current = nullptr;
        return;
    }
    if (modal != m_current) {
        m_current = modal;
        m_ticks = 0;
    }
    if (!m_seen.contains(modal) && !m_answers.empty()) {
        m_seen.append(modal);
        Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        // Answer once this slot has returned: the answer may open a modal of its own.
        // It counts as answered only when it has run, so that a test waiting for the
        // count sees everything the answer did.
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, this, [this, answer, target] {
            if (!target) {
                m_unexpected << QStringLiteral("a modal window closed before its answer ran");
                return;
            }
            m_answering.push_back(target);
            answer(target);
            m_answering.pop_back();
            ++m_answered;
        });
        return;
    }
    // A modal whose answer is still at work (it may wait for events) is not stuck.
    if (!m_answering.empty() && m_answering.back() == modal) {
        m_ticks = 0;
        return;
    }
    // Nobody answers it, or its answer left it open: close it rather than hang.
    if (++m_ticks >= StuckLimitTicks) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        m_unexpected << (modal->windowTitle() + QStringLiteral(": ") + (box ? box->text() : QString()));
        m_ticks = 0;
        modal->close();
    }
}
