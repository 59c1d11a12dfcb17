// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/SharedIcons.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QWidget>

namespace tk {
namespace {

// Everything else is the platform's own style, untouched.
class SharedIconsStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        // The key leaves the option out, so a request that has one is passed on and its icon never
        // kept.
        if (option)
            return QProxyStyle::standardIcon(which, option, widget);
        // Arrows point the other way in a right-to-left window.
        const bool rightToLeft = (widget ? widget->layoutDirection()
                                         : QGuiApplication::layoutDirection()) ==
                                 Qt::RightToLeft;
        // Each icon has two neighbouring keys: a value of 9 gives 18 left to right and 19 right to
        // left.
        const int key = int(which) * 2 + (rightToLeft ? 1 : 0);
        auto found = m_icons.constFind(key);
        if (found == m_icons.constEnd())
            found = m_icons.insert(key, QProxyStyle::standardIcon(which, nullptr, widget));
        return *found;
    }

private:
    // Mutable because standardIcon() is const yet fills it on a first request.
    mutable QHash<int, QIcon> m_icons;
};

} // namespace

void shareStandardIcons()
{
    // A second call keeps the style already set, with its icons; the application owns it.
    if (!dynamic_cast<SharedIconsStyle*>(QApplication::style()))
        QApplication::setStyle(new SharedIconsStyle);
}

} // namespace tk
