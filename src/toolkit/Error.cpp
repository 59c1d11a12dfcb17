// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Error.h"

#include "toolkit/Accessible.h"
#include "toolkit/Form.h"

#include <QApplication>
#include <QMessageBox>

namespace tk {
namespace {
// Built on first use, so a reporter can be set even while other static objects are still being
// initialised. It starts empty, which reportError() takes as the default box.
ErrorReporter& reporterSlot()
{
    static ErrorReporter reporter;
    return reporter;
}
QString& titleSlot()
{
    static QString title;
    return title;
}

void showErrorBox(const QString& message)
{
    const OneShowingPictures pictures;
    // With no active window the parent is null and the box stands alone.
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorBoxText(message),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    nameBoxIcon(&box, QStringLiteral("Erreur"));
    box.setWindowModality(Qt::ApplicationModal);
    const ModalFocusReturn focusReturn;
    box.exec();
}
} // namespace

Error cannotOpen(const QString& fileName)
{
    return Error(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(fileName));
}

Error readPastEnd()
{
    return Error(QStringLiteral("Lecture au-delà de la fin de fichier"));
}

Error ioError(int code)
{
    return Error(QStringLiteral("Erreur E/S %1").arg(code));
}

QString errorBoxText(const QString& message)
{
    // Only the last character counts: "Erreur E/S 103" ends in 0x33 and gains a stop, while a
    // message ending in "!" (0x21) or "." (0x2E) is left as it is.
    if (message.isEmpty() || message.back().unicode() <= 0x2E)
        return message;
    return message + QLatin1Char('.');
}

void setErrorReporter(ErrorReporter reporter)
{
    reporterSlot() = std::move(reporter);
}

// Called from the catch clauses of runHandler(), which is noexcept: an exception thrown by the
// reporter would end the program.
void reportError(const QString& message)
{
    if (reporterSlot())
        reporterSlot()(message);
    else
        showErrorBox(message);
}

void setApplicationTitle(const QString& title)
{
    titleSlot() = title;
}
QString applicationTitle()
{
    return titleSlot();
}

} // namespace tk
