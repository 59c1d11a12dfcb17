// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Form.h"

#include "toolkit/Error.h"
#include "toolkit/Memory.h"
#include "toolkit/Zoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace tk {

namespace {
// What the window manager's frame adds around the client area on each side.
QMargins decorationOf(const QRect& frame, const QRect& client)
{
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QPointer<Form>& mainSlot()
{
    static QPointer<Form> form;
    return form;
}

// Which of the program's forms is the active one, and the activation
// handlers that follow from a change of it. Two paths lead here: the program
// making a form active itself (show, focus handed back), and the window
// system reporting an activation (a click on another window, the window
// manager's switching). Remembering the last active form keeps the two from
// running a handler twice for one switch.
class ActivationTracker : public QObject {
public:
    QPointer<Form> last;

    // The program makes `form` active: its handler runs now if it was not.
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

// The scroll area of a scrolling form, which asks for its content's size.
// Qt's own asks for the content bounded by lines of the form's font, and
// would load that font for the layout alone.
class ContentScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return QSize(frame, frame) + (widget() ? widget()->minimumSize() : QSize());
    }
};

// The surface the widgets of a scrolling form lie on: its bare parts are the
// form's own surface, and its first paint tells that the form is on screen.
class ContentArea : public QWidget {
public:
    ContentArea(Form* form, std::function<void()> painted)
        : QWidget(form), m_form(form), m_painted(std::move(painted))
    {
        setObjectName(QStringLiteral("content"));
        setMouseTracking(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->accept();
        m_form->runMouseMove();
    }
    void paintEvent(QPaintEvent*) override
    {
        if (m_painted && isVisible())
            std::exchange(m_painted, nullptr)();
    }

private:
    Form* m_form;
    std::function<void()> m_painted;
};
} // namespace

Form::Form(const QString& instanceName, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(instanceName);
    setWindowTitle(caption);
    setMouseTracking(true);
    setWindowIcon(QApplication::windowIcon());
}

Form::~Form()
{
    if (m_loop)
        m_loop->exit(ModalCancel);
}

void Form::setMainForm(Form* form)
{
    mainSlot() = form;
}
Form* Form::mainForm()
{
    return mainSlot();
}

void Form::showForm()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    makeActive();
}

void Form::makeActive()
{
    activateWindow();
    installActivationTracker();
    trackerSlot()->programActivates(this);
}

void Form::setContentSize(const QSize& size)
{
    if (!m_scrollArea) {
        m_scrollArea = new ContentScrollArea(this);
        m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
        m_scrollArea->setFrameShape(QFrame::NoFrame);
        m_scrollArea->setFocusPolicy(Qt::NoFocus);
        m_scrollArea->setWidgetResizable(true);
        // The form's own colour shows through.
        m_scrollArea->viewport()->setAutoFillBackground(false);
        m_content = new ContentArea(this, [this] { m_scrollSettled = true; });
        m_content->setAutoFillBackground(false);
        if (isZoomed()) {
            // The content keeps its size in the middle; the margins are the
            // viewport's, where pointer moves are the form's as well.
            m_scrollArea->setWidgetResizable(false);
            m_scrollArea->setAlignment(Qt::AlignCenter);
            m_scrollArea->viewport()->setMouseTracking(true);
            m_scrollArea->viewport()->installEventFilter(this);
        }
        m_scrollArea->setWidget(m_content);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_scrollArea);
        for (QScrollBar* bar :
             {m_scrollArea->horizontalScrollBar(), m_scrollArea->verticalScrollBar()})
            connect(bar, &QScrollBar::rangeChanged, this, [this] { applyInitialScroll(); });
    }
    m_content->setMinimumSize(size);
    if (isZoomed())
        m_content->resize(size);
}

void Form::setCentredContent(const QSize& size)
{
    if (!m_content) {
        m_content = new ContentArea(this, nullptr);
        m_content->setAutoFillBackground(false);
        m_content->lower();
    }
    m_centredSize = size;
    placeCentredContent();
}

void Form::placeCentredContent()
{
    if (!m_content || m_scrollArea)
        return;
    if (!isZoomed()) {
        m_content->setGeometry(rect());
        return;
    }
    const QPoint corner(std::max(0, (width() - m_centredSize.width()) / 2),
                        std::max(0, (height() - m_centredSize.height()) / 2));
    m_content->setGeometry(QRect(corner, m_centredSize));
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    // The margins around a zoomed content area are the form's bare surface.
    if (m_scrollArea && watched == m_scrollArea->viewport() && event->type() == QEvent::MouseMove)
        runMouseMove();
    return QWidget::eventFilter(watched, event);
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCentredContent();
}

QWidget* Form::content()
{
    return m_content ? m_content : this;
}

void Form::setInitialScroll(const QPoint& offset)
{
    m_initialScroll = offset;
    applyInitialScroll();
}

QPoint Form::contentScroll() const
{
    if (!m_scrollArea)
        return {};
    return {m_scrollArea->horizontalScrollBar()->value(),
            m_scrollArea->verticalScrollBar()->value()};
}

void Form::applyInitialScroll()
{
    // Until the form is on screen its size is still settling (a maximised
    // window gets its final size from the window manager): each new range
    // cuts the wanted offset again. The scroll bars cut it to their range.
    if (!m_scrollArea || m_scrollSettled)
        return;
    m_scrollArea->horizontalScrollBar()->setValue(m_initialScroll.x());
    m_scrollArea->verticalScrollBar()->setValue(m_initialScroll.y());
}

void Form::setNoBorderIcons()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void Form::setFixedDialog(const QSize& clientSize, Qt::WindowFlags buttons)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | buttons);
    setFixedSize(clientSize);
}

void Form::setFixedDialogFrame(const QSize& clientSize)
{
    setFixedDialog(clientSize, {});
}

void Form::setFixedDialogFrameWithCloseBox(const QSize& clientSize)
{
    setFixedDialog(clientSize, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void Form::setFixedDialogFrameWithTitleButtons(const QSize& clientSize)
{
    setFixedDialog(clientSize, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint);
}

void Form::setRestoredBounds(const QRect& outer)
{
    m_restoredOuter = outer;
    setGeometry(outer);
}

void Form::applyRestoredBounds()
{
    if (!m_restoredOuter.isValid() || windowState() != Qt::WindowNoState || !isVisible())
        return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins decoration = decorationOf(frame, client);
    const QRect wanted = m_restoredOuter.marginsRemoved(decoration);
    if (client != wanted)
        setGeometry(wanted);
}

void Form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_restoredOuter.isValid())
        return;
    // Only the user's own restore (through the window manager) is meant: a
    // state the program sets itself comes with the geometry it wants, and
    // the window system's report of that same state, coming after it, is
    // no restore of the user's.
    if (!event->spontaneous()) {
        m_ownState = windowState();
        m_ownStateAt.start();
        return;
    }
    if (windowState() == m_ownState && m_ownStateAt.isValid() &&
        m_ownStateAt.elapsed() < kOwnStateEchoMs)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Restored from maximised: the window manager puts the window back where
    // it first placed it, with the client area at the outer size. Once it
    // has done so, the frame comes off the outer bounds.
    if ((change->oldState() & Qt::WindowMaximized) && windowState() == Qt::WindowNoState)
        for (int delay : {100, 400})
            QTimer::singleShot(delay, this, [this] { applyRestoredBounds(); });
}

void Form::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
}

void Form::setColour(const QColor& colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
}

int Form::showModal()
{
    const ModalFocusReturn focusReturn;
    m_modalResult = 0;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_loop = &loop;
    show();
    raise();
    activateWindow();
    if (m_modalResult == 0)
        loop.exec(QEventLoop::DialogExec);
    // Hidden while still modal: a closing modal form hands the focus back to
    // the window under it and activates no other.
    hide();
    m_loop = nullptr;
    return m_modalResult;
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (m_loop && result != 0)
        m_loop->exit(result);
}

void Form::runActivate()
{
    if (onActivate)
        runHandler(onActivate);
}

void Form::runMouseMove()
{
    if (onMouseMove)
        runHandler(onMouseMove);
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // Only under X11 may nothing maximise a window, or a window manager place
    // a window partly off the work area; elsewhere the compositor has the
    // say. The window manager takes its time to frame a new window: look
    // again a few times.
    if (((windowState() & Qt::WindowMaximized) || m_fillsWorkArea) &&
        QGuiApplication::platformName() == QLatin1String("xcb"))
        for (int delay : {150, 400, 1000, 2500})
            QTimer::singleShot(delay, this, [this] { settleOnScreen(); });
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_centreAtFirstShow)
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->geometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    applyInitialScroll();
}

void Form::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (this == mainForm()) {
        // The end of the program, whatever else is open. exit() rather than
        // quit(): quit() would first ask every other window to close.
        QCoreApplication::exit(0);
        return;
    }
    if (m_loop && m_modalResult == 0)
        setModalResult(ModalCancel);
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || this == mainForm() || isModalRunning())
        return;
    // The platform does not always hand the focus back: give it to the main
    // form, so that the next showing of this form is a new activation.
    if (Form* main = mainForm(); main && main->isVisible())
        main->makeActive();
}

void Form::fillWorkArea()
{
    m_fillsWorkArea = true;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // A little inside the work area until the window manager has framed
        // it (settleOnScreen): some window managers take a window as large as
        // the screen for a maximised one, and then refuse to move it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry().adjusted(kSlack, kSlack, -kSlack, -kSlack));
    } else {
        // Elsewhere the compositor alone knows the work area.
        setWindowState(Qt::WindowMaximized);
    }
}

void Form::settleOnScreen()
{
    if (!isVisible() || isMinimized() || isFullScreen())
        return;
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    // A window manager that maximised the form made its frame the work area
    // (give or take a border); with none, it stays at its restored size. A
    // form laid over the work area gets its frame around it only once the
    // window manager has framed it.
    const bool small =
        frame.width() < area.width() - kSlack || frame.height() < area.height() - kSlack;
    const bool offArea = !area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(frame);
    if (!small && !offArea)
        return;
    const QMargins decoration = decorationOf(frame, client);
    setGeometry(area.marginsRemoved(decoration));
}

void Form::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    runMouseMove();
}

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

OneShowingPictures::~OneShowingPictures()
{
    QPixmapCache::clear();
    giveBackFreedMemory();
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
