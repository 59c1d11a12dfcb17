// SPDX-License-Identifier: GPL-3.0-or-later
// A top-level window of the program.
// - Closing it hides it with its widgets untouched; closing the main form
//   ends the program.
// - onActivate runs when it becomes the program's active window after
//   another of the program's own non-modal forms was active. When the
//   program shows a form (showForm) or hands the focus back to the main form
//   as another hides, that happens inside the call, whatever the window
//   system later reports; the window system's own activation events serve
//   for the switches the user makes. Modal forms and message boxes never
//   count: their closing hands the focus back without a new activation
//   (the bookkeeping is in toolkit/Activation.h).
// - A maximised form that no window manager maximises fills the work area by
//   itself, and one whose frame would hang off the work area is fitted in
//   (toolkit/WindowPlacement.h).
// - showModal() runs a modal loop until a modal result is set or the form is
//   closed.
// - Tab and Shift+Tab go through the controls in the order a child reads
//   the window: row by row from the top, each row from the left. Enter that
//   no control takes presses the form's Enter control, Escape its Escape
//   control, as a click would.
// - With a content size, the widgets lie in a content area of that size that
//   scrolls by itself where the client area is smaller.
#pragma once

#include "toolkit/Activation.h"
#include "toolkit/ClickArea.h"
#include "toolkit/WindowPlacement.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QEventLoop;
class QScrollArea;

namespace tk {

class Form : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModalOk = 1;
    static constexpr int ModalCancel = 2;

    Form(const QString& instanceName, const QString& caption, QWidget* parent = nullptr);
    ~Form() override;

    // The first form made main ends the program when it closes.
    static void setMainForm(Form* form);
    static Form* mainForm();

    // Non-modal show: visible, in front and the program's active form; on the
    // active form only the raise.
    void showForm();
    // Makes the form the program's active form: the window system is asked
    // to activate it, and onActivate runs now unless it was the active form.
    void makeActive();

    // No system menu, no minimise, maximise or close button.
    void setNoBorderIcons();
    // A fixed-size dialog frame of the given client size, no title-bar buttons.
    // No fixed-size frame can be maximised.
    void setFixedDialogFrame(const QSize& clientSize);
    // The same frame with only a close box in its title bar (an ordinary close).
    void setFixedDialogFrameWithCloseBox(const QSize& clientSize);
    // The same frame with the usual title-bar buttons: the system menu,
    // minimise and the close box.
    void setFixedDialogFrameWithTitleButtons(const QSize& clientSize);
    // The restored bounds as the outer size, frame included: the client area
    // gets what the window manager's frame leaves of it once the frame is
    // known (a window manager that reports no frame leaves it all).
    void setRestoredBounds(const QRect& outer);
    // Lays the form over the desktop's work area, its frame included, as a
    // form that cannot be maximised by the user still fills the screen.
    void fillWorkArea();
    // Places the form in the centre of the screen.
    void centreOnScreen();
    // Colour of the form's surface.
    void setColour(const QColor& colour);
    // Centres the form on the screen at its first showing only; later
    // showings find it where it was left.
    void setCentredAtFirstShow(bool centred) { m_centreAtFirstShow = centred; }

    // Gives the form a content area of the given size, where its widgets go:
    // where the client area is narrower or lower, scroll bars appear, and
    // where it is larger the area grows to fill it (zoomed, it keeps its
    // size in the middle of the client area instead). Pointer moves over the
    // area's bare surface are the form's own (onMouseMove), and so is a
    // finger landing there with no move ahead of it (tk::PointerArrival).
    void setContentSize(const QSize& size);
    // Gives the form a content area that never scrolls: at the layout's own
    // size it covers the whole client area from its corner, as the form
    // itself would; zoomed, it keeps the given size in the middle of the
    // client area (or at its corner where the client area is smaller), and
    // the form's surface shows around it. There it reaches on to the right
    // and down as far as its widgets do, as the client area allows: a
    // widget laid out a little past the layout's edge is shown whole.
    void setCentredContent(const QSize& size);
    // Where the widgets go: the content area, or the form itself without one.
    QWidget* content();
    // The content's offset when the form is first shown, each coordinate cut
    // to what the content allows at that size.
    void setInitialScroll(const QPoint& offset);
    // How far the content is scrolled now.
    QPoint contentScroll() const;

    int showModal();
    bool isModalRunning() const { return m_loop != nullptr; }
    void setModalResult(int result);
    int modalResult() const { return m_modalResult; }

    // The control a press of Enter or Escape presses where the focused
    // control does not take the key (the check of a typed answer, the OK of
    // the help); none by default.
    void setEnterControl(QWidget* control) { m_enterControl = control; }
    void setEscapeControl(QWidget* control) { m_escapeControl = control; }

    std::function<void()> onActivate;
    std::function<void()> onMouseMove;

    // Runs onActivate as the activation of the window would (tests, tracker).
    void runActivate();

    // Runs onMouseMove, as a pointer move over the bare surface does.
    void runMouseMove();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Orders Tab and Shift+Tab by reading order; done at each showing.
    void orderFocusByReading();
    void applyInitialScroll();
    void setFixedDialog(const QSize& clientSize, Qt::WindowFlags buttons);

    WindowPlacement m_placement{this};

    QEventLoop* m_loop = nullptr;
    int m_modalResult = 0;
    QPointer<QWidget> m_enterControl;
    QPointer<QWidget> m_escapeControl;
    bool m_centreAtFirstShow = false;
    bool m_shownOnce = false;
    void placeCentredContent();

    QScrollArea* m_scrollArea = nullptr;
    // The pointer's coming to a zoomed content area's margins.
    PointerArrival m_marginArrival;
    QWidget* m_content = nullptr;
    QSize m_centredSize;
    QPoint m_initialScroll;
    // True once the content has been painted on screen: from then on the
    // offset is the pupil's.
    bool m_scrollSettled = false;
};

// A window made for one showing (a champion dialog, a message box) leaves
// pictures in Qt's shared pixmap cache under keys no later window has: the
// style's drawings of its buttons are filed under its own palette, its box
// icon under that icon's own pixmaps. They are never found again and would
// only leave once the cache is full (10 MiB). Declared before such a window,
// this drops them when the window is gone; the windows that live draw theirs
// again at their next paint.
class OneShowingPictures {
public:
    OneShowingPictures() = default;
    ~OneShowingPictures();
    OneShowingPictures(const OneShowingPictures&) = delete;
    OneShowingPictures& operator=(const OneShowingPictures&) = delete;
};

// Creates a form for one modal showing and destroys it however it ends.
template <class T, class... Args> int showModalOnce(Args&&... args)
{
    const OneShowingPictures pictures;
    T dialog(std::forward<Args>(args)...);
    return dialog.showModal();
}

} // namespace tk
