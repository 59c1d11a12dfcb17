// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Zoom.h"

#include "toolkit/DisplayArea.h"

#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {
// What lies between the work area and an exercise window's client area: the
// window manager's title bar and borders, and on Wayland a panel the work
// area does not report, in the desktop's logical pixels. Generous on
// purpose: a factor a little too small leaves a wider margin, one too large
// would cut off the foot of the exercise windows. The menu's content
// (785 x 544) is smaller than an exercise window's in both directions, so
// the exercise window is the one to fit.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 64;
// Factors in sixteenths keep the layout's pixels on a regular grid.
constexpr double kStep = 1.0 / 16;
constexpr double kLeast = 0.5;
constexpr double kMost = 4;

double g_zoom = 1;
bool g_qtScaledByUser = false;

// Qt's own scaling, as the user set it in the environment.
bool userChoseQtScaling()
{
    return !qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ||
           !qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS") ||
           qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") == QLatin1String("0");
}

// The factor QT_SCALE_FACTOR gives, which ours multiplies.
double userQtFactor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1;
}
} // namespace

double fittingZoom(const QSize& workArea)
{
    const double across = double(workArea.width() - kFrameWidth) / kLayoutSize.width();
    const double down = double(workArea.height() - kFrameHeight) / kLayoutSize.height();
    const double fit = std::floor(std::min(across, down) / kStep) * kStep;
    return std::clamp(fit, 1.0, kMost);
}

std::optional<double> parseZoom(const QString& value)
{
    QString number = value.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double zoom = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(zoom) || zoom < kLeast || zoom > kMost)
        return std::nullopt;
    return zoom;
}

void applyScreenZoom(const std::function<std::optional<QSize>()>& workArea)
{
    double zoom = 1;
    const QString asked = qEnvironmentVariable("GRANDIPETI_ZOOM");
    const std::optional<double> fixed = parseZoom(asked);
    if (fixed) {
        zoom = *fixed;
    } else {
        if (!asked.trimmed().isEmpty())
            qWarning("GRANDIPETI_ZOOM=%s is not a number from 0.5 to 4: the size is chosen "
                     "for the screen",
                     qPrintable(asked));
        if (!userChoseQtScaling())
            if (const std::optional<QSize> area = workArea())
                zoom = fittingZoom(*area);
    }
    g_zoom = zoom;
    g_qtScaledByUser = userChoseQtScaling();
    // Qt's global factor, on top of the desktop's own scaling as Qt finds it.
    if (zoom != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(userQtFactor() * zoom, 'g', 17));
}

void applyScreenZoom()
{
    applyScreenZoom(workAreaOfTheDisplay);
}

double screenZoom()
{
    return g_zoom;
}

bool isZoomed()
{
    return g_zoom != 1 || g_qtScaledByUser;
}

} // namespace tk
