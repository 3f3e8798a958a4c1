// Tells the game's window that the session ends, as Windows does at a log-off: first the
// question (WM_QUERYENDSESSION), then the end itself (WM_ENDSESSION). For the window test under
// Wine, which then ends the program as Windows would. Exit status 0 when the window answered yes.
#include <windows.h>

#include <cstdio>

int main() {
  HWND window = nullptr;
  for (int i = 0; i < 100 && window == nullptr; ++i) {
    window = FindWindowA(nullptr, "Zelmot");
    if (window == nullptr) Sleep(100);
  }
  if (window == nullptr) {
    std::fprintf(stderr, "send_session_end: no window named Zelmot\n");
    return 2;
  }
  const LRESULT may_end = SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
  SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  return may_end ? 0 : 1;
}
