// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/FocusMark.h"

#include "toolkit/Colours.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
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

void paintFocusMark(QPainter& painter, const QWidget* widget)
{
    paintFocusMark(painter, widget, widget->rect());
}

void paintFocusMark(QPainter& painter, const QWidget* owner, const QRect& area)
{
    if (!shown || !owner->hasFocus())
        return;
    // A band of black, three pixels of yellow, black: seen on the sky, the
    // grass, the turquoise menu and a white box alike. Bands are filled, not
    // stroked, so that a zoomed window draws them as wide, with no gap.
    const auto band = [&](int from, int to, const QColor& colour) {
        QPainterPath path;
        path.addRect(QRectF(area).adjusted(from, from, -from, -from));
        path.addRect(QRectF(area).adjusted(to, to, -to, -to));
        painter.fillPath(path, colour);
    };
    band(0, 5, colour::black);
    band(1, 4, colour::yellow);
}

} // namespace tk
