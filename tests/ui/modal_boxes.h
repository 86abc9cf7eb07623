#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

// Answers the modal windows and pop-up menus a test expects, in order, from a
// timer, so that a test can drive code that blocks in exec(). An answer is
// counted once it has run. A modal window that stays up for three seconds
// with no answer at work (nobody answers it, or its answer failed before
// closing it) is closed and recorded, so that it fails the test instead of
// hanging it.
class ModalBoxes : public QObject
{
    Q_OBJECT

public:
    using Answer = std::function<void(QWidget *modal)>;

    explicit ModalBoxes(QObject *parent = nullptr);

    // The next modal window that appears gets this answer.
    void expect(Answer answer);

    int answered() const { return m_answered; }
    int pending() const { return int(m_answers.size()); }
    // The modal windows that had to be closed for the test.
    QStringList unexpected() const { return m_unexpected; }

    // Clicks a message box's OK button, recording its title and text.
    static Answer clickOk(QString *title = nullptr, QString *text = nullptr);
    // Clicks the pop-up menu's item of that text, recording all its items
    // and whether the chosen one was enabled.
    static Answer chooseMenuItem(const QString &text, QStringList *items = nullptr, bool *enabled = nullptr);

private:
    void poll();

    QTimer m_timer;
    std::deque<Answer> m_answers;
    QList<QPointer<QWidget>> m_seen;            // answered, while they live
    QPointer<QWidget> m_current;                // the modal window up now
    int m_ticks = 0;                            // how long it has been up
    std::vector<QPointer<QWidget>> m_answering; // whose answers run now, innermost last
    int m_answered = 0;
    QStringList m_unexpected;
};
