# SPDX-License-Identifier: GPL-3.0-or-later
"""The figures and the checks printed at the end of the run."""

import time

from .limits import END_SECONDS, HANG_SECONDS, LOAD_PER_CORE, JUDGED_LIFE_MINUTES, SHARED_SLACK_MIB, TOUR_SECONDS
from .memory import fd_growth, mib, minute_minima, per_hour, slope_per_hour
from .windows import EXERCISES, FORMS


def percentile(values, fraction):
    if not values:
        return None
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


class Report:
    """The run's figures, and the checks that make its verdict."""

    def report(self):
        out = self.out
        elapsed = time.monotonic() - self.t0
        build = "sanitizers" if self.args.sanitized else "release"
        print("", file=out)
        print("soak figures (%s build, %.1f minutes, seed %d)" % (build, elapsed / 60.0, self.seed),
              file=out)
        print("  events sent: %d (%s)" % (self.events, ", ".join(
            "%s %d" % (k, v) for k, v in sorted(self.events_by_kind.items()))), file=out)
        print("  file swaps: %d; program starts: %d; restarts after the program ended: %d"
              % (self.swaps, self.life, self.restarts), file=out)
        print("  windows opened: %s" % ", ".join("%s %d" % (k, v) for k, v in sorted(self.opened.items())),
              file=out)
        print("  champion dialogs reached: %s" % ", ".join(
            "%s %d" % (k, v) for k, v in sorted(self.champions.items())), file=out)
        print("  right answers counted in the tallies: %s" % ", ".join(
            "%s %d" % (k, self.stars_won.get(k, 0)) for k in EXERCISES), file=out)
        print("  error boxes explained by the files: %d" % self.explained_boxes, file=out)
        if self.load.periods:
            print("  under load (%d busy loops on %d cores): %.1f min in %d period%s"
                  % (LOAD_PER_CORE * self.load.cores, self.load.cores,
                     self.load.seconds(elapsed) / 60.0, len(self.load.periods),
                     "s" if len(self.load.periods) > 1 else ""), file=out)
        lat = self.latencies
        if lat:
            print("  event loop answer: median %.0f ms, 99th percentile %.0f ms, worst %.0f ms "
                  "(worst %.0f ms once the machine's own delay is taken off); driver's worst stall %.0f ms"
                  % (percentile(lat, 0.5) * 1000, percentile(lat, 0.99) * 1000,
                     self.worst_raw_latency * 1000, self.worst_excused_latency * 1000,
                     self.ticker.worst * 1000), file=out)
        rss_slopes = []
        shared_excess = []
        fd_growths = []
        widget_growths = []
        for program in self.lives:
            age = (program.samples[-1].age if program.samples else 0.0)
            # Judged once the first minute is over and every window has been
            # used: what a first use loads is not growth.
            start = max(60.0, program.toured_at or TOUR_SECONDS)
            def growth_of(field):
                return slope_per_hour(mib(minute_minima(program.samples, field, start)))

            rss = growth_of("rss")
            # The program's own memory: resident memory less the pictures
            # the X server shares with it for its windows. A window's picture
            # is made at its first showing and kept while the window lives;
            # a dialog's goes with the dialog, so the total moves by a window's
            # size (2.4 MiB at 1024 x 768) as dialogs come and go, whatever
            # the minute.
            own = growth_of("own")
            live = growth_of("heap")
            anon = growth_of("anon")
            paged = growth_of("file")
            later = [s for s in program.samples if s.age >= 60 and s.shared is not None]
            excess = [s.shared - s.stores for s in later if s.stores is not None]
            first = [s for s in program.samples if s.fds is not None]
            growth = None
            kept = []
            added = []
            after = [m for a, m in program.fd_maps if a >= 60]
            if len(after) >= 2:
                growth, kept, added = fd_growth(after)
                fd_growths.append((program.life, growth))
            start_rss = first[0].rss / 1024.0 if first and first[0].rss else 0.0
            end_rss = first[-1].rss / 1024.0 if first and first[-1].rss else 0.0
            shared = [s.shared / 1024.0 for s in later]
            print("  life %d (voice %s): %.1f min, %s; RSS %.1f -> %.1f MiB; "
                  "growth from %.0f s on: the program's own %s (anonymous %s, read from files %s), "
                  "the whole %s, the live heap %s (the windows' "
                  "pictures shared with the X server: %s); open files %s -> %s%s"
                  % (program.life, "on" if program.voice else "off", age / 60.0,
                     "every window used after %.0f s" % program.toured_at if program.toured_at
                     else "not every window used",
                     start_rss, end_rss, start, per_hour(own), per_hour(anon), per_hour(paged),
                     per_hour(rss), per_hour(live),
                     "%.1f to %.1f MiB" % (min(shared), max(shared)) if shared else "n/a",
                     first[0].fds if first else "?", first[-1].fds if first else "?",
                     (", growth after the first minute %+d" % growth if growth is not None else "")
                     + ("; opened once and kept: " + ", ".join(kept) if kept else "")
                     + ("; more open at the end: " + ", ".join(added) if added else "")), file=out)
            if own is not None and age >= JUDGED_LIFE_MINUTES * 60.0:
                rss_slopes.append((program.life, program.voice, own))
            if excess:
                shared_excess.append((program.life, max(excess) / 1024.0))
            counted = [n for a, n in program.widgets if a >= 60]
            if len(counted) >= 10:
                fifth = max(1, len(counted) // 5)
                widget_growth = min(counted[-fifth:]) - max(counted[:fifth])
                widget_growths.append((program.life, widget_growth))
                print("    live widgets with no box open: %d to %d, growth %+d; help box text at the end: "
                      "%d characters" % (min(counted), max(counted), widget_growth, program.help_text),
                      file=out)

        checks = []

        def check(name, ok, detail=""):
            checks.append(ok)
            print("  %s %s%s" % ("PASS" if ok else "FAIL", name, (": " + detail) if detail else ""),
                  file=out)

        print("checks:", file=out)
        check("crashes: %d" % len(self.crashes), not self.crashes,
              "; ".join("life %d status %d" % c for c in self.crashes))
        check("sanitizer reports: %d" % len(self.sanitizer_reports), not self.sanitizer_reports,
              "; ".join(p for _, p in self.sanitizer_reports))
        check("hangs over %.0f s: %d" % (HANG_SECONDS, len(self.hangs)), not self.hangs)
        ended = [p for p in self.lives if not getattr(p, "killed", False) or
                 any(h[0] == p.life for h in self.end_hangs)]
        check("ends that took over %.0f s from the main window's close: %d of %d lives ended "
              "(%d of them with the voice)"
              % (END_SECONDS, len(self.end_hangs), len(ended), sum(1 for p in ended if p.voice)),
              not self.end_hangs,
              "; ".join("life %d%s, %.1f s: %s (%s)" % (life, " voice on" if voice else "", waited,
                                                      summary, stacks)
                        for life, voice, waited, summary, stacks in self.end_hangs))
        check("unexplained error boxes: %d" % len(self.unexplained), not self.unexplained,
              "; ".join("%r" % (t,) for _, _, t in self.unexplained[:5]))
        check("unreachable states: %d" % len(self.unreachable), not self.unreachable)
        check("start-ups answered: %d of %d" % (self.life - len(self.startup_failures), self.life),
              not self.startup_failures)
        check("clean exit at the end", bool(self.final_exit_clean))
        for life, age, witness in self.early_ends:
            print("  life %d ended before its budget, at %.1f s: %s"
                  % (life, age, " / ".join(witness) or "the probe saw no way out"), file=out)
        unwitnessed = [life for life, _, witness in self.early_ends
                       if not any(w.startswith("end: close of") for w in witness)]
        check("ends before the budget with no close of the main window seen: %d"
              % len(unwitnessed), not unwitnessed,
              ", ".join("life %d" % life for life in unwitnessed))
        check("open files do not grow", all(g <= 0 for _, g in fd_growths),
              ", ".join("life %d %+d" % g for g in fd_growths))
        check("live widgets do not grow", all(g <= 0 for _, g in widget_growths),
              ", ".join("life %d %+d" % g for g in widget_growths))
        if not self.args.sanitized:
            what = ("resident memory growth under 1 MiB/h after the first minute and every "
                    "window's first use, the windows' shared pictures set aside (lives of %.0f min "
                    "or more)" % JUDGED_LIFE_MINUTES)
            if rss_slopes:
                worst = max(s for _, _, s in rss_slopes)
                check(what + ": worst %.2f MiB/h (%s)" % (worst, ", ".join(
                    "life %d, voice %s: %.2f" % (life, "on" if voice else "off", slope)
                    for life, voice, slope in rss_slopes)), worst < 1.0)
            elif self.args.minutes >= 2 * JUDGED_LIFE_MINUTES:
                check(what, False, "no life lasted %.0f min" % JUDGED_LIFE_MINUTES)
            else:
                print("  (no life lasted %.0f minutes: resident memory growth not judged)"
                      % JUDGED_LIFE_MINUTES, file=out)
            if shared_excess:
                worst = max(e for _, e in shared_excess)
                check("shared memory no more than the pictures of the windows alive "
                      "(worst excess %.2f MiB)" % worst, worst < SHARED_SLACK_MIB)
        missing = [f for f in FORMS if f not in self.opened]
        check("every window opened", not missing, "never: " + ", ".join(missing) if missing else "")
        if self.args.minutes >= self.args.coverage_minutes:
            unreached = [c for c, n in self.champions.items() if n == 0]
            check("every champion dialog reached", not unreached,
                  "never: " + ", ".join(unreached) if unreached else "")
        passed = sum(1 for ok in checks if ok)
        failed = len(checks) - passed
        print("%d passed, %d failed" % (passed, failed), file=out)
        return 0 if failed == 0 else 1
