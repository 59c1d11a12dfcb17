// SPDX-License-Identifier: GPL-3.0-or-later
// Tells the first paint of a program that cannot tell it itself: the
// installed program, started as its desktop entry starts it. Loaded by Qt
// into the unchanged program as a generic plugin:
//   QT_PLUGIN_PATH=<dir above generic/> QT_QPA_GENERIC_PLUGINS=benchfirstpaint
// Once the first top-level window has painted whole, prints
// "desktop first paint <ms since exec>" (exec as BENCH_T0 gives it) and ends
// the program. The bare window is measured through it too, so both sides pay
// the same for the plugin.
#include "BenchClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QWidget>

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_painted || event->type() != QEvent::Paint || !watched->isWidgetType() ||
            !static_cast<QWidget*>(watched)->isWindow())
            return false;
        m_painted = true;
        // Once the whole window has painted, children included.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                bench::step(QStringLiteral("desktop first paint"));
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool m_painted = false;
};

} // namespace

class BenchFirstPaintPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "firstpaint.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare(QLatin1String("benchfirstpaint"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new FirstPaint;
    }
};

#include "first_paint_plugin.moc"
