# Sourced by the stand-ins' starters: the port a server started with --port 0 names once it holds it.
#   announced_port LOG PID LABEL FROM
# Reads LOG from byte FROM (what an earlier run appended stays unread) for the server's
# "listening on http://127.0.0.1:N" line, taking it only once the line has ended; prints N. Fails
# when the server PID stops first or names no port within two minutes.
announced_port() {
  local log=$1 pid=$2 label=$3 from=$4 line i
  for i in $(seq 1200); do
    while IFS= read -r line; do
      case $line in *"] listening on http://127.0.0.1:"*) echo "${line##*:}"; return 0 ;; esac
    done < <(tail -c +"$((from + 1))" "$log")
    kill -0 "$pid" 2>/dev/null || { echo "$label: it stopped before it named its port (see $log)" >&2; return 1; }
    sleep 0.1
  done
  echo "$label: it named no port within two minutes (see $log)" >&2
  return 1
}
