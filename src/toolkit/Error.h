// SPDX-License-Identifier: GPL-3.0-or-later
// Errors of the toolkit: a failing operation throws tk::Error with the French
// message the pupil will read; the toolkit catches it where the event that
// started the chain entered the program, and nowhere else.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>

namespace tk {

class Error : public std::exception {
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString())
    {
    }
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// "Impossible d'ouvrir le fichier NAME", with the bare name that was asked for.
Error cannotOpen(const QString& fileName);
// "Lecture au-delà de la fin de fichier": a read that got less than it asked for.
Error readPastEnd();
// "Erreur E/S CODE": any other input/output failure, by its code (103: the
// file is not open).
Error ioError(int code);

// The text the default error box shows for a message: a full stop is added
// unless the message is empty or ends in a character of code 0x2E or less.
QString errorBoxText(const QString& message);

// Where escaped errors go. The default shows the modal error box; tests
// install a recorder. Passing an empty function restores the default.
using ErrorReporter = std::function<void(const QString& message)>;
void setErrorReporter(ErrorReporter reporter);
void reportError(const QString& message);

// The application title, the caption of the default error box.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Runs one event handler: an error escaping it is reported once and the
// program goes on. Every entry from Qt into a handler goes through here.
template <class F> void runHandler(F&& handler) noexcept
{
    try {
        handler();
    } catch (const Error& e) {
        reportError(e.message());
    } catch (const std::exception& e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportError(QString());
    }
}

} // namespace tk
