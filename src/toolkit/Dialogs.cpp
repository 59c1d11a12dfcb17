// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Dialogs.h"

#include "toolkit/Accessible.h"
#include "toolkit/ClickArea.h"
#include "toolkit/Error.h"
#include "toolkit/Form.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace tk {

namespace {
// Runs its handler when the pointer moves over the button it watches, or
// Tab brings the focus to it.
class PointedAtWatch : public QObject {
public:
    PointedAtWatch(QWidget* button, std::function<void()> handler)
        : QObject(button), m_handler(std::move(handler))
    {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }

protected:
    // A move, as on the program's own buttons: a box that opens under a
    // pointer at rest is not pointed at.
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool tabbed = m_afterOpening && event->type() == QEvent::FocusIn &&
                            cameByTab(static_cast<const QFocusEvent*>(event));
        if (event->type() == QEvent::MouseMove || tabbed)
            runHandler(m_handler);
        return false;
    }

public:
    // The focus the box opens with is the box's, not the child's: Tab
    // counts from when the box is up.
    void boxOpened() { m_afterOpening = true; }

private:
    std::function<void()> m_handler;
    bool m_afterOpening = false;
};
} // namespace

bool askYesNo(const QString& caption, const QString& question,
              std::function<void(bool yes)> pointedAt)
{
    const OneShowingPictures pictures;
    QMessageBox box(QMessageBox::Question, caption, question);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    nameBoxIcon(&box, QStringLiteral("Question"));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("Oui"));
    no->setObjectName(QStringLiteral("Non"));
    if (pointedAt) {
        auto* yesWatch = new PointedAtWatch(yes, [pointedAt] { pointedAt(true); });
        auto* noWatch = new PointedAtWatch(no, [pointedAt] { pointedAt(false); });
        // Runs in the box's own loop, once it has shown with its focus.
        QTimer::singleShot(0, &box, [yesWatch, noWatch] {
            yesWatch->boxOpened();
            noWatch->boxOpened();
        });
    }
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
    }
    const ModalFocusReturn focusReturn;
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace tk
