// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Activation.h"

#include "toolkit/Form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

namespace tk {

namespace {
class ActivationTracker : public QObject {
public:
    QPointer<Form> last;

    void programActivates(Form* form)
    {
        m_requested = form;
        m_requestedAt.start();
        if (last == form)
            return;
        last = form;
        form->runActivate();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate)
            return false;
        auto* form = qobject_cast<Form*>(watched);
        if (!form || !form->isWindow() || form->isModalRunning() || !form->isVisible())
            return false;
        if (m_requested == form)
            m_requested = nullptr;
        if (last == form)
            return false;
        // A report that comes while the window system has not yet caught up
        // with the program's own latest switch is about an earlier state.
        if (m_requested && m_requested->isVisible() && m_requestedAt.isValid() &&
            m_requestedAt.elapsed() < kCatchUpMs)
            return false;
        last = form;
        form->runActivate();
        return false;
    }

    void reset()
    {
        last = nullptr;
        m_requested = nullptr;
    }

private:
    static constexpr qint64 kCatchUpMs = 1000;
    QPointer<Form> m_requested;
    QElapsedTimer m_requestedAt;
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
        m_previous->raise();
        m_previous->activateWindow();
    }
}

} // namespace tk
