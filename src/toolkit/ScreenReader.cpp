// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ScreenReader.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QObject>

#include <memory>

namespace tk {

namespace {

// Finds out whether a client on the accessibility bus holds keystroke listeners, and calls the
// watcher with the first result and at each change after it. The work is a chain of asynchronous
// D-Bus calls: the session bus gives the accessibility bus's address, the registry there lists the
// listeners, and the bus says which of their owners are still connected. Registry signals and the
// departure of a watched owner start the chain again from the listing. Every outcome, failures
// included, ends in report(), which drops repeats.
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kController = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");

// Follows the keystroke listeners of the accessibility bus.
class ScreenReaderWatch : public QObject {
    Q_OBJECT
public:
    // The application object is the parent, so it must exist before this one is made, and it
    // deletes this one at its end.
    explicit ScreenReaderWatch(std::function<void(bool)> watcher)
        : QObject(QCoreApplication::instance()), m_watcher(std::move(watcher))
    {
        const QDBusMessage ask = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        whenAnswered(QDBusConnection::sessionBus().asyncCall(ask), [this](const QDBusMessage& m) {
            // An error reply arrives here like any other answer. With no address to connect to,
            // the result is false and nothing is subscribed to, so it stays false.
            if (m.type() != QDBusMessage::ReplyMessage || m.arguments().isEmpty()) {
                report(false);
                return;
            }
            connectToBus(m.arguments().constFirst().toString());
        });
    }

private:
    // Runs answered with the reply once the event loop delivers it, whether the call succeeded or
    // failed, so each caller checks the message type itself. The call watcher is a child of this
    // object and goes with it if no answer has come by then.
    template <class F> void whenAnswered(const QDBusPendingCall& call, F answered)
    {
        auto* watch = new QDBusPendingCallWatcher(call, this);
        connect(watch, &QDBusPendingCallWatcher::finished, this,
                [watch, answered](QDBusPendingCallWatcher*) {
                    answered(watch->reply());
                    watch->deleteLater();
                });
    }

    void connectToBus(const QString& address)
    {
        m_bus = QDBusConnection::connectToBus(address, QStringLiteral("grandipeti-screen-reader"));
        if (!m_bus.isConnected()) {
            report(false);
            return;
        }
        // Any listener coming or going, a client holding some leaving the
        // bus: ask again.
        for (const char* change : {"KeystrokeListenerRegistered", "KeystrokeListenerDeregistered"})
            m_bus.connect(kRegistry, kController, QString(), QString::fromLatin1(change), this,
                          SLOT(ask()));
        // The connection has to be set before any owner is added, since askWhichAreThere() watches
        // unique names of this bus, not of the session bus.
        m_leaving.setConnection(m_bus);
        m_leaving.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(&m_leaving, &QDBusServiceWatcher::serviceUnregistered, this,
                [this](const QString& s) {
                    // The owner that left is dropped from the watch list, then the listing is
                    // asked for afresh: another client may still hold listeners, so one departure
                    // alone does not mean false.
                    m_leaving.removeWatchedService(s);
                    ask();
                });
        // The first question comes after the subscriptions, so a listener registered in between
        // brings a further ask() instead of going unnoticed.
        ask();
    }

private slots:
    void ask()
    {
        const QDBusMessage listeners = QDBusMessage::createMethodCall(
            kRegistry, kController, QStringLiteral("org.a11y.atspi.DeviceEventController"),
            QStringLiteral("GetKeystrokeListeners"));
        whenAnswered(m_bus.asyncCall(listeners), [this](const QDBusMessage& m) {
            const QStringList owners = listenerOwners(m);
            if (owners.isEmpty())
                report(false);
            else
                askWhichAreThere(owners);
        });
    }

private:
    // The bus keeps the listeners of a client that ended without giving
    // them back (killed, crashed): only a client still on the bus is a
    // screen reader, and its leaving is watched. Each owner is asked about
    // without waiting; the last answer decides.
    void askWhichAreThere(const QStringList& owners)
    {
        // Shared by the answers' lambdas, which run after this function has returned. With two
        // owners, the first gone and the second there, left goes 2, 1, 0 and any ends true, so one
        // report(true) follows. The list must not be empty, or nothing would be reported; ask()
        // sees to that.
        const auto left = std::make_shared<int>(int(owners.size()));
        const auto any = std::make_shared<bool>(false);
        for (const QString& owner : owners)
            whenAnswered(m_bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), owner),
                         [this, owner, left, any](const QDBusMessage& m) {
                             const bool there = m.type() == QDBusMessage::ReplyMessage &&
                                                !m.arguments().isEmpty() &&
                                                m.arguments().constFirst().toBool();
                             // Each ask() comes back to the same owners, so one already watched is
                             // not added again.
                             if (there && !m_leaving.watchedServices().contains(owner))
                                 m_leaving.addWatchedService(owner);
                             *any = *any || there;
                             if (--*left == 0)
                                 report(*any);
                         });
    }

    // The clients holding the listeners of a GetKeystrokeListeners answer:
    // each listener is (owner, path, type, ...), its owner first.
    static QStringList listenerOwners(const QDBusMessage& answer)
    {
        QStringList owners;
        // The signature is checked before unpacking because the reads below rely on that exact
        // layout. An error or another layout gives an empty list, which ask() reports as false.
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty() ||
            answer.signature() != QLatin1String("a(souua(iisi)u(bbb))"))
            return owners;
        const QDBusArgument list = answer.arguments().constFirst().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString owner;
            list.beginStructure();
            list >> owner;
            // Leaving the structure skips its unread fields, so the next turn starts at the next
            // listener.
            list.endStructure();
            // A client with three listeners is listed once, and so asked about once.
            if (!owners.contains(owner))
                owners << owner;
        }
        list.endArray();
        return owners;
    }

    void report(bool running)
    {
        // m_running starts false, so without m_reported a first result of false would look like a
        // repeat and the watcher would never hear it.
        if (m_reported && running == m_running)
            return;
        m_reported = true;
        m_running = running;
        m_watcher(running);
    }

    std::function<void(bool)> m_watcher;
    // Usable only once connectToBus() has assigned it; ask() is first reached from there.
    QDBusConnection m_bus{QString()};
    QDBusServiceWatcher m_leaving;
    bool m_reported = false;
    bool m_running = false;
};

} // namespace

void watchScreenReader(std::function<void(bool running)> watcher)
{
    new ScreenReaderWatch(std::move(watcher));
}

} // namespace tk

#include "ScreenReader.moc"
