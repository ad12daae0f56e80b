# The part of the input-method wrappers (with-ibus, with-fcitx5) that both share, sourced by them:
# a private desktop of its own, as a Korean user's has it: an X server (Xvfb) and a D-Bus session
# that starts nothing by itself, the daemons' settings and caches in a folder of their own (never
# the user's), and everything started ended with the wrapper. Several wrappers run at once
# without meeting: each has its own display, bus and folder.
# Before sourcing it a wrapper sets `wrapper` (its name) and may define stop_input_method, which
# asks its daemon to end before the rest is stopped.
set -euo pipefail
for a in "$@"; do
  [ "$a" = --gtest_list_tests ] && QT_QPA_PLATFORM=offscreen exec "$@"
done
[ $# -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/qenta-$wrapper.XXXXXX")
pids=()
stop() {
  declare -F stop_input_method >/dev/null && { stop_input_method || true; }
  # Last started, first ended. One may end by itself meanwhile (the input method asked to, above):
  # a kill that finds it gone is no failure, which under set -e here would end the wrapper with
  # status 1, silently, whatever the command's was.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    p=${pids[i]}
    kill "$p" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$p" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap stop EXIT
trap 'exit 130' INT TERM
fail() { echo "$wrapper: $1" >&2; cat "$tmp"/*.log >&2 2>/dev/null || true; exit 1; }
# Waits up to 30 s for a condition (a loaded machine starts the engine slowly).
await() {
  for _ in $(seq 1 600); do "$@" && return 0; sleep 0.05; done
  return 1
}

daemon_env=(env HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
  XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" GSETTINGS_BACKEND=keyfile)
mkdir -p "$tmp/home" "$tmp/config" "$tmp/cache" "$tmp/data" "$tmp/run"
chmod 700 "$tmp/run"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
await test -s "$tmp/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$tmp/display")"

cat >"$tmp/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$tmp/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$tmp/bus.conf" --nofork --nopidfile >"$tmp/dbus.log" 2>&1 &
pids+=($!)
await test -S "$tmp/bus" || fail "the D-Bus session did not start"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"

# Runs the command with the platform the tests need and the input method the wrapper names, and
# ends with its status. A leak is reported with its whole stack (the unwinder, not the frame
# pointers the system's libraries lack), so that it reaches the library that made it: what
# tests/sanitizers/lsan.supp names there. Options the caller gave come after, and win.
run_command() {
  export QT_QPA_PLATFORM=xcb QT_IM_MODULE=$1
  export LSAN_OPTIONS="fast_unwind_on_malloc=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  shift
  set +e
  "$@"
  rc=$?
  set -e
  exit $rc
}
