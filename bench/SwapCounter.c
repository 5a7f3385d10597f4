/* Counts the frames a program shows: loaded with LD_PRELOAD, it wraps glutSwapBuffers and
 * prints "frames N" on stderr every two seconds (N per second). For scripts/bench-rest. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

static long frames;
static double windowStart;

static double seconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

void glutSwapBuffers(void)
{
    static void (*real)(void);
    if (!real)
        real = (void (*)(void))dlsym(RTLD_NEXT, "glutSwapBuffers");
    double now = seconds();
    if (windowStart == 0.0)
        windowStart = now;
    ++frames;
    if (now - windowStart >= 2.0) {
        fprintf(stderr, "frames %.1f\n", (double)frames / (now - windowStart));
        frames = 0;
        windowStart = now;
    }
    real();
}
