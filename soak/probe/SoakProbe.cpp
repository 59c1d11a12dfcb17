// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only window into the running program for the soak driver.
//
// Loaded by Qt itself as a generic plugin, so the program under test is the
// very binary that ships, unchanged:
//   QT_PLUGIN_PATH=<dir above generic/> QT_QPA_GENERIC_PLUGINS=grandipetiprobe:<fd>
// where <fd> is one end of a socket pair the driver holds the other end of.
// Each line the driver writes is answered, from the program's event loop, by
// one line of JSON describing the visible windows: their widgets' names,
// places on screen, visibility, enabled state and texts, and any message box.
// The answer carries the monotonic clock at the moment it was written, so the
// driver measures how long the event loop took to answer even when the driver
// itself was late to read it. Nothing here changes any widget or sends any
// event to the program's windows.
//
// It also witnesses how the program comes to its end: every close of a
// window, every message box shown and the input that came before, and the
// end itself (the main window closed, the last window closed, the event
// loop about to quit), each written as one line "grandipetiprobe: ..." on
// standard error, which the driver keeps in the life's log.
#include "frame/Tokens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QGenericPlugin>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kTextLimit = 240;

// Where the program last saw the pointer move over one of its windows, in
// the X server's pixels; (-1, -1) before the first move. Input reaches the
// program in the order it was sent: once it has handled a move the driver
// made, it has handled everything the driver sent before it.
QPoint lastPointerMove(-1, -1);

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QString textOf(const QWidget* widget, bool* has)
{
    *has = true;
    if (auto edit = qobject_cast<const QPlainTextEdit*>(widget))
        return edit->toPlainText();
    if (auto label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    *has = false;
    return QString();
}

// In the X server's pixels, where the driver clicks: a zoomed program's own
// coordinates times its windows' device pixel ratio (one screen, at 0, 0).
QJsonArray rectOf(const QWidget* widget)
{
    const QWindow* window = widget->window()->windowHandle();
    const qreal ratio = window ? window->devicePixelRatio() : 1.0;
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    return QJsonArray{qRound(topLeft.x() * ratio), qRound(topLeft.y() * ratio),
                      qRound(widget->width() * ratio), qRound(widget->height() * ratio)};
}

QJsonObject describeWidget(const QWidget* widget, const QWidget* window)
{
    QJsonObject out;
    out[QStringLiteral("cls")] = QString::fromLatin1(widget->metaObject()->className());
    out[QStringLiteral("v")] = widget->isVisibleTo(window);
    out[QStringLiteral("e")] = widget->isEnabled();
    if (widget->isVisible())
        out[QStringLiteral("g")] = rectOf(widget);
    bool has = false;
    const QString text = textOf(widget, &has);
    if (has) {
        out[QStringLiteral("t")] = text.left(kTextLimit);
        if (text.size() > kTextLimit)
            out[QStringLiteral("tlen")] = text.size();
    }
    if (auto edit = qobject_cast<const QPlainTextEdit*>(widget))
        out[QStringLiteral("ro")] = edit->isReadOnly();
    return out;
}

QJsonObject describeWindow(QWidget* window)
{
    QJsonObject out;
    out[QStringLiteral("name")] = window->objectName();
    out[QStringLiteral("cls")] = QString::fromLatin1(window->metaObject()->className());
    out[QStringLiteral("title")] = window->windowTitle();
    out[QStringLiteral("modal")] = window->isModal();
    // The one modal window that takes input: a box opened from a modal
    // dialog blocks that dialog, and the list of windows comes in no
    // particular order.
    out[QStringLiteral("topModal")] = window == QApplication::activeModalWidget();
    out[QStringLiteral("min")] = window->isMinimized();
    // The window is shown, so it has its native window already: this only
    // reads its id.
    out[QStringLiteral("xid")] = QString::number(window->effectiveWinId());
    const QRect frame = window->frameGeometry();
    out[QStringLiteral("frame")] = QJsonArray{frame.x(), frame.y(), frame.width(), frame.height()};
    out[QStringLiteral("g")] = rectOf(window);
    if (auto box = qobject_cast<QMessageBox*>(window)) {
        out[QStringLiteral("box")] = box->text();
        out[QStringLiteral("icon")] = int(box->icon());
    }
    QJsonObject widgets;
    QJsonArray buttons;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (const QWidget* child : children) {
        if (child->window() != window)
            continue;
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            widgets[child->objectName()] = describeWidget(child, window);
        else if (qobject_cast<const QAbstractButton*>(child) && child->isVisible())
            buttons.append(describeWidget(child, window));
    }
    out[QStringLiteral("w")] = widgets;
    out[QStringLiteral("buttons")] = buttons;
    return out;
}

QByteArray snapshot(qint64 request)
{
    QJsonObject out;
    out[QStringLiteral("id")] = request;
    QJsonArray windows;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
        if (top->isVisible() && top->isWindow() && !(top->windowType() == Qt::ToolTip) &&
            top->windowType() != Qt::Popup)
            windows.append(describeWindow(top));
    }
    out[QStringLiteral("windows")] = windows;
    out[QStringLiteral("tops")] = int(tops.size());
    // The pictures the windows are drawn into, hidden windows included: on
    // X11 the server shares them with the program, so they count in its
    // resident memory for as long as the window keeps them.
    qint64 storeBytes = 0;
    for (const QWidget* top : tops) {
        if (const QBackingStore* store = top->backingStore()) {
            const qreal ratio = top->devicePixelRatioF();
            storeBytes +=
                qint64(store->size().width() * ratio) * qint64(store->size().height() * ratio) * 4;
        }
    }
    out[QStringLiteral("stores")] = double(storeBytes / 1024);
    // What the C library has handed out and not had back: the live heap,
    // apart from the pages it keeps after a free.
    const struct mallinfo2 heap = mallinfo2();
    out[QStringLiteral("heapInUse")] = double((heap.uordblks + heap.hblkhd) / 1024);
    out[QStringLiteral("widgets")] = int(QApplication::allWidgets().size());
    // The tokens of a series, the program's own: the stars and tallies the
    // driver expects.
    out[QStringLiteral("tokens")] = kTokens;
    const QWidget* active = QApplication::activeWindow();
    out[QStringLiteral("active")] = active ? active->objectName() : QString();
    const QWidget* modal = QApplication::activeModalWidget();
    out[QStringLiteral("activeModal")] =
        modal ? QString::fromLatin1(modal->metaObject()->className()) : QString();
    const QWidget* focus = QApplication::focusWidget();
    out[QStringLiteral("focus")] = focus ? focus->objectName() : QString();
    out[QStringLiteral("lastMove")] = QJsonArray{lastPointerMove.x(), lastPointerMove.y()};
    // Stamped last, when the answer is ready to go.
    out[QStringLiteral("t")] = monotonicSeconds();
    return QJsonDocument(out).toJson(QJsonDocument::Compact) + '\n';
}

QString nameOf(const QObject* object)
{
    if (!object)
        return QStringLiteral("-");
    const QString name = object->objectName();
    return QString::fromLatin1(object->metaObject()->className()) +
           (name.isEmpty() ? QString() : QLatin1Char('/') + name);
}

// Sees every event the program gets, changes none: it only remembers the last
// input and says, on standard error, what closed and how the program ended.
class EndWitness : public QObject {
public:
    EndWitness()
    {
        qApp->installEventFilter(this);
        connect(qApp, &QCoreApplication::aboutToQuit, this,
                [this] { say(QStringLiteral("end: the event loop is about to quit")); });
        connect(qApp, &QGuiApplication::lastWindowClosed, this,
                [this] { say(QStringLiteral("end: the last window closed")); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            if (watched->isWindowType()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                const qreal ratio = static_cast<QWindow*>(watched)->devicePixelRatio();
                lastPointerMove = (mouse->globalPosition() * ratio).toPoint();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            if (watched->isWidgetType()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                const QPoint at = mouse->globalPosition().toPoint();
                remember(watched,
                         QStringLiteral("%1 at %2,%3")
                             .arg(QLatin1String(
                                 event->type() == QEvent::MouseButtonRelease ? "release" : "press"))
                             .arg(at.x())
                             .arg(at.y()));
            }
            break;
        case QEvent::KeyPress:
            if (watched->isWidgetType()) {
                const auto* key = static_cast<QKeyEvent*>(event);
                remember(watched, QStringLiteral("key 0x%1 \"%2\" modifiers 0x%3")
                                      .arg(key->key(), 0, 16)
                                      .arg(key->text())
                                      .arg(int(key->modifiers()), 0, 16));
            }
            break;
        case QEvent::Show:
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                say(QStringLiteral("box shown: \"%1\"").arg(box->text()));
            break;
        case QEvent::Close:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                const bool main = watched->objectName() == QLatin1String("Grandipeti");
                say(QStringLiteral("%1close of %2, %3")
                        .arg(main ? QStringLiteral("end: ") : QString(), nameOf(watched),
                             event->spontaneous() ? QStringLiteral("asked by the window system")
                                                  : QStringLiteral("asked by the program")));
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void remember(QObject* target, const QString& what)
    {
        const QWidget* window = static_cast<QWidget*>(target)->window();
        m_lastInput = QStringLiteral("%1 on %2 in %3").arg(what, nameOf(target), nameOf(window));
        m_lastInputAt = monotonicSeconds();
    }

    void say(const QString& what)
    {
        const QString last = m_lastInput.isEmpty()
                                 ? QStringLiteral("no input yet")
                                 : QStringLiteral("%1 ms after %2")
                                       .arg(qRound((monotonicSeconds() - m_lastInputAt) * 1000))
                                       .arg(m_lastInput);
        // The monotonic clock, which the driver's trace shares: the line can be
        // set beside the input the driver sent.
        const QByteArray line =
            QStringLiteral("grandipetiprobe: %1; %2; active %3, modal %4; at %5\n")
                .arg(what, last, nameOf(QApplication::activeWindow()),
                     nameOf(QApplication::activeModalWidget()))
                .arg(monotonicSeconds(), 0, 'f', 3)
                .toUtf8();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    }

    QString m_lastInput;
    double m_lastInputAt = 0;
};

class Probe : public QObject {
public:
    explicit Probe(int fd) : m_fd(fd), m_notifier(fd, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { answer(); });
    }
    ~Probe() override { ::close(m_fd); }

private:
    void answer()
    {
        char buffer[256];
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0) {
            if (got == 0 || errno != EINTR)
                m_notifier.setEnabled(false);
            return;
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') {
                m_pending.append(buffer[i]);
                continue;
            }
            const QByteArray reply = snapshot(m_pending.toLongLong());
            m_pending.clear();
            qsizetype sent = 0;
            while (sent < reply.size()) {
                const ssize_t n =
                    ::write(m_fd, reply.constData() + sent, size_t(reply.size() - sent));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return;
                sent += n;
            }
        }
    }

    int m_fd;
    QSocketNotifier m_notifier;
    QByteArray m_pending;
    EndWitness m_witness;
};

} // namespace

class GrandipetiProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "soakprobe.json")
public:
    QObject* create(const QString& key, const QString& argument) override
    {
        bool ok = false;
        const int fd = argument.toInt(&ok);
        if (key.compare(QLatin1String("grandipetiprobe"), Qt::CaseInsensitive) != 0 || !ok ||
            fd < 0)
            return nullptr;
        return new Probe(fd);
    }
};

#include "SoakProbe.moc"
