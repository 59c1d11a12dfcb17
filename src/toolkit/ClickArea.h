// SPDX-License-Identifier: GPL-3.0-or-later
// What a panel and a picture share: they take clicks and pointer moves. A
// click is a left-button press and its release inside the widget, so that a
// child who presses and slides off before letting go has not clicked; it
// runs onClick while the widget is enabled. Assistive technology's "Press"
// comes to click() too.
#pragma once

#include <QWidget>
#include <functional>

namespace tk {

class ClickArea : public QWidget {
    Q_OBJECT
public:
    // A click, as the pointer gives one.
    void click();

    std::function<void()> onClick;
    std::function<void()> onMouseMove;

protected:
    // movesWhileDisabled: whether pointer moves run onMouseMove while the
    // widget is disabled (a panel's do, a picture's do not).
    ClickArea(QWidget* parent, bool movesWhileDisabled);

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_movesWhileDisabled;
    bool m_pressed = false;
};

} // namespace tk
