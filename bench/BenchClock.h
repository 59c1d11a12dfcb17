// SPDX-License-Identifier: GPL-3.0-or-later
// What the two start-up benchmarks share: each step told on standard output
// as "<step> <milliseconds since exec>" (exec is the moment in BENCH_T0, in
// seconds as bash's EPOCHREALTIME gives it; the program's own start without
// it), the instruction counts split at each step under callgrind, and the
// moment the main window is mapped on an X server, and the peak memory.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <valgrind/callgrind.h>

namespace bench {

inline double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

inline double execMs()
{
    static const double t0 = [] {
        const char* given = std::getenv("BENCH_T0");
        return given ? std::atof(given) * 1e3 : nowMs();
    }();
    return t0;
}

// Ends a step: its time since exec, and a callgrind dump named after it (the
// dumps hold the instructions of each step).
inline void step(const QString& name)
{
    const double ms = nowMs() - execMs();
    const QByteArray tag = name.toUtf8();
    CALLGRIND_DUMP_STATS_AT(tag.constData());
    std::printf("%s %.3f\n", tag.constData(), ms);
    std::fflush(stdout);
}

// Tells the peak resident memory of the process so far, in KiB, as "peak N".
inline void peak()
{
    long kib = -1;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld", &kib) == 1)
                break;
        std::fclose(status);
    }
    std::printf("peak %ld\n", kib);
    std::fflush(stdout);
}

// Tells when the X server reports a window mapped (MapNotify), once.
class MapWatcher : public QAbstractNativeEventFilter {
public:
    explicit MapWatcher(std::function<std::uintptr_t()> window) : m_window(std::move(window)) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (m_done || type != "xcb_generic_event_t")
            return false;
        // xcb_map_notify_event_t: response type, pad, sequence, event, window.
        struct MapNotify {
            std::uint8_t responseType;
            std::uint8_t pad;
            std::uint16_t sequence;
            std::uint32_t event;
            std::uint32_t window;
        };
        const auto* e = static_cast<const MapNotify*>(message);
        if ((e->responseType & 0x7f) == 19 && e->window == m_window()) {
            m_done = true;
            step(QStringLiteral("mapped"));
        }
        return false;
    }

private:
    std::function<std::uintptr_t()> m_window;
    bool m_done = false;
};

} // namespace bench
