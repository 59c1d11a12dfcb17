// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Pegra1.h"

#include "app/CommandLine.h"
#include "app/ScreenSet.h"
#include "app/SwitchArguments.h"
#include "menu/Grapi.h"
#include "speech/Engine.h"
#include "speech/Voice.h"
#include "toolkit/Accessible.h"
#include "toolkit/Colours.h"
#include "toolkit/DisplayArea.h"
#include "toolkit/Error.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"
#include "toolkit/LetterKeyboard.h"
#include "toolkit/Locale.h"
#include "toolkit/Memory.h"
#include "toolkit/ScreenReader.h"
#include "toolkit/SharedIcons.h"
#include "toolkit/Widgets.h"
#include "toolkit/Zoom.h"

#include <QApplication>

void preparePegra1Application()
{
    // Before the first thread: the application object starts some.
    tk::keepFewHeaps();
    tk::startReadingFontConfiguration();
    // The size every window is drawn at.
    tk::applyScreenZoom();
}

std::unique_ptr<ScreenSet> startPegra1()
{
    // Qt has its own connection to the display now.
    tk::releaseDisplayQuery();
    tk::keepPicturesOutOfTheHeap();
    tk::keepFewStyleDrawings();
    const QString title = QStringLiteral("Grandipeti");
    QApplication::setApplicationName(title);
    tk::setApplicationTitle(title);
    tk::installFontSubstitutes();
    tk::shareStandardIcons();
    startupStepDone(QStringLiteral("fonts"));
    tk::installActivationTracker();
    tk::installAccessibility();
    // A screen reader hears what appears on the screen in the voice's own
    // phrases, from the window the child is in.
    speech::setScreenReaderSink([](const QString& phrase) { tk::announce(nullptr, phrase); });
    auto screens = std::make_unique<ScreenSet>(ScreenSet::Making::MenuFirst);
    Grandipeti->showForm();
    startupStepDone(QStringLiteral("shown"));
    // The map request is with the window manager now, and its answer takes
    // a few milliseconds: the sizes the menu's stand-ins are drawn at are
    // worked out meanwhile rather than in the first paint.
    tk::loadFontsOf(Grandipeti);
    return screens;
}

namespace {
std::function<void(const QString&)>& stepWatcher()
{
    static std::function<void(const QString&)> watcher;
    return watcher;
}
} // namespace

void setStartupStepWatcher(std::function<void(const QString& step)> watcher)
{
    stepWatcher() = std::move(watcher);
}

void startupStepDone(const QString& step)
{
    if (stepWatcher())
        stepWatcher()(step);
}

int runPegra1(int argc, char** argv)
{
    tk::useUtf8Characters();
    // The voice's, the keyboard's and the contrast's switches come off first; any other
    // argument is answered on the terminal, before anything of Qt is made.
    const std::optional<bool> voiceAsked = takeSwitchArguments(argc, argv, kVoiceSwitch);
    const std::optional<bool> keyboardAsked = takeSwitchArguments(argc, argv, kKeyboardSwitch);
    const std::optional<bool> contrastAsked = takeSwitchArguments(argc, argv, kContrastSwitch);
    if (argc > 1)
        return answerCommandLine(argc, argv);
    // Only the program's own name reaches Qt.
    int ownArgc = argc > 0 ? 1 : 0;
    preparePegra1Application();
    QApplication application(ownArgc, argv);
    findInstalledFolder();
    // Before the windows are made: they listen for clicks on their texts
    // only when the voice is on. Off, nothing of the voice is loaded.
    if (switchWanted(kVoiceSwitch, voiceAsked))
        speech::setVoice(speech::loadEngine());
    // Before the windows are made too: exercises 2, 3 and 4 open with their
    // keyboard on the screen, or only show it once the child touches them.
    tk::setKeyboardAtEveryOpening(switchWanted(kKeyboardSwitch, keyboardAsked));
    // And the colours they are made in: the program's own, or high contrast.
    tk::setHighContrast(switchWanted(kContrastSwitch, contrastAsked));
    // The child hears the screen reader or the voice, never both at once.
    if (speech::isOn())
        tk::watchScreenReader([](bool running) { speech::setScreenReaderRunning(running); });
    std::unique_ptr<ScreenSet> screens = startPegra1();
    const int status = QApplication::exec();
    screens.reset();
    speech::setVoice(nullptr);
    return status;
}
