# Shared by scripts/run, stop, reset and sync (sourced, not run): where the local stack keeps its
# state, and how the processes it started are recorded and stopped.
#
# STATE/stack.pids holds one line per process the run started, "NAME PID START" (START is the
# process's start time from /proc, so a pid reused by another program is never signalled), in the
# order they were started; they are stopped in the reverse order, children first.

# The database server runs as "postgres" when we are root, and it cannot reach into /root.
if [ "$(id -u)" -eq 0 ]; then stack_default_state=/var/lib/zuvo-devstack; else stack_default_state=$HOME/.local/share/zuvo-devstack; fi
state=${ZUVO_DEVSTACK_DIR:-$stack_default_state}

# Nothing for one that has ended: a zombie waits for its parent, or for init once its starter has
# exited (the backend's), to reap it, which can take seconds after it has let go of everything.
stack_start_time() { awk '$3 != "Z" {print $22}' "/proc/$1/stat" 2>/dev/null; }

# Records a started process.
stack_record() { echo "$1 $2 $(stack_start_time "$2")" >>"$state/stack.pids"; }

# True when the recorded process is still the one we started.
stack_alive() { [ -n "$2" ] && [ "$(stack_start_time "$1")" = "$2" ]; }

# Prints "NAME PID" of the recorded processes still running.
stack_running() {
  [ -f "$state/stack.pids" ] || return 0
  local name pid start
  while read -r name pid start; do
    if stack_alive "$pid" "$start"; then echo "$name $pid"; fi
  done <"$state/stack.pids"
}

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Stops every recorded process, last started first: TERM, up to 10 s, then KILL and up to 10 s more;
# then waits for the recorded ports (STATE/stack.ports) to close.
stack_stop_all() {
  [ -f "$state/stack.pids" ] || return 0
  local lines=() i name pid start waited
  mapfile -t lines <"$state/stack.pids"
  for ((i = ${#lines[@]} - 1; i >= 0; i--)); do
    read -r name pid start <<<"${lines[i]}"
    stack_alive "$pid" "$start" || continue
    if [ "$name" = postgres ]; then
      "$root/scripts/pg-test-cluster" stop "$state/pg" || true
    else
      kill -TERM "$pid" 2>/dev/null || true
    fi
    waited=0
    while stack_alive "$pid" "$start" && [ "$waited" -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
    if stack_alive "$pid" "$start"; then
      echo "stop: $name (pid $pid) did not stop in 10 s; killing it" >&2
      kill -KILL "$pid" 2>/dev/null || true
      # Its ports close only once it has gone.
      waited=0
      while stack_alive "$pid" "$start" && [ "$waited" -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
      if stack_alive "$pid" "$start"; then echo "stop: $name (pid $pid) is still there after it was killed" >&2; fi
    fi
  done
  if [ -f "$state/stack.ports" ]; then
    local port
    for port in $(cat "$state/stack.ports"); do
      waited=0
      while listening "$port" && [ "$waited" -lt 50 ]; do sleep 0.1; waited=$((waited + 1)); done
      listening "$port" && echo "stop: port $port is still in use" >&2
    done
  fi
  rm -f "$state/stack.pids" "$state/stack.ports" "$state/stack.info" "$state/stack.env"
}

# Zuvo's own settings, stores and caches for the local run live in the state folder, never in $HOME,
# so that scripts/reset starts afresh. Sets XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME.
stack_zuvo_home() {
  local d
  for d in config data cache; do mkdir -p "$state/zuvo/$d"; done
  chmod 700 "$state/zuvo" "$state/zuvo/config" "$state/zuvo/data" "$state/zuvo/cache"
  export XDG_CONFIG_HOME="$state/zuvo/config" XDG_DATA_HOME="$state/zuvo/data" XDG_CACHE_HOME="$state/zuvo/cache"
}

# What a running stack is, in one line (from STATE/stack.info).
stack_describe() { cat "$state/stack.info" 2>/dev/null || echo "(no details recorded)"; }

# The variables every process of the stack gets; each adds only what it needs (env -i).
stack_base_env() {
  local v
  for v in PATH HOME USER LOGNAME LANG LANGUAGE LC_ALL LC_CTYPE TZ TERM; do
    [ -n "${!v:-}" ] && printf '%s\n' "$v=${!v}"
  done
  return 0
}

# Starts a private D-Bus session and a private keyring on it, both recorded, the keyring's files in
# STATE/keyring (its own XDG_DATA_HOME: the user's own keyrings are never opened). Sets
# DBUS_SESSION_BUS_ADDRESS. The keyring's password is in STATE/keyring.pw; a missing one, or one
# that is not the keyring's, gives a fresh keyring.
stack_start_keyring() {
  local kdir="$state/keyring" pw="$state/keyring.pw" sum base=()
  mapfile -t base < <(stack_base_env)
  mkdir -p "$kdir" "$state/runtime" "$state/logs"
  chmod 700 "$kdir" "$state/runtime"
  if [ ! -s "$pw" ]; then
    if [ -e "$kdir/keyrings/login.keyring" ]; then
      echo "run: the private keyring's password file $pw is gone: starting a fresh keyring (the kept session is lost; sign in again)"
    fi
    rm -rf "$kdir/keyrings" "$kdir/password.sha256"
    (umask 077; openssl rand -hex 16 >"$pw")
  fi
  sum=$(sha256sum <"$pw" | cut -d' ' -f1)
  if [ -e "$kdir/keyrings/login.keyring" ] && [ "$(cat "$kdir/password.sha256" 2>/dev/null)" != "$sum" ]; then
    echo "run: $pw does not open the private keyring: starting a fresh keyring (the kept session is lost; sign in again)"
    rm -rf "$kdir/keyrings"
  fi
  (umask 077; echo "$sum" >"$kdir/password.sha256")
  local bus="$state/runtime/bus"
  rm -f "$bus"
  env -i "${base[@]}" XDG_RUNTIME_DIR="$state/runtime" \
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus" \
    >>"$state/logs/dbus.log" 2>&1 9>&- &
  local i bus_pid=$! keyring_pid
  stack_record dbus-daemon "$bus_pid"
  DBUS_SESSION_BUS_ADDRESS="unix:path=$bus"
  # The bus is up once it answers: its socket file is there a moment before it takes connections,
  # and a keyring that connected in that moment was refused and never offered its service. Each
  # daemon is waited for as long as it runs, up to two minutes: a busy machine starts them late.
  bus_answers() {
    env -i "${base[@]}" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
      gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus "$@" 2>/dev/null
  }
  for i in $(seq 1200); do
    bus_answers -m org.freedesktop.DBus.GetId >/dev/null && break
    kill -0 "$bus_pid" 2>/dev/null || break
    sleep 0.1
  done
  bus_answers -m org.freedesktop.DBus.GetId >/dev/null ||
    { echo "run: the private D-Bus session did not start (see $state/logs/dbus.log)" >&2; return 1; }
  env -i "${base[@]}" XDG_RUNTIME_DIR="$state/runtime" XDG_DATA_HOME="$kdir" \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    gnome-keyring-daemon --foreground --unlock --components=secrets <"$pw" \
    >>"$state/logs/keyring.log" 2>&1 9>&- &
  keyring_pid=$!
  stack_record gnome-keyring-daemon "$keyring_pid"
  # Ready once the Secret Service answers on the bus.
  for i in $(seq 1200); do
    bus_answers -m org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets | grep -q true && return 0
    kill -0 "$keyring_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "run: the private keyring did not start (see $state/logs/keyring.log)" >&2
  return 1
}

# Starts a virtual display, recorded; sets DISPLAY and XAUTHORITY.
stack_start_display() {
  local n auth="$state/runtime/Xauthority" i pid owner
  mkdir -p "$state/runtime" "$state/logs"
  chmod 700 "$state/runtime"
  for n in $(seq 90 400); do
    { [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; } && continue
    rm -f "$auth"
    (umask 077; : >"$auth")
    xauth -q -f "$auth" add ":$n" . "$(mcookie)"
    Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp -auth "$auth" >>"$state/logs/xvfb.log" 2>&1 9>&- &
    pid=$!
    # Another run may take the same number at the same moment: the display is ours once its lock
    # names our server and its socket is there; a server that lost the number ends by itself.
    for i in $(seq 600); do
      owner=$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock" || true)
      [ "$owner" = "$pid" ] && [ -S "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    if [ "$owner" = "$pid" ] && [ -S "/tmp/.X11-unix/X$n" ] && kill -0 "$pid" 2>/dev/null; then
      stack_record Xvfb "$pid"
      export DISPLAY=":$n" XAUTHORITY=$auth
      return 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "run: the virtual display did not start (see $state/logs/xvfb.log)" >&2
  return 1
}
