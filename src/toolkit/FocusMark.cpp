// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/FocusMark.h"

#include "toolkit/Colours.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace tk {

namespace {

bool shown = false;

// Watches the application's input for what turns the mark on and off.
class KeyboardWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                setShown(true);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            setShown(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void setShown(bool on)
    {
        if (shown == on)
            return;
        shown = on;
        if (QWidget* focused = QApplication::focusWidget())
            focused->update();
    }
};

} // namespace

void followKeyboardFocus()
{
    static KeyboardWatcher* watcher = nullptr;
    if (watcher || !qApp)
        return;
    watcher = new KeyboardWatcher(qApp);
    qApp->installEventFilter(watcher);
}

bool focusShown()
{
    return shown;
}

void paintFocusMark(QPainter& painter, const QWidget* widget)
{
    paintFocusMark(painter, widget, widget->rect());
}

void paintFocusMark(QPainter& painter, const QWidget* owner, const QRect& area)
{
    if (!shown || !owner->hasFocus())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Black, three pixels of yellow, black: seen on the sky, the grass, the
    // turquoise menu and a white box alike.
    QRect ring = area;
    painter.setBrush(Qt::NoBrush);
    for (const QColor& colour :
         {colour::black, colour::yellow, colour::yellow, colour::yellow, colour::black}) {
        painter.setPen(QPen(colour, 0));
        painter.drawRect(ring.adjusted(0, 0, -1, -1));
        ring.adjust(1, 1, -1, -1);
    }
    painter.restore();
}

} // namespace tk
