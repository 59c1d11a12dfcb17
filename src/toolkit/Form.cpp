#include "toolkit/Form.h"

#include "toolkit/Error.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>

namespace tk {

namespace {
QPointer<Form>& mainSlot()
{
    static QPointer<Form> form;
    return form;
}

class ActivationTracker : public QObject {
public:
    QPointer<Form> last;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowActivate)
            return false;
        auto* form = qobject_cast<Form*>(watched);
        if (!form || !form->isWindow() || form->isModalRunning())
            return false;
        if (last == form)
            return false;
        last = form;
        form->runActivate();
        return false;
    }
};

ActivationTracker*& trackerSlot()
{
    static ActivationTracker* tracker = nullptr;
    return tracker;
}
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

void Form::setMainForm(Form* form) { mainSlot() = form; }
Form* Form::mainForm() { return mainSlot(); }

void Form::showForm()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void Form::setNoBorderIcons()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void Form::setFixedDialogFrame(const QSize& clientSize)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(clientSize);
}

void Form::setFixedDialogFrameWithCloseBox(const QSize& clientSize)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientSize);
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
        main->activateWindow();
}

void Form::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (onMouseMove)
        runHandler(onMouseMove);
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
        trackerSlot()->last = nullptr;
}

} // namespace tk
