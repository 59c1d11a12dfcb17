// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Form.h"

#include "toolkit/ClickArea.h"
#include "toolkit/Error.h"
#include "toolkit/FocusMark.h"
#include "toolkit/Memory.h"
#include "toolkit/Zoom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

namespace tk {

namespace {

// A press of a control from the keyboard: the click it stands for.
void press(QWidget* control)
{
    if (!control || !control->isVisible() || !control->isEnabled())
        return;
    if (auto* area = qobject_cast<ClickArea*>(control))
        area->click();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->click();
}

// Whether a press reached the surface itself, rather than coming up from a
// child that did not take it (a label's).
bool onBareSurface(const QWidget* surface, const QMouseEvent* press)
{
    return !surface->childAt(press->position().toPoint());
}

QPointer<Form>& mainSlot()
{
    static QPointer<Form> form;
    return form;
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
        m_arrival.moved(event);
        m_form->runMouseMove();
    }
    // A finger landing on the bare surface with no move ahead of it has
    // come there as the pointer would (tk::PointerArrival). The press goes
    // on to the form, as any press the surface does not take.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (m_arrival.comesWith(event) && onBareSurface(this, event))
            m_form->runMouseMove();
        QWidget::mousePressEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        m_arrival.left();
        QWidget::leaveEvent(event);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (m_painted && isVisible())
            std::exchange(m_painted, nullptr)();
    }

private:
    Form* m_form;
    std::function<void()> m_painted;
    PointerArrival m_arrival;
};
} // namespace

Form::Form(const QString& instanceName, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(instanceName);
    setWindowTitle(caption);
    setMouseTracking(true);
    setWindowIcon(QApplication::windowIcon());
    followKeyboardFocus();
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
    programActivates(this);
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
    // A widget laid out past the layout's right or bottom edge (a button a
    // few pixels wider than its row) is cut there on a screen the size of
    // the layout: where the window has room beyond the layout, the content
    // reaches as far as its widgets do, and shows them whole.
    QSize reach = m_centredSize;
    for (const QWidget* child : m_content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            reach = reach.expandedTo(
                QSize(child->geometry().right() + 1, child->geometry().bottom() + 1));
    reach = reach.boundedTo(size() - QSize(corner.x(), corner.y())).expandedTo(m_centredSize);
    m_content->setGeometry(QRect(corner, reach));
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    // The margins around a zoomed content area are the form's bare surface.
    if (m_scrollArea && watched == m_scrollArea->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            m_marginArrival.moved(static_cast<QMouseEvent*>(event));
            runMouseMove();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (m_marginArrival.comesWith(press) && onBareSurface(m_scrollArea->viewport(), press))
                runMouseMove();
            break;
        }
        case QEvent::Leave:
            m_marginArrival.left();
            break;
        default:
            break;
        }
    }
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
    m_placement.setRestoredBounds(outer);
}

void Form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_placement.stateChanged(event);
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

void Form::orderFocusByReading()
{
    struct Stop {
        QWidget* widget;
        QRect place;
    };
    std::vector<Stop> stops;
    for (QWidget* w : findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == this)
            stops.push_back({w, QRect(w->mapTo(this, QPoint(0, 0)), w->size())});
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.place.top() < b.place.top(); });
    // A row: the controls whose middle is level with its first control.
    for (std::size_t first = 0; first < stops.size();) {
        const QRect& head = stops[first].place;
        std::size_t end = first + 1;
        while (end < stops.size() && stops[end].place.center().y() <= head.bottom())
            ++end;
        std::stable_sort(
            stops.begin() + std::ptrdiff_t(first), stops.begin() + std::ptrdiff_t(end),
            [](const Stop& a, const Stop& b) { return a.place.left() < b.place.left(); });
        first = end;
    }
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    QWidget* control = nullptr;
    if (isEnterKey(event))
        control = m_enterControl;
    else if (event->key() == Qt::Key_Escape && !event->modifiers() && !event->isAutoRepeat())
        control = m_escapeControl;
    if (!control) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    press(control);
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    orderFocusByReading();
    placeCentredContent();
    m_placement.shown();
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
    m_placement.fillWorkArea();
}

void Form::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    runMouseMove();
}

OneShowingPictures::~OneShowingPictures()
{
    QPixmapCache::clear();
    giveBackFreedMemory();
}

} // namespace tk
