#!/usr/bin/env bash
# One case of the local run (scripts/run, stop, sync, vouchers) as a user meets it, on a stack of its
# own: its own state folder and free ports. Every case ends by checking that nothing the stack
# started is left running and no port it used is still listening.
#   local_run_test.sh CASE
set -euo pipefail
case_name=${1:?case}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/zuvo-localrun.XXXXXX)
chmod 711 "$work"
export ZUVO_DEVSTACK_DIR="$work/state"
# Zuvo's own files (its local store, its settings) stay in the case's folder too: a company that
# another case synced would otherwise be the selected one here, in a cloud that does not hold it.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
# No case opens the sample companies: seeded in the background, at their full size, they only take
# the cores Zuvo starts on and fill the case's database. One case keeps them, so a stop is seen to
# end the seeding runs too.
[ "$case_name" = stop_by_sigterm ] || export ZUVO_DEVSTACK_SAMPLES=0
# A stack of its own: no display or D-Bus session of the test runner's, no database of its own.
# (the deployment settings in the environment would win over the stack's own file)
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XAUTHORITY ZUVO_TEST_PG_DSN ZUVO_TEST_PG_ADMIN_DSN \
  ZUVO_TEST_PG_CA ZUVO_PG_HOST ZUVO_PG_PORT ZUVO_PG_DATABASE ZUVO_PG_USER ZUVO_PG_PASSWORD ZUVO_PG_CA ZUVO_SETTINGS

# Three ports no socket listens on, below the kernel's ephemeral range as the database cluster's
# are: every program's port-0 listener takes its port from that range, so a port from there that
# the stack has freed can be another program's by the time the case checks that nothing listens.
free_ports() {
  local start=$((10000 + RANDOM % 900 * 10)) taken p found=()
  taken=" $(ss -Hltn | awk '{n = split($4, a, ":"); printf "%s ", a[n]}')"
  for p in $(seq "$start" $((start + 300))); do
    [[ $taken == *" $p "* ]] || found+=("$p")
    [ "${#found[@]}" -lt 3 ] || { echo "${found[*]}"; return 0; }
  done
  echo "FAIL ($case_name): no three free ports from $start" >&2
  exit 1
}
ports=$(free_ports)
read -r ZUVO_USERPOOL_PORT ZUVO_TALLY_PORT ZUVO_BACKEND_PORT <<<"$ports"
export ZUVO_USERPOOL_PORT ZUVO_TALLY_PORT ZUVO_BACKEND_PORT

fail() {
  echo "FAIL ($case_name): $*" >&2
  for f in "$work"/*.out "$ZUVO_DEVSTACK_DIR"/logs/*.log; do
    [ -f "$f" ] && { echo "--- $f" >&2; tail -20 "$f" >&2; }
  done
  exit 1
}

seen_pids="$work/seen.pids"
: >"$seen_pids"
# Remembers every process the stack recorded so far, to check after it stopped.
remember_pids() { [ -f "$ZUVO_DEVSTACK_DIR/stack.pids" ] && cat "$ZUVO_DEVSTACK_DIR/stack.pids" >>"$seen_pids" || true; }

finish() {
  local status=$?
  # Whatever a failed case left is stopped, so no case spoils the next.
  "$root/scripts/stop" >/dev/null 2>&1 || true
  rm -rf "$work"
  exit $status
}
trap finish EXIT

# Nothing the stack recorded is alive, nothing runs from its state folder, no port of it listens.
expect_nothing_left() {
  local name pid start port holder left=""
  remember_pids
  while read -r name pid start; do
    # (a zombie has ended: only its reaping is left, to its parent or init)
    [ -n "$pid" ] && [ "$(awk '$3 != "Z" {print $22}' "/proc/$pid/stat" 2>/dev/null)" = "$start" ] && left+=" $name($pid)"
  done <"$seen_pids"
  [ -z "$left" ] || fail "still running:$left"
  if pgrep -f -- "$ZUVO_DEVSTACK_DIR" >/dev/null; then fail "processes still run from the state folder: $(pgrep -af -- "$ZUVO_DEVSTACK_DIR")"; fi
  for port in "$ZUVO_USERPOOL_PORT" "$ZUVO_TALLY_PORT" "$ZUVO_BACKEND_PORT" $(cat "$ZUVO_DEVSTACK_DIR/pg/port" 2>/dev/null); do
    holder=$(ss -Hltnp "sport = :$port")
    [ -z "$holder" ] || fail "port $port still listening: $(grep -o 'users:.*' <<<"$holder" || echo "$holder")"
  done
  echo "nothing left running, no port listening"
}

# Starts scripts/run in the background the way a terminal does (SIGINT not ignored), and waits
# until Zuvo has its display (its first line, "[HOST] …", follows its connection to it).
run_pid=""
start_run() {
  python3 -c 'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execvp(sys.argv[1], sys.argv[1:])' \
    "$root/scripts/run" "$@" >"$work/run.out" 2>&1 &
  run_pid=$!
  for _ in $(seq 900); do
    # (the log is this run's once the stack names Zuvo's process)
    grep -q '^zuvo ' "$ZUVO_DEVSTACK_DIR/stack.pids" 2>/dev/null &&
      grep -q '^\[HOST\] ' "$ZUVO_DEVSTACK_DIR/logs/zuvo.log" 2>/dev/null && { remember_pids; return 0; }
    kill -0 "$run_pid" 2>/dev/null || fail "scripts/run ended early: $(cat "$work/run.out")"
    sleep 0.2
  done
  fail "scripts/run did not open Zuvo"
}

# Waits for scripts/run to end, up to 60 s; its status goes to run_status. (Called in this shell:
# a $(...) subshell cannot wait for a run it did not start, and got 127 whatever the run did.)
run_status=""
wait_run() {
  for _ in $(seq 600); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$run_pid" 2>/dev/null && fail "scripts/run did not end"
  run_status=0
  wait "$run_pid" || run_status=$?
}

zuvo_pid() { awk '$1 == "zuvo" {print $2}' "$ZUVO_DEVSTACK_DIR/stack.pids"; }

case $case_name in
  two_runs)
    start_run
    first=$(cat "$ZUVO_DEVSTACK_DIR/stack.pids")
    status=0
    "$root/scripts/run" >"$work/second.out" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "a second scripts/run succeeded"
    grep -q "a stack is already running in $ZUVO_DEVSTACK_DIR: pid $run_pid;.*user pool $ZUVO_USERPOOL_PORT" "$work/second.out" ||
      fail "the second run did not say which stack runs: $(cat "$work/second.out")"
    [ "$(cat "$ZUVO_DEVSTACK_DIR/stack.pids")" = "$first" ] || fail "the second run changed the first one's processes"
    kill -0 "$(zuvo_pid)" || fail "the first run's Zuvo is gone"
    # One more window against the running stack, stopped with the stack.
    "$root/scripts/run" --attach >"$work/attach.out" 2>&1 &
    for _ in $(seq 100); do grep -q '^zuvo-attached ' "$ZUVO_DEVSTACK_DIR/stack.pids" && break; sleep 0.2; done
    grep -q '^zuvo-attached ' "$ZUVO_DEVSTACK_DIR/stack.pids" || fail "--attach opened no window: $(cat "$work/attach.out")"
    # It lives on once it has its display.
    for _ in $(seq 600); do grep -q '^\[HOST\] ' "$ZUVO_DEVSTACK_DIR/logs/zuvo-attached.log" 2>/dev/null && break; sleep 0.1; done
    kill -0 "$(awk '$1 == "zuvo-attached" {print $2}' "$ZUVO_DEVSTACK_DIR/stack.pids")" || fail "the attached Zuvo ended"
    # The password and the administrator's login never show in the process list or Zuvo's environment.
    # (read with builtins only: a grep would find the text on its own command line)
    on_a_command_line() {
      local args
      args=$(ps -eo args)
      [[ $args == *"$1"* ]]
    }
    on_a_command_line "$(head -1 "$ZUVO_DEVSTACK_DIR/seed-user.txt")" && fail "the seeded password is on a command line"
    on_a_command_line "$(cat "$ZUVO_DEVSTACK_DIR/pg/admin.pw")" && fail "the admin password is on a command line"
    on_a_command_line "$(cat "$ZUVO_DEVSTACK_DIR/pg/app.pw")" && fail "the database password is on a command line"
    # The model stand-in: its address and key in the settings, its key file private, the key on no
    # command line, and its local script answering.
    model_url=$(sed -n 's/^ZUVO_MODEL_BASE_URL=//p' "$ZUVO_DEVSTACK_DIR/settings.env")
    model_key=$(sed -n 's/^ZUVO_MODEL_API_KEY=//p' "$ZUVO_DEVSTACK_DIR/settings.env")
    [[ $model_url == http://127.0.0.1:*/v1beta/openai ]] || fail "no model address in the settings: $model_url"
    [ -n "$model_key" ] || fail "no model key in the settings"
    [ "$(stat -c %a "$ZUVO_DEVSTACK_DIR/model/api-key")" = 600 ] || fail "the model key file is not private"
    on_a_command_line "$model_key" && fail "the model key is on a command line"
    request='{"model":"m","messages":[{"role":"system","content":"Report family: Sales"},{"role":"user","content":"Question: top 10 customers"}],"max_tokens":64,"temperature":0.2}'
    reply=$(curl -s -H @- -H 'Content-Type: application/json' -d "$request" "$model_url/chat/completions" \
      <<<"Authorization: Bearer $model_key")
    [[ $reply == *by_customer* ]] || fail "model-sim did not answer from its local script: $reply"
    env_of_zuvo=$(tr '\0' '\n' <"/proc/$(zuvo_pid)/environ")
    grep -q "ADMIN_DSN\|SEED_USER\|$(cat "$ZUVO_DEVSTACK_DIR/pg/admin.pw")" <<<"$env_of_zuvo" && fail "Zuvo's environment holds the admin login or the seeded user"
    "$root/scripts/stop" >"$work/stop.out" 2>&1 || fail "scripts/stop failed"
    wait_run
    echo "exit of the first run: $run_status"
    ;;
  stop_by_ctrl_c | stop_by_sigterm)
    start_run
    [ "$case_name" = stop_by_ctrl_c ] && kill -INT "$run_pid" || kill -TERM "$run_pid"
    wait_run
    [ "$run_status" -ne 0 ] || fail "a stopped run reported success"
    grep -q "X11 connection\|Did the X11 server die" "$work/run.out" && fail "Zuvo lost its display before it stopped"
    ;;
  stop_by_script)
    start_run
    "$root/scripts/stop" >"$work/stop.out" 2>&1 || fail "scripts/stop failed: $(cat "$work/stop.out")"
    wait_run
    grep -q "no local stack is running" <("$root/scripts/stop") || fail "a second scripts/stop found something"
    ;;
  window_closed)
    start_run
    kill -TERM "$(zuvo_pid)"
    wait_run
    ;;
  program_crashed)
    # A program that dies by a signal ends the run with its status, said in words.
    ulimit -c 0
    start_run
    kill -SEGV "$(zuvo_pid)"
    wait_run
    [ "$run_status" -eq 139 ] || fail "a crashed program's run exited $run_status, not 139"
    grep -q "Zuvo died of signal SEGV (exit status 139)" "$work/run.out" || fail "the run did not say the program crashed"
    ;;
  screenshot_missing_folder)
    status=0
    "$root/scripts/run" --screenshot "$work/no-such-folder/shot.png" >"$work/run.out" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "a screenshot into a missing folder reported success"
    grep -q "the folder $work/no-such-folder does not exist" "$work/run.out" || fail "no reason given: $(cat "$work/run.out")"
    grep -q "Screenshot written" "$work/run.out" && fail "it said the screenshot was written"
    ;;
  lost_keyring_password)
    "$root/scripts/run" --sign-in --screenshot "$work/signed-in.png" >"$work/run1.out" 2>&1 || fail "the first run failed"
    "$root/scripts/run" --screenshot "$work/kept.png" >"$work/run2.out" 2>&1 || fail "the second run failed"
    rm "$ZUVO_DEVSTACK_DIR/keyring.pw"
    # Without the password the keyring starts afresh: the splash goes on to the sign-in form, and
    # signing in again reaches the shell.
    "$root/scripts/run" --screenshot "$work/lost.png" >"$work/run3.out" 2>&1 || fail "the run after the lost password failed"
    grep -q "starting a fresh keyring" "$work/run3.out" || fail "the run did not say the keyring is new: $(cat "$work/run3.out")"
    "$root/scripts/run" --sign-in --screenshot "$work/again.png" >"$work/run4.out" 2>&1 || fail "signing in again failed"
    # Two pictures of one screen differ only in small things (a caret, a clock, a row that a busy
    # machine has not highlighted yet); another screen changes a good part of the window.
    differ() {
      local n total
      n=$(compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 || true)
      n=${n%% *}
      [[ "$n" =~ ^[0-9.e+]+$ ]] || return 0 # pictures of other sizes
      total=$(identify -format '%[fx:w*h]' "$1")
      awk -v n="$n" -v t="$total" 'BEGIN { exit !(n + 0 > t * 0.10) }'
    }
    differ "$work/signed-in.png" "$work/kept.png" && fail "the kept session did not open the shell"
    differ "$work/signed-in.png" "$work/lost.png" || fail "a fresh keyring still held the session"
    differ "$work/signed-in.png" "$work/again.png" && fail "signing in after the fresh keyring did not open the shell"
    for keyrings in ~/.local/share/keyrings "$XDG_DATA_HOME/keyrings"; do
      if [ -f "$keyrings/login.keyring" ] && [ -n "$(find "$keyrings" -newer "$work/signed-in.png")" ]; then
        fail "the user's own keyring was written"
      fi
    done
    ;;
  sync_output)
    start_run
    "$root/scripts/sync" >"$work/sync.out" 2>&1 || fail "scripts/sync failed"
    echo "scripts/sync printed $(wc -l <"$work/sync.out") lines:"
    cat "$work/sync.out"
    grep -q "^Sharma Traders: full sync complete in .* rows written to the cloud" "$work/sync.out" || fail "no summary line"
    grep -q "^\[TALLY\]\|^\[RESUME\]\|^\[cloud" "$work/sync.out" && fail "the trace reached the terminal"
    grep -q "The sync's trace is in $ZUVO_DEVSTACK_DIR/logs/sync.log" "$work/sync.out" || fail "the log file is not named"
    grep -q "\[RESUME\]" "$ZUVO_DEVSTACK_DIR/logs/sync.log" || fail "the log file holds no trace"
    # A missing password file is named, not taken for a stopped stack.
    mv "$ZUVO_DEVSTACK_DIR/seed-user.txt" "$work/seed.txt"
    status=0
    "$root/scripts/sync" >"$work/sync2.out" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "a sync without the password file succeeded"
    grep -q "password file $ZUVO_DEVSTACK_DIR/seed-user.txt is missing" "$work/sync2.out" || fail "unclear: $(cat "$work/sync2.out")"
    mv "$work/seed.txt" "$ZUVO_DEVSTACK_DIR/seed-user.txt"
    "$root/scripts/stop" >/dev/null
    wait_run
    ;;
  vouchers_queue)
    start_run
    "$root/scripts/sync" --company "Sharma Traders" >"$work/sync.out" 2>&1 || fail "scripts/sync failed"
    "$root/scripts/vouchers" queue --count 2 --company "Sharma Traders" >"$work/queue.out" 2>&1 ||
      fail "scripts/vouchers queue failed"
    cat "$work/queue.out"
    grep -q "^2 of 2 vouchers queued for the desktop" "$work/queue.out" || fail "no summary line"
    # The simulator's company has stock items, godowns and a sales ledger: the second is an invoice.
    grep -q "^Sharma Traders: queued journal " "$work/queue.out" || fail "no journal queued"
    grep -q "^Sharma Traders: queued sales invoice " "$work/queue.out" || fail "no sales invoice queued"
    user=$(sed -n 's/^Queueing for user id //p' "$work/queue.out")
    ids=$(sed -n 's/^Sharma Traders: queued \(journal\|sales invoice\) //p' "$work/queue.out" | sort)
    [ "$(echo "$ids" | grep -c .)" -eq 2 ] || fail "not two remote ids: $ids"
    # What the phone's list reads: the user's rows of every company queue.
    pg="host=localhost port=$(cat "$ZUVO_DEVSTACK_DIR/pg/port") dbname=zuvo user=zuvo_app sslmode=verify-full sslrootcert=$ZUVO_DEVSTACK_DIR/pg/ssl/ca.crt"
    schemas=$(PGPASSWORD=$(cat "$ZUVO_DEVSTACK_DIR/pg/app.pw") psql "$pg" -XAtq -c \
      "SELECT table_schema FROM information_schema.tables WHERE table_name = 'pending_vouchers' AND table_schema LIKE 'company\_%'")
    [ -n "$schemas" ] || fail "no company queue in the cloud"
    listed=$(for s in $schemas; do
      echo "SELECT remote_id FROM $s.pending_vouchers WHERE LOWER(user_id) = :'user' AND status = 'queued'" |
        PGPASSWORD=$(cat "$ZUVO_DEVSTACK_DIR/pg/app.pw") psql "$pg" -XAtq -v user="$user"
    done | sort)
    [ "$listed" = "$ids" ] || fail "the queue lists [$listed] for user $user, not [$ids]"
    "$root/scripts/stop" >/dev/null
    wait_run
    ;;
  attach_closed_then_stop)
    start_run
    "$root/scripts/run" --attach >"$work/attach.out" 2>&1 &
    attach_run=$!
    for _ in $(seq 100); do grep -q '^zuvo-attached ' "$ZUVO_DEVSTACK_DIR/stack.pids" && break; sleep 0.2; done
    attached=$(awk '$1 == "zuvo-attached" {print $2}' "$ZUVO_DEVSTACK_DIR/stack.pids")
    [ -n "$attached" ] || fail "--attach opened no window: $(cat "$work/attach.out")"
    # The attached window closes first; its record stays behind, dead.
    kill -TERM "$attached"
    wait "$attach_run" || true
    status=0
    "$root/scripts/stop" >"$work/stop.out" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "scripts/stop exited $status after the attached window closed: $(cat "$work/stop.out")"
    grep -q "^Stopped: .*zuvo" "$work/stop.out" || fail "scripts/stop did not say what it stopped: $(cat "$work/stop.out")"
    wait_run
    ;;
  phone_and_reset)
    "$root/scripts/run" --phone --screenshot "$work/phone.png" >"$work/run.out" 2>&1 || fail "the phone run failed"
    size=$(identify -format '%w %h' "$work/phone.png")
    read -r w h <<<"$size"
    [ "$w" -lt 600 ] && [ "$h" -gt "$w" ] || fail "the phone face's window is $size, not phone-sized"
    # Zuvo's own preferences and stores stay in the state folder, never in the user's folders. The
    # program opens its local store during its start, which a busy machine ends after a screenshot
    # run has stopped it: an open run is waited on until the store is there.
    store="$ZUVO_DEVSTACK_DIR/zuvo/data/Zuvo/Zuvo/tally_clone.db"
    start_run --phone
    for _ in $(seq 600); do
      [ -f "$store" ] && break
      kill -0 "$(zuvo_pid)" 2>/dev/null || break
      sleep 0.2
    done
    [ -f "$store" ] || fail "no local store in the state folder"
    "$root/scripts/stop" >"$work/stop.out" 2>&1 || fail "scripts/stop failed: $(cat "$work/stop.out")"
    wait_run
    for d in "$XDG_CONFIG_HOME/Zuvo" "$XDG_DATA_HOME/Zuvo" "$XDG_CACHE_HOME/Zuvo"; do
      [ -e "$d" ] && fail "the local run wrote $d outside its state folder"
    done
    [ "$(stat -c %a "$ZUVO_DEVSTACK_DIR/zuvo")" = 700 ] || fail "Zuvo's state folder is not private"
    "$root/scripts/reset" >"$work/reset.out" 2>&1 || fail "scripts/reset failed: $(cat "$work/reset.out")"
    [ -e "$ZUVO_DEVSTACK_DIR" ] && fail "scripts/reset left $ZUVO_DEVSTACK_DIR"
    ;;
  *)
    fail "no case $case_name"
    ;;
esac
expect_nothing_left
echo "PASS ($case_name)"
