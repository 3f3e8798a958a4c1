# Sourced by every script and benchmark that needs an X server of its own: a virtual one (Xvfb,
# 1280x1024 at 24 bits, no TCP).
#   start_private_display [FIRST_NUMBER]
# starts it on the first display number from FIRST_NUMBER (default 100) that no other server
# holds, or on $XVFB_DISPLAY (:N) when that is set, waits until it takes clients and exports
# DISPLAY; $private_display_pid is its process. stop_private_display ends it (for an EXIT trap).
# Servers started at the same moment by other runs may want the same number: the one whose pid
# the number's lock file holds has it, and the others try the next number.

start_private_display() {
  local number=${1:-100} chosen=${XVFB_DISPLAY:-} lock
  [ -n "$chosen" ] && number=${chosen#:}
  for _ in $(seq 20); do
    if [ -z "$chosen" ]; then
      while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
    fi
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    private_display_pid=$!
    lock="/tmp/.X$number-lock"
    for _ in $(seq 100); do
      kill -0 "$private_display_pid" 2>/dev/null || break
      if [ -S "/tmp/.X11-unix/X$number" ] && [ "$(tr -d ' \n' <"$lock" 2>/dev/null)" = "$private_display_pid" ]; then
        export DISPLAY=":$number"
        return 0
      fi
      sleep 0.1
    done
    stop_private_display
    [ -n "$chosen" ] && break
    number=$((number + 1))
  done
  echo "no private X server could be started${chosen:+ on $chosen}" >&2
  return 1
}

stop_private_display() {
  [ -n "${private_display_pid:-}" ] || return 0
  kill "$private_display_pid" 2>/dev/null || true
  wait "$private_display_pid" 2>/dev/null || true
  private_display_pid=""
}
