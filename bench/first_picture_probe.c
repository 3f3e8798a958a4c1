/* Time from starting a program to the first picture in its window, as the X server has it:
 * the window named NAME is looked for every half millisecond, and once there, its pixels are
 * read until one is no longer black
 *
 *   first_picture_probe NAME PROGRAM [ARGS...]    prints the milliseconds and the program's
 *                                                  process id; the program runs on
 *
 * (eight lines across the window are read, so that a picture with a black middle counts too)
 * Built and run by bench/first_picture.sh; needs only Xlib. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static Window find(Display* d, Window w, const char* name) {
  char* title = NULL;
  if (XFetchName(d, w, &title) && title) {
    const int same = strcmp(title, name) == 0;
    XFree(title);
    if (same) return w;
  }
  Window root, parent, *children = NULL;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n && !found; ++i) found = find(d, children[i], name);
    if (children) XFree(children);
  }
  return found;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s NAME PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) return 2;
  XSetErrorHandler(ignore_errors);
  const double start = now_ms();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  const struct timespec half_ms = {0, 500000};
  Window w = 0;
  while (now_ms() - start < 10000) {
    if (!w) w = find(d, DefaultRootWindow(d), argv[1]);
    if (w) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(d, w, &a)) {
        w = 0; /* gone: SDL makes the window again for OpenGL */
      } else if (a.map_state == IsViewable) {
        int lit = 0;
        /* Read from the screen where the window is: a window drawn through OpenGL may keep its
         * own pixels black. */
        int rx = 0, ry = 0;
        Window unused;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &rx, &ry, &unused);
        for (int k = 1; k <= 8 && !lit; ++k) {
          XImage* img =
              XGetImage(d, DefaultRootWindow(d), rx, ry + a.height * k / 9, (unsigned)a.width, 1, AllPlanes, ZPixmap);
          if (!img) continue;
          for (int x = 0; x < a.width && !lit; ++x) lit = (XGetPixel(img, x, 0) & 0xFFFFFF) != 0;
          XDestroyImage(img);
        }
        {
          if (lit) {
            printf("%.1f %d\n", now_ms() - start, (int)child);
            return 0;
          }
        }
      }
    }
    nanosleep(&half_ms, NULL);
  }
  printf("none %d\n", (int)child);
  return 1;
}
