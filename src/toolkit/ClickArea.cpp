// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ClickArea.h"

#include "toolkit/Error.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>

#include <algorithm>
#include <initializer_list>

namespace tk {

namespace {
bool alone(const QKeyEvent* event, std::initializer_list<int> keys)
{
    return std::find(keys.begin(), keys.end(), event->key()) != keys.end() &&
           !(event->modifiers() & ~Qt::KeypadModifier) && !event->isAutoRepeat();
}
} // namespace

bool isEnterKey(const QKeyEvent* event)
{
    return alone(event, {Qt::Key_Return, Qt::Key_Enter});
}

bool isPressKey(const QKeyEvent* event)
{
    return alone(event, {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter});
}

bool cameByTab(const QFocusEvent* event)
{
    return event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
}

bool cameFromTouch(const QMouseEvent* event)
{
    const QPointingDevice* device = event->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

void PointerArrival::moved(const QMouseEvent* event)
{
    // A move with a button held is a drag from a press, which has come.
    if (event->buttons() == Qt::NoButton)
        m_came = true;
}

bool PointerArrival::comesWith(const QMouseEvent* press)
{
    // On Qt 6.4 the move ahead of a touch's press names the core pointer,
    // not the touchscreen: any move counts, whatever device it names.
    const bool alone = !m_came && cameFromTouch(press);
    m_came = false;
    return alone;
}

ClickArea::ClickArea(QWidget* parent, bool movesWhileDisabled)
    : QWidget(parent), m_movesWhileDisabled(movesWhileDisabled)
{
}

bool ClickArea::event(QEvent* event)
{
    // The handler is set after the widget is made: it is in force once the
    // widget is laid out for showing, and at each showing after.
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show)
        setFocusPolicy(onClick ? Qt::TabFocus : Qt::NoFocus);
    return QWidget::event(event);
}

void ClickArea::keyPressEvent(QKeyEvent* event)
{
    if (onClick && isPressKey(event)) {
        event->accept();
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClickArea::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (cameByTab(event) && onTabbedTo)
        runHandler(onTabbedTo);
}

void ClickArea::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    m_arrival.moved(event);
    runMouseMove();
}

void ClickArea::runMouseMove()
{
    if ((m_movesWhileDisabled || isEnabled()) && onMouseMove)
        runHandler(onMouseMove);
}

void ClickArea::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (m_arrival.comesWith(event))
        runMouseMove();
    m_pressed = event->button() == Qt::LeftButton;
}

void ClickArea::leaveEvent(QEvent* event)
{
    m_arrival.left();
    QWidget::leaveEvent(event);
}

void ClickArea::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        this->click();
}

void ClickArea::click()
{
    if (isEnabled() && onClick)
        runHandler(onClick);
}

} // namespace tk
