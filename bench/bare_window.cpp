// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick: a bare Qt window, maximised, that ends at its first paint.
#include <QApplication>
#include <QWidget>

namespace {
class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QCoreApplication::exit(0); }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return QApplication::exec();
}
