// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick: a bare Qt window with one label, maximised, that ends once
// its first paint is done. Tells its steps as bench/startup does.
#include "BenchClock.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace {
class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_painted)
            return;
        m_painted = true;
        // Once the whole window has painted.
        QMetaObject::invokeMethod(
            qApp,
            [] {
                bench::step(QStringLiteral("first paint"));
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char** argv)
{
    bench::execMs();
    QApplication app(argc, argv);
    bench::step(QStringLiteral("application"));
    BareWindow window;
    bench::MapWatcher mapped([&window] { return std::uintptr_t(window.internalWinId()); });
    app.installNativeEventFilter(&mapped);
    window.setWindowTitle(QStringLiteral("Bare"));
    auto* label = new QLabel(QStringLiteral("Grandipeti"), &window);
    label->move(20, 20);
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    bench::step(QStringLiteral("shown"));
    const int status = QApplication::exec();
    bench::peak();
    return status;
}
