// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/SharedIcons.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>
#include <QWidget>

namespace tk {
namespace {

// The question and error boxes' icons, drawn at whatever size they are
// shown: the style has them as 32-pixel pictures only, which a box drawn
// larger (a large screen, the desktop's scaling) blows up soft.
class BoxIconEngine : public QIconEngine {
public:
    enum class Kind { question, error };
    explicit BoxIconEngine(Kind kind) : m_kind(kind) {}

    // Mode and state are ignored, so a disabled or selected icon looks like the normal one. The
    // shapes are laid out on a grid of 32 units across the width, measured from the centre, and
    // are meant for a square rect.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Half a pixel comes off each side, so a 32-pixel rect gives a disc 31 wide and a unit of
        // about 0.97 pixels.
        const QRectF disc = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal unit = disc.width() / 32;
        const bool question = m_kind == Kind::question;
        painter->setPen(QPen(question ? QColor(0x10, 0x3A, 0x8C) : QColor(0x8C, 0x10, 0x10), unit));
        painter->setBrush(question ? QColor(0x25, 0x63, 0xD0) : QColor(0xD3, 0x22, 0x22));
        // The rim's pen is one unit wide and centred on the ellipse's edge; drawing one unit in
        // leaves its outer side half a unit inside the disc.
        painter->drawEllipse(disc.adjusted(unit, unit, -unit, -unit));
        painter->setPen(QPen(Qt::white, 4 * unit, Qt::SolidLine, Qt::RoundCap));
        painter->setBrush(Qt::NoBrush);
        const QPointF c = disc.center();
        if (question) {
            QPainterPath hook;
            hook.moveTo(c + QPointF(-5.5, -5) * unit);
            hook.cubicTo(c + QPointF(-5.5, -11.5) * unit, c + QPointF(6, -11.5) * unit,
                         c + QPointF(6, -5) * unit);
            hook.cubicTo(c + QPointF(6, -1) * unit, c + QPointF(0, -0.5) * unit,
                         c + QPointF(0, 3.5) * unit);
            painter->drawPath(hook);
            // The dot is filled without a pen: the 4-unit one would add 2 units to its radius,
            // making it 4.6 instead of 2.6.
            painter->setPen(Qt::NoPen);
            painter->setBrush(Qt::white);
            painter->drawEllipse(c + QPointF(0, 9) * unit, 2.6 * unit, 2.6 * unit);
        } else {
            // The round caps carry each stroke 2 units past its end points.
            painter->drawLine(c + QPointF(-6.5, -6.5) * unit, c + QPointF(6.5, 6.5) * unit);
            painter->drawLine(c + QPointF(6.5, -6.5) * unit, c + QPointF(-6.5, 6.5) * unit);
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap drawn(size);
        // A new pixmap's contents are undefined, and paint() leaves the corners outside the disc
        // untouched, so they must be cleared first.
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return drawn;
    }

    // QIcon calls this when a shared icon has to detach; the kind is all the state there is to
    // copy.
    QIconEngine* clone() const override { return new BoxIconEngine(m_kind); }

private:
    Kind m_kind;
};

// Everything else is the platform's own style, untouched.
class SharedIconsStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        // An option may change the icon and is not part of the key below, so such requests go past
        // the cache both ways.
        if (option)
            return QProxyStyle::standardIcon(which, option, widget);
        // Arrows point the other way in a right-to-left window.
        const bool rightToLeft = (widget ? widget->layoutDirection()
                                         : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        // Doubling leaves the lowest bit free for the direction: value 9 gives 18 left to right
        // and 19 right to left, so no two pairs collide. The widget counts only through its
        // direction; later callers get the icon made for the first one.
        const int key = int(which) * 2 + (rightToLeft ? 1 : 0);
        auto found = m_icons.constFind(key);
        if (found == m_icons.constEnd())
            found = m_icons.insert(key, made(which, widget));
        return *found;
    }

private:
    // Reached once for each key, on its first request. The icon takes ownership of the engine
    // given to it.
    QIcon made(StandardPixmap which, const QWidget* widget) const
    {
        switch (which) {
        case SP_MessageBoxQuestion:
            return QIcon(new BoxIconEngine(BoxIconEngine::Kind::question));
        case SP_MessageBoxCritical:
            return QIcon(new BoxIconEngine(BoxIconEngine::Kind::error));
        default:
            return QProxyStyle::standardIcon(which, nullptr, widget);
        }
    }

    // Mutable because standardIcon() is const yet fills it. Entries are not removed, so they last
    // as long as the style.
    mutable QHash<int, QIcon> m_icons;
};

} // namespace

// Needs the application object. A second call finds the style already in place and does nothing,
// which keeps the icons gathered so far; setStyle() would delete the old style together with them.
// QApplication owns the new style.
void shareStandardIcons()
{
    if (!dynamic_cast<SharedIconsStyle*>(QApplication::style()))
        QApplication::setStyle(new SharedIconsStyle);
}

} // namespace tk
