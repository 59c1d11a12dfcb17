// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Activation.h"

#include "toolkit/Form.h"

#include <QApplication>
#include <QEvent>

namespace tk {

namespace {
// The rule knows no clock. The program's own switches (a show, the focus
// handed back) run the handler at once, and the window system's report of
// that switch is expected: until it comes, a report about another of the
// program's windows is the window system catching up with earlier states,
// never the user's. Reports count again once the expected one has come, or
// the window expected has gone. Where the window system never reports the
// program's switch, the child's own action tells instead (a press of a
// button or a key, a touch): in the window expected, the switch has happened;
// in a window whose report was set aside and that the window system shows
// active, the child has chosen that one, and it activates.
class ActivationTracker : public QObject {
public:
    QPointer<Form> last;

    void programActivates(Form* form)
    {
        m_expected = form;
        if (last == form)
            return;
        last = form;
        form->runActivate();
    }

    void expect(Form* form) { m_expected = form; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate:
            reported(qobject_cast<Form*>(watched));
            break;
        case QEvent::Hide:
            if (watched == m_expected.data()) // its report will never come
                settled();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
            if (m_expected && watched->isWidgetType())
                childActs(static_cast<QWidget*>(watched)->window());
            break;
        default:
            break;
        }
        return false;
    }

    void reset()
    {
        last = nullptr;
        m_expected = nullptr;
        m_setAside = nullptr;
    }

private:
    static bool counts(const Form* form)
    {
        return form && form->isWindow() && !form->isModalRunning() && form->isVisible();
    }

    void reported(Form* form)
    {
        if (!counts(form))
            return;
        if (m_expected.data() == form) {
            settled(); // the report of the program's own switch
            return;
        }
        if (m_expected && static_cast<QWidget*>(m_expected.data())->isVisible()) {
            m_setAside = form; // about a state before the program's latest switch
            return;
        }
        settled();
        switchedTo(form);
    }

    void childActs(QWidget* window)
    {
        if (window == m_expected.data()) {
            settled();
        } else if (window == m_setAside.data() && QApplication::activeWindow() == window &&
                   counts(qobject_cast<Form*>(window))) {
            auto* chosen = static_cast<Form*>(window);
            settled();
            switchedTo(chosen);
        }
    }

    void settled()
    {
        m_expected = nullptr;
        m_setAside = nullptr;
    }

    void switchedTo(Form* form)
    {
        if (last == form)
            return;
        last = form;
        form->runActivate();
    }

    // The program's latest switch, until the window system reports it, and
    // the last window reported meanwhile.
    // Held as plain objects: a form being destroyed is still seen hiding,
    // when it is a Form no more.
    QPointer<QWidget> m_expected;
    QPointer<QWidget> m_setAside;
};

ActivationTracker*& trackerSlot()
{
    static ActivationTracker* tracker = nullptr;
    return tracker;
}
} // namespace

void installActivationTracker()
{
    if (!trackerSlot()) {
        trackerSlot() = new ActivationTracker;
        trackerSlot()->setParent(qApp);
        qApp->installEventFilter(trackerSlot());
    }
}

void resetActivationTracker()
{
    if (trackerSlot())
        trackerSlot()->reset();
}

Form* activeForm()
{
    return trackerSlot() ? trackerSlot()->last.data() : nullptr;
}

void programActivates(Form* form)
{
    installActivationTracker();
    trackerSlot()->programActivates(form);
}

ModalFocusReturn::ModalFocusReturn() : m_previous(activeForm()) {}

ModalFocusReturn::~ModalFocusReturn()
{
    if (m_previous && m_previous->isVisible() && !QApplication::activeModalWidget()) {
        // The program's own switch back: the window system's report of it is
        // expected, and what it reports meanwhile is not the user's.
        if (trackerSlot())
            trackerSlot()->expect(m_previous);
        m_previous->raise();
        m_previous->activateWindow();
    }
}

} // namespace tk
