// The game program itself: starts from its runtime folder, keeps running, and stops on SIGTERM.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

TEST(GameProcess, StartsKeepsRunningAndStopsOnTerminate)
{
    std::string folder = COLDCRATES_GAME_DIR;
    std::string program = folder + "/coldcrates";
    struct stat info;
    if (stat(program.c_str(), &info) != 0)
        GTEST_SKIP() << program << " is not built (build the coldcrates target)";
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    std::this_thread::sleep_for(std::chrono::seconds(3));
    int status = 0;
    pid_t done = waitpid(child, &status, WNOHANG);
    EXPECT_EQ(done, 0) << "the game ended on its own during start-up (status " << status << ")";
    if (done == 0) {
        kill(child, SIGTERM);
        // SIGTERM must end it: no handler may swallow the signal.
        for (int i = 0; i < 50 && done == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            done = waitpid(child, &status, WNOHANG);
        }
        if (done == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "the game did not stop on SIGTERM";
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    }
}
