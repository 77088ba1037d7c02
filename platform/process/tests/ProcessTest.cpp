#include "platform/process/Process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/clock/Clock.h"
#include "runtime/testing/HangGuard.h"
#include "runtime/testing/Processes.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {
const fs::path kProbe = PROBE_PATH;

// How long a started probe may take to do its short job and end: a sanitized process's exit (its
// leak check) took more than 5 s on a machine busy with other builds.
constexpr Millis kProbeEnds = testkit::kRunGuard;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ProbeRun {
    fs::path out = fs::temp_directory_path() / ("velmora-probe-" + std::to_string(getpid()));
    ProbeRun() { setenv("PROBE_OUT", out.c_str(), 1); }
    ~ProbeRun() {
        unsetenv("PROBE_OUT");
        fs::remove(out);
    }
    bool finished() const {
        return waitFor([&] { return fs::exists(out); }, kProbeEnds);
    }
};
}  // namespace

TEST(Process, MissingProgramFailsQuicklyAndSaysWhich) {
    const int64_t start = monotonicMillis();
    const StartResult r = startProgram(kProbe.parent_path().string(), "NoSuchProgram.exe", ShowStyle::Hidden);
    EXPECT_FALSE(r.ok);
    EXPECT_LT(monotonicMillis() - start, 1000);
    EXPECT_NE(r.error.find("NoSuchProgram"), std::string::npos) << r.error;
}

TEST(Process, ANameWithAPathIsRefused) {
    EXPECT_FALSE(startProgram("/", "bin/true", ShowStyle::Hidden).ok);
}

TEST(Process, StartsByFileNameWithTheShowStyleAndNoExtraDescriptors) {
    // An inheritable descriptor at a number nothing else takes.
    const int opened = open("/dev/null", O_RDONLY);
    const int leaked = dup2(opened, 50);
    close(opened);
    ASSERT_EQ(leaked, 50);
    for (const auto& [style, text] : {std::pair{ShowStyle::Hidden, "hidden"}, std::pair{ShowStyle::NormalFocus, "normal"}}) {
        ProbeRun run;
        const StartResult r = startProgram(kProbe.parent_path().string(), kProbe.filename().string() + ".exe", style);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_TRUE(run.finished());
        std::istringstream lines(slurp(run.out));
        std::string show, fds;
        std::getline(lines, show);
        std::getline(lines, fds);
        EXPECT_EQ(show, text);
        std::istringstream list(fds);
        int fd = 0;
        while (list >> fd) EXPECT_NE(fd, leaked);
    }
    close(leaked);
}

// A windowed program ignores SIGPIPE; a program it starts takes that signal as the system gives it.
TEST(Process, AStartedProgramTakesSigpipeAsTheSystemGivesIt) {
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    ProbeRun run;
    const StartResult r = startProgram(kProbe.parent_path().string(), kProbe.filename().string(), ShowStyle::Hidden);
    std::signal(SIGPIPE, previous);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(run.finished());
    std::istringstream lines(slurp(run.out));
    std::string show, fds, sigpipe;
    std::getline(lines, show);
    std::getline(lines, fds);
    std::getline(lines, sigpipe);
    EXPECT_EQ(sigpipe, "default");
}

TEST(Process, AnEndedProgramLeavesNoZombie) {
    ProbeRun run;
    const StartResult r = startProgram(kProbe.parent_path().string(), kProbe.filename().string(), ShowStyle::Hidden);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(run.finished());
    EXPECT_TRUE(waitFor([&] { return testkit::processState(r.pid) == 0; }, kProbeEnds)) << "state " << testkit::processState(r.pid);
}

TEST(Process, ShowStyleDefaultsToNormal) {
    unsetenv(kShowVariable);
    EXPECT_EQ(startedShowStyle(), ShowStyle::NormalFocus);
    setenv(kShowVariable, kShowHidden, 1);
    EXPECT_EQ(startedShowStyle(), ShowStyle::Hidden);
    unsetenv(kShowVariable);
}

// A started program ends with the program that started it, whether it asks before its starter
// has ended (the kernel tells it at the end) or only after (it has another parent by then).
TEST(Process, AStartedProgramEndsWithItsStarter) {
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "asked after the starter's end" : "asked before it");
        ProbeRun run;
        setenv("PROBE_ROLE", "starter", 1);
        if (late) setenv("PROBE_LATE", "1", 1);
        const StartResult starter = startProgram(kProbe.parent_path().string(), kProbe.filename().string(), ShowStyle::Hidden);
        unsetenv("PROBE_ROLE");
        unsetenv("PROBE_LATE");
        ASSERT_TRUE(starter.ok) << starter.error;
        ASSERT_TRUE(run.finished());
        const pid_t waiter = std::stoi(slurp(run.out));
        const auto ended = [waiter] { return testkit::processEnded(waiter); };
        EXPECT_TRUE(waitFor([&] { return testkit::processState(starter.pid) == 0; }, kProbeEnds));
        EXPECT_TRUE(waitFor(ended, kProbeEnds)) << "the started program outlives its starter";
        if (!ended()) kill(waiter, SIGKILL);
    }
}
