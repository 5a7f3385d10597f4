// The game program itself: starts from its runtime folder, keeps running, and stops on SIGTERM.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// The program is started in a child process, given three seconds, and must still be running then;
// it must then end from SIGTERM itself within about five seconds (50 polls of 100 ms), and
// otherwise it is killed and the test fails.
TEST(GameProcess, StartsKeepsRunningAndStopsOnTerminate)
{
    // The child changes into this folder before it starts the program, so the game starts from its
    // runtime folder.
    std::string folder = COLDCRATES_GAME_DIR;
    std::string program = folder + "/coldcrates";
    struct stat info;
    // A missing program skips the test instead of failing it, so the suite still runs when only
    // the test targets were built.
    if (stat(program.c_str(), &info) != 0)
        GTEST_SKIP() << program << " is not built (build the coldcrates target)";
    // The game opens a window, so an X display is required.
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";

    pid_t child = fork();
    ASSERT_NE(child, -1);
    // Only the child runs this branch; it leaves through _exit so that it never returns into the
    // test framework's copy of the parent, and 126 and 127 tell a failed chdir apart from a failed
    // exec.
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        // The program's output goes to /dev/null so the test log shows only the test's own
        // messages.
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        // The dummy SDL audio driver lets the game start with no sound device; the third argument
        // 1 replaces any existing setting.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    // WNOHANG makes waitpid return 0 while the child is still running, so 0 here means the game
    // survived start-up.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    int status = 0;
    pid_t done = waitpid(child, &status, WNOHANG);
    EXPECT_EQ(done, 0) << "the game ended on its own during start-up (status " << status << ")";
    if (done == 0) {
        // After SIGTERM the loop polls until the child has been reaped or the 50 tries are used
        // up.
        kill(child, SIGTERM);
        // SIGTERM must end it: no handler may swallow the signal.
        for (int i = 0; i < 50 && done == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            done = waitpid(child, &status, WNOHANG);
        }
        // A child that is still alive is killed with SIGKILL and reaped with a blocking wait, so
        // no stray game outlives the test.
        if (done == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "the game did not stop on SIGTERM";
        }
        // The status must show death by SIGTERM itself, so a handler that caught the signal and
        // then exited normally would also fail here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    }
}

namespace {
// The exit code (-1 when the program did not exit normally) and the full text of its standard
// output and standard error.
struct ProgramRun {
    int status;
    std::string out, err;
};

// Runs the game program with arguments (no display needed for these) and collects its output.
ProgramRun runGame(const std::vector<std::string>& arguments)
{
    // The time limit ends a game that would otherwise run on.
    std::string command = "timeout 20 " + std::string(COLDCRATES_GAME_DIR) + "/coldcrates";
    // Each argument is put in single quotes, so an argument that holds spaces reaches the program
    // as one word.
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    // mkstemp replaces the six X characters with a unique suffix and creates the file; the
    // descriptors are closed at once because only the names are used, by the shell's redirections.
    char outName[] = "/tmp/coldcrates-out-XXXXXX";
    char errName[] = "/tmp/coldcrates-err-XXXXXX";
    int outFile = mkstemp(outName), errFile = mkstemp(errName);
    close(outFile);
    close(errFile);
    // Standard input comes from /dev/null so the program never waits on the terminal; std::system
    // returns a wait status, which is why the WIF macros decode it below.
    int status = std::system((command + " >" + outName + " 2>" + errName + " </dev/null").c_str());
    // Reads the whole file in 4096-byte chunks and then deletes it; a file that cannot be opened
    // gives empty text.
    auto slurp = [](const char* name) {
        std::string text;
        if (FILE* file = std::fopen(name, "r")) {
            char buffer[4096];
            size_t length;
            while ((length = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                text.append(buffer, length);
            std::fclose(file);
        }
        std::remove(name);
        return text;
    };
    // Both files are read after std::system has returned, so the text is complete.
    ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(outName), slurp(errName)};
    return run;
}
}

// Help and version print to standard output and exit 0; each bad command line exits 2, prints
// nothing on standard output, and writes a first line starting "coldcrates: " followed by a line
// starting with the usage text.
TEST(GameProcess, CommandLineTable)
{
    std::string program = std::string(COLDCRATES_GAME_DIR) + "/coldcrates";
    struct stat info;
    if (stat(program.c_str(), &info) != 0)
        GTEST_SKIP() << program << " is not built (build the coldcrates target)";

    ProgramRun help = runGame({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind with start position 0 can only match at the very beginning, so a result of 0 means
    // "starts with".
    EXPECT_EQ(help.out.rfind("Usage: coldcrates", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    ProgramRun version = runGame({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("coldcrates ", 0), 0u) << version.out;

    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--bogus"}, {"--window=huge"}, {"--data"}, {"stray"}}) {
        ProgramRun run = runGame(wrong);
        EXPECT_EQ(run.status, 2) << wrong[0];
        EXPECT_EQ(run.out, "") << wrong[0];
        EXPECT_EQ(run.err.rfind("coldcrates: ", 0), 0u) << run.err;
        size_t firstLineEnd = run.err.find('\n');
        ASSERT_NE(firstLineEnd, std::string::npos);
        // 17 is the length of "Usage: coldcrates", compared from the first character after the
        // first newline.
        EXPECT_EQ(run.err.compare(firstLineEnd + 1, 17, "Usage: coldcrates"), 0) << run.err;
    }
}

// A data folder that has no levels must end the program with status 1 before it opens a window or
// creates the user folder, and the message must quote the data path.
TEST(GameProcess, DataFolderWithoutLevelsStopsBeforeAnyWindow)
{
    std::string program = std::string(COLDCRATES_GAME_DIR) + "/coldcrates";
    struct stat info;
    if (stat(program.c_str(), &info) != 0)
        GTEST_SKIP() << program << " is not built (build the coldcrates target)";
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    // mkdtemp creates a unique empty folder from the template and writes the name it chose back
    // into the array.
    char folder[] = "/tmp/coldcrates-nodata-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string data = std::string(folder) + "/wrong";
    const std::string user = std::string(folder) + "/user";
    // An empty "maps" counts as no levels as much as a missing one.
    for (bool withEmptyMaps : {false, true}) {
        // On the second pass the folder already exists, so mkdir fails and the data folder is left
        // as it was.
        mkdir(data.c_str(), 0755);
        if (withEmptyMaps)
            mkdir((data + "/maps").c_str(), 0755);
        // A game that ran on would open its window and be stopped by the time limit.
        ProgramRun run = runGame({"--data", data, "--user-dir", user});
        // Status 1 is distinct from the 2 used for command-line errors.
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("\"" + data + "\""), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("cannot load"), std::string::npos) << run.err;
        // stat fails when the user folder is absent, so a nonzero result means the program did not
        // create it.
        EXPECT_NE(stat(user.c_str(), &info), 0) << "the user folder was made for a game that cannot run";
    }
    // The innermost folder is removed first, because rmdir only removes empty folders.
    rmdir((data + "/maps").c_str());
    rmdir(data.c_str());
    rmdir(folder);
}

// A remembered window of 16384 x 16384 (a gigabyte of frame buffer) is held to the screen
// when the window opens, with a message.
TEST(GameProcess, RememberedWindowSizeIsHeldToTheScreen)
{
    const std::string program = std::string(COLDCRATES_GAME_DIR) + "/coldcrates";
    struct stat info;
    if (stat(program.c_str(), &info) != 0)
        GTEST_SKIP() << program << " is not built (build the coldcrates target)";
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    char userFolder[] = "/tmp/coldcrates-window-XXXXXX";
    ASSERT_NE(mkdtemp(userFolder), nullptr);
    // The settings file goes into the user folder that is passed with --user-dir, so the game
    // reads this size when it opens its window.
    const std::string settings = std::string(userFolder) + "/settings.cfg";
    const std::string log = std::string(userFolder) + "/err.log";
    if (FILE* file = std::fopen(settings.c_str(), "w")) {
        std::fputs("window_mode = window\nwindow_size = 16384x16384\n", file);
        std::fclose(file);
    }
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        // Only standard error is kept, in a log file in the user folder, so the message can be
        // searched after the game has been stopped.
        dup2(err, STDERR_FILENO);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(program.c_str(), program.c_str(), "--user-dir", userFolder, "--data", COLDCRATES_GAME_DIR,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Three seconds give the game time to open its window and report the size; a blocking wait
    // then reaps the child after SIGTERM.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    std::string messages;
    if (FILE* file = std::fopen(log.c_str(), "r")) {
        char buffer[4096];
        size_t length;
        while ((length = std::fread(buffer, 1, sizeof buffer, file)) > 0) messages.append(buffer, length);
        std::fclose(file);
    }
    EXPECT_NE(messages.find("a 16384x16384 window does not fit the"), std::string::npos) << messages;
    // rm -rf removes the user folder together with the settings, the log and anything the game
    // wrote there.
    std::system((std::string("rm -rf '") + userFolder + "'").c_str());
}
