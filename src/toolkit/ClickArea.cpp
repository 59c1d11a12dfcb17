// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ClickArea.h"

#include "toolkit/Error.h"

#include <QMouseEvent>

namespace tk {

ClickArea::ClickArea(QWidget* parent, bool movesWhileDisabled)
    : QWidget(parent), m_movesWhileDisabled(movesWhileDisabled)
{
}

void ClickArea::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if ((m_movesWhileDisabled || isEnabled()) && onMouseMove)
        runHandler(onMouseMove);
}

void ClickArea::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    m_pressed = event->button() == Qt::LeftButton;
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
